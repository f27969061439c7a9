#!/usr/bin/env bash
# Runs the whole suite headless: core and widget tests offscreen, the real-window tests under Xvfb.
set -euo pipefail
build="$1"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
cd "$build"
# One X server for the tests that need a real window; the others use the offscreen platform.
# -noreset: without it the server resets whenever its last client leaves, and a program that
# connects during the reset fails with "could not connect to display".
exec xvfb-run -a -s "-noreset -screen 0 1280x1024x24" ctest --output-on-failure -j "$(nproc)" --timeout 300
