#!/usr/bin/env bash
# Starts Skylark from its program directory; explains what to do where there is no display.
set -euo pipefail
exe="$1"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "There is no display here (DISPLAY and WAYLAND_DISPLAY are unset), so Skylark's window cannot open."
  echo "To run it on a virtual X server instead (package xvfb):"
  echo "  xvfb-run -a $exe"
  exit 1
fi
exec "$exe"
