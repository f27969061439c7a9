#!/usr/bin/env bash
# Starts the built program, copied into an empty directory, in a real X window; checks its caption
# and the settings file it writes, takes a screenshot, then starts it again over a settings file
# full of damaged input and checks that it still shows its window.
set -euo pipefail
bin="$1"
out="$2"
mkdir -p "$out"
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
e2e_begin

own_home "$work"
start() { launch "$work/log" "$work/skylark"; }

stop() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

cp "$bin"/* "$work/"
rm -f "$work/skylark.ini"
start
sleep 0.5
import -window "$id" "$out/first-start.png"
# The window manager gets the program's icon, and an empty title for the welcome dialog (Qt alone
# would put the program's name there).
# (xprop's output is read whole first: with pipefail, grep -q closing the pipe early would fail it.)
has_icon() { local props; props=$(xprop -id "$id" _NET_WM_ICON) && grep -q 'Icon (' <<<"$props"; }
for _ in $(seq 50); do # the icon may follow the window by a moment
  has_icon && break
  sleep 0.1
done
has_icon || { echo "the main window has no icon"; exit 1; }
welcome=$(window_of_size 413x247) || { echo "no welcome dialog"; exit 1; }
titles=$(xprop -id "$welcome" WM_NAME _NET_WM_NAME)
[ "$titles" = "$(printf 'WM_NAME(STRING) = \n_NET_WM_NAME(UTF8_STRING) = ')" ] ||
  { echo "the welcome dialog's title is not empty:"; echo "$titles"; exit 1; }
echo "icon set; welcome dialog untitled"
stop
echo "window shown; screenshot in $out/first-start.png"
[ "$(value SKYLARKUSER LETTRAINSTAGE)" = "0" ] || { echo "LETTRAINSTAGE not 0"; cat "$work/skylark.ini"; exit 1; }
[ "$(value SKYLARKUSER NAVTRAINSTAGE)" = "0" ] || { echo "NAVTRAINSTAGE not 0"; cat "$work/skylark.ini"; exit 1; }

# A stored stage is written back as the number it reads as.
printf '[SKYLARKUSER]\r\nLETTRAINSTAGE=3.5\r\n' > "$work/skylark.ini"
start; stop
[ "$(value SKYLARKUSER LETTRAINSTAGE | tr -d '\r')" = "4" ] || { echo "3.5 not written back as 4"; cat "$work/skylark.ini"; exit 1; }

# Damaged settings files: the program still starts and shows its window.
for damage in empty binary nul bom-crlf unclosed longline; do
  case $damage in
    empty) : > "$work/skylark.ini" ;;
    binary) head -c 4096 /dev/urandom > "$work/skylark.ini" ;;
    nul) printf '[SKYLARKUSER]\nE=1\0\0\nLETTRAINSTAGE=2\n' > "$work/skylark.ini" ;;
    bom-crlf) printf '\xef\xbb\xbf[SETTINGS]\r\nIMMEDIATEJUMP=TRUE\r\n[SKYLARKUSER]\r\nA=1' > "$work/skylark.ini" ;;
    unclosed) printf '[SKYLARKUSER\nLETTRAINSTAGE=5\n' > "$work/skylark.ini" ;;
    longline) { printf '[SKYLARKUSER]\nX='; head -c 1048576 /dev/zero | tr '\0' 'x'; printf '\n'; } > "$work/skylark.ini" ;;
  esac
  start; stop
  echo "damaged file ($damage): window shown"
done
rm -f "$work/skylark.ini"; mkdir "$work/skylark.ini"
start; stop
echo "directory in place of the file: window shown"
echo "1 passed, 0 failed"
