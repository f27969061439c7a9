#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Started where no window can open (an SSH terminal, a session without X): one plain sentence on
# standard error, exit status 1, no abort and none of Qt's advice to reinstall. --help and
# --version still answer there.
set -euo pipefail
exe="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }
mkdir -m 700 "$work/home"
bare=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work/home" XDG_CONFIG_HOME="$work/home/config"
  XDG_DATA_HOME="$work/home/data" XDG_RUNTIME_DIR="$work/home")
status=0
"${bare[@]}" "$exe" >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || { cat "$work/err"; fail "exit status $status, not 1"; }
[ ! -s "$work/out" ] || fail "something on standard output: $(cat "$work/out")"
head -n1 "$work/err" | grep -q '^Skylark needs a graphical desktop: no display was found' || fail "stderr: $(cat "$work/err")"
grep -q 'xvfb-run -a skylark' "$work/err" || fail "no word of xvfb-run: $(cat "$work/err")"
grep -qi 'reinstall\|qt.qpa' "$work/err" && fail "Qt's message: $(cat "$work/err")"
[ -z "$(ls -A "$work/home")" ] || fail "it wrote files: $(ls -A "$work/home" | tr '\n' ' ')"
"${bare[@]}" "$exe" --version | grep -q '^skylark ' || fail "--version without a display"
"${bare[@]}" "$exe" --help | grep -q 'An installed copy keeps it' || fail "--help without a display"
echo "no display: '$(head -n1 "$work/err" | cut -c1-60)...', exit 1"
echo "1 passed, 0 failed"
