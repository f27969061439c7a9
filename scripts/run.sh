#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts Skylark from its program directory. Where there is no display the build has still
# succeeded: it says how to start the program instead, and exits 0.
set -euo pipefail
exe="$1"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Skylark is built: $exe"
  echo "There is no display here (DISPLAY and WAYLAND_DISPLAY are unset), so its window cannot open now."
  echo "To start it, run this in a terminal of your desktop:"
  echo "  $exe"
  echo "or, with no desktop at all, on a virtual X server (package xvfb):"
  echo "  xvfb-run -a $exe"
  exit 0
fi
exec "$exe"
