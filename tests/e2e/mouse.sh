#!/usr/bin/env bash
# The real program used with the mouse alone: the welcome dialog closed by a click, every tab
# clicked, Start and Pause clicked on both training pages and then another tab, the check box
# clicked. After each step Enter, keypad Enter and Space are pressed: none may open a web page (a
# stand-in xdg-open records any), a window, or change the settings file. Run once with no window
# manager and once under openbox when it is installed.
set -euo pipefail
bin="$1"
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
e2e_begin
wm=""
at_exit='[ -z "$wm" ] || kill "$wm" 2>/dev/null'
chmod 700 "$XDG_RUNTIME_DIR"

mkdir -p "$work/fakebin" "$work/home"
printf '#!/bin/sh\necho "xdg-open $*" >> "%s/opened.log"\n' "$work" >"$work/fakebin/xdg-open"
chmod +x "$work/fakebin/xdg-open"

tab_x=(72 152 224 297 371 533 590 636 451); tab_y=481
failures=0
sum() { md5sum "$work/skylark.ini" 2>/dev/null | cut -c1-8; }
opened() { [ -f "$work/opened.log" ] && wc -l <"$work/opened.log" || echo 0; }
windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }
check() { # what was done
  local s0 o0 w0 s1 o1 w1
  s0=$(sum); o0=$(opened); w0=$(windows)
  for k in Return KP_Enter space Return space; do xdotool key --window "$id" $k; sleep 0.05; done
  sleep 0.4
  s1=$(sum); o1=$(opened); w1=$(windows)
  if [ "$s0" = "$s1" ] && [ "$o0" = "$o1" ] && [ "$w0" = "$w1" ]; then
    echo "ok   $1"
  else
    echo "FAIL $1: settings $s0 -> $s1, web pages opened $o0 -> $o1, windows $w0 -> $w1"
    failures=$((failures + 1))
  fi
}
origin() { # window: its top-left on the screen (xwininfo: xdotool miscounts a window manager's frame)
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF} END {print x, y}'
}
click() { # x y in the main window
  local o
  read -r -a o <<<"$(origin "$id")"
  xdotool mousemove $((o[0] + $1)) $((o[1] + $2)) click 1
  sleep 0.4
}

session() { # label
  echo "== $1"
  rm -rf "${work:?}/app" "$work/opened.log"; mkdir -p "$work/app"
  cp "$bin"/* "$work/app/"; rm -f "$work/app/skylark.ini"
  ln -sf "$work/app/skylark.ini" "$work/skylark.ini"
  launch "$work/log" env HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data" \
    PATH="$work/fakebin:$PATH" DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent "$work/app/skylark"
  local dialog
  dialog=$(window_of_size 413x247) || { echo "no welcome dialog"; failures=$((failures + 1)); return; }
  local o
  read -r -a o <<<"$(origin "$dialog")"
  xdotool mousemove $((o[0] + 277)) $((o[1] + 222)) click 1 # "My sound settings are good"
  sleep 0.5
  check "the welcome dialog closed by a click"
  for t in 0 1 2 3 4 8 5 6 7; do click "${tab_x[$t]}" $tab_y; check "a click on tab $t"; done
  click "${tab_x[3]}" $tab_y; click 188 406; click 188 406; check "letter training: Start, then Pause"
  click "${tab_x[5]}" $tab_y; check "then Beacons"
  click "${tab_x[1]}" $tab_y; check "then Introduction"
  click "${tab_x[8]}" $tab_y; click 162 244; click 162 244; check "NAVAID training: Start, then Pause"
  click "${tab_x[2]}" $tab_y; check "then Letters"
  click "${tab_x[3]}" $tab_y
  local before
  before=$(sum)
  click 150 431
  # The click itself is stored: the clicks reach this window.
  [ "$(sum)" != "$before" ] || { echo "FAIL a click on the immediate-jump box stored nothing"; failures=$((failures + 1)); }
  check "the immediate-jump box clicked"
  click 150 431; check "and clicked again"
  kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""
}

session "no window manager"
if command -v openbox >/dev/null; then
  openbox >/dev/null 2>&1 &
  wm=$!
  sleep 1
  session "openbox"
fi
[ "$failures" -eq 0 ] || { echo "$failures step(s) set something off"; exit 1; }
echo "1 passed, 0 failed"
