#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The whole suite under AddressSanitizer (with LeakSanitizer) and UndefinedBehaviorSanitizer: a
# Debug build of its own (build-asan/, or the folder given), then scripts/test.sh on it. Any
# report of either sanitizer ends the process it is in, so the test fails and its output shows
# the report. JOBS=N sets the build's parallel jobs (default: every core).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-asan}"
sanitize="-fsanitize=address,undefined"
# The sound player is a plug-in (a CMake module): it takes the module linker flags.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSKYLARK_TESTS=ON \
  -DCMAKE_CXX_FLAGS="$sanitize -fno-omit-frame-pointer -fno-sanitize-recover=undefined" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitize" -DCMAKE_SHARED_LINKER_FLAGS="$sanitize" \
  -DCMAKE_MODULE_LINKER_FLAGS="$sanitize"
cmake --build "$build" -j "${JOBS:-$(nproc)}"
# Options of the caller's come last and win.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
exec bash "$root/scripts/test.sh" "$build"
