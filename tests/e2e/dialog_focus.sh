#!/usr/bin/env bash
# When a dialog or a second window of the real program closes, the keyboard goes back where it came
# from: the X input focus is on the window that opened it (the main window, the welcome dialog, the
# Progress window), and the keys work there at once. Each dialog and window is opened by the keyboard
# and closed by Escape, by a key on its button and by a click on it; after each close the opener must
# have the X focus and Return (or Space) on the ringed opener must open it again, since the control
# that opened it keeps the keyboard focus. Then each is opened and closed by the mouse, and Tab must
# move the ring in the opener. The pointer waits in a corner that no window covers while keys are
# typed: with the focus lost to the root window, X would give the keys to the window under the
# pointer. Prints one line per check and runs them all before failing. The suite runs it with no
# window manager; under one (openbox) it must pass as well.
# shellcheck disable=SC2086,SC2046 # a place "X Y" is two words
set -euo pipefail
bin="$1"
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
e2e_begin
chmod 700 "$XDG_RUNTIME_DIR"

own_home "$work"
cp "$bin"/* "$work/"
# A stray click on a link must not start a browser.
mkdir -p "$work/fakebin"
printf '#!/bin/sh\necho "xdg-open $*" >> "%s/opened.log"\n' "$work" >"$work/fakebin/xdg-open"
chmod +x "$work/fakebin/xdg-open"

root=$(printf '%d' "$(xwininfo -root | awk '/Window id:/ {print $4}')")
failures=0
ok() { echo "ok: $*"; }
bad() { echo "FAILED: $*"; failures=$((failures + 1)); }

# The windows, found by title or, untitled, by size: prints the id of the one shown, or nothing.
shown() { # kind
  local w
  case $1 in
    sound) xdotool search --onlyvisible --name '^Sound$' 2>/dev/null | head -n1 ;;
    progress) xdotool search --onlyvisible --name ' - Your progress$' 2>/dev/null | head -n1 ;;
    box) xdotool search --onlyvisible --name '^Skylark$' 2>/dev/null | head -n1 ;; # "Start again" confirmation
    ident) xdotool search --onlyvisible --name '^Ident check$' 2>/dev/null | head -n1 ;;
    welcome | report)
      local size=413x247
      [ "$1" = welcome ] || size=536x384
      for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        xdotool getwindowgeometry "$w" 2>/dev/null | grep -q "Geometry: $size\$" && { echo "$w"; return; }
      done
      ;;
  esac
  return 0
}
wait_shown() { # kind [tenths]: prints the id once it shows
  local w
  for _ in $(seq "${2:-30}"); do
    w=$(shown "$1")
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.1
  done
  return 1
}
wait_gone() { # kind [tenths]
  for _ in $(seq "${2:-30}"); do
    [ -z "$(shown "$1")" ] && return 0
    sleep 0.1
  done
  return 1
}

# Where a window is on the screen (xwininfo: xdotool miscounts a window manager's frame).
origin() { xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF} END {print x, y}'; }
size() { xwininfo -id "$1" | awk '/Width:/ {w = $NF} /Height:/ {h = $NF} END {print w, h}'; }
# The pointer to a corner of the screen that no window of the program covers (with a margin for a
# window manager's frame).
park() {
  local corner x y w o s free
  for corner in "0 0" "1279 0" "0 1023" "1279 1023"; do
    read -r x y <<<"$corner"
    free=1
    for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
      read -r -a o <<<"$(origin "$w")"
      read -r -a s <<<"$(size "$w")"
      if ((x >= o[0] - 40 && x < o[0] + s[0] + 40 && y >= o[1] - 60 && y < o[1] + s[1] + 40)); then
        free=0
        break
      fi
    done
    [ $free = 1 ] && break
  done
  xdotool mousemove "$x" "$y"
}
click_in() { # window x y: a click there, then the pointer out of the way
  local o
  read -r -a o <<<"$(origin "$1")"
  xdotool mousemove $((o[0] + $2)) $((o[1] + $3)) click 1
  sleep 0.2
  park
}
key() { xdotool key "$@"; sleep 0.1; }
pixel() { # window x y: #RRGGBB
  import -window "$1" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null | awk 'NR==2 {print $3}'
}
look() { import -window "$1" -depth 8 rgb:- 2>/dev/null | md5sum | cut -c1-12; }
ringed() { [ "$(pixel "$@")" = '#000000' ]; } # window x y: the ring's black band covers that pixel
# Presses KEY until the ring's band covers x y in the window (at most N presses).
key_to_ring() { # window x y key n
  local i
  for i in $(seq 0 "$5"); do
    ringed "$1" "$2" "$3" && return 0
    [ "$i" -lt "$5" ] && { xdotool key "$4"; sleep 0.05; }
  done
  return 1
}
focused() { xdotool getwindowfocus 2>/dev/null || true; }
describe() { # a window id, as the reader needs it
  case $1 in
    '') echo "no window (xdotool getwindowfocus found none: PointerRoot or None)" ;;
    "$root") echo "the root window ($1)" ;;
    *) echo "window $1 \"$(xdotool getwindowname "$1" 2>/dev/null || true)\"" ;;
  esac
}
# The X input focus on the window (waiting a little: the window may be activated after the other
# one goes).
focus_is() { # label window name
  local f=""
  for _ in $(seq 12); do
    f=$(focused)
    [ "$f" = "$2" ] && break
    sleep 0.05
  done
  if [ "$f" = "$2" ]; then
    ok "$1: the X focus is on $3"
  else
    bad "$1: the X focus is on $(describe "$f"), not on $3 ($2)"
  fi
}
# Gives the window the X focus with a click on a spot where a click does nothing, when it lost it,
# so that a failed check does not spoil the next.
regain() { # window x y
  [ "$(focused)" = "$1" ] && return 0
  click_in "$1" "$2" "$3"
}
tab_moves() { # label window name: Tab shows the ring (or moves it) in the window
  local before i
  park
  before=$(look "$2")
  xdotool key Tab
  for i in $(seq 6); do
    sleep 0.1
    [ "$(look "$2")" != "$before" ] && { ok "$1: Tab then moves the ring in $3"; return 0; }
  done
  bad "$1: Tab then changes nothing in $3 (the keys go nowhere)"
}

# The openers, the windows they open, and how those close. Coordinates are the controls' in their
# window; a ring's black band lies 3 pixels outside its control's box.
main_spot="680 481"                                   # the tab strip right of the last tab
welcome_link="367 193"; welcome_link_ring="237 193"; welcome_good="277 222"; welcome_spot="300 20"
letters_tab="296 481"; letters_sound_ring="321 435"; letters_progress="600 435"; letters_progress_ring="531 435"
intro_tab="150 481"; report_link="80 392"; report_link_ring="35 392"
navaids_tab="450 481"; ident_link="617 359"; ident_link_ring="587 359"
help_tab="590 481"; help_sound="70 425"
sound_close="270 214"; sound_close_ring="228 214"
report_ok="474 345"
box_cancel="198 132"
# The Progress window's buttons sit at its bottom (its height depends on the screen).
progress_button() { # window start|close|ring-start|ring-close: prints x y
  local s
  read -r -a s <<<"$(size "$1")"
  case $2 in
    start) echo "138 $((s[1] - 19))" ;;
    close) echo "$((s[0] - 53)) $((s[1] - 19))" ;;
    ring-start) echo "95 $((s[1] - 19))" ;;
    ring-close) echo "$((s[0] - 95)) $((s[1] - 19))" ;;
  esac
}
progress_spot() { echo "$(($(size "$1" | cut -d' ' -f1) - 60)) 18"; } # beside the first heading

# Ways to close the window $w (of kind $kind): Escape, a key on its button, a click on its button.
close_escape() { key Escape; }
close_sound_key() { # Shift+Tab from the first box to Close, then Space
  key shift+Tab
  ringed "$w" $sound_close_ring || echo "  (Shift+Tab did not ring the Sound dialog's Close)"
  key space
}
close_sound_click() { click_in "$w" $sound_close; }
close_report_return() { key Return; } # OK has the focus
close_report_click() { click_in "$w" $report_ok; }
close_progress_key() {
  key_to_ring "$w" $(progress_button "$w" ring-close) Tab 8 || echo "  (Tab did not ring the Progress window's Close)"
  key space
}
close_progress_click() { click_in "$w" $(progress_button "$w" close); }
close_ident_key() {
  key shift+Tab
  ringed "$w" 336 $(($(size "$w" | cut -d' ' -f2) - 21)) || echo "  (Shift+Tab did not ring Ident check's Close)"
  key space
}
close_ident_click() {
  local s
  read -r -a s <<<"$(size "$w")"
  click_in "$w" $((s[0] - 53)) $((s[1] - 21))
}
close_box_return() { key Return; } # Cancel is the default button
close_box_click() { click_in "$w" $box_cancel; }
key_name() { [ "$1" = space ] && echo Space || echo "$1"; }
closer_name() {
  case $1 in
    close_escape) echo "Escape" ;;
    close_*_key) echo "Space on its Close button" ;;
    close_report_return) echo "Return on OK" ;;
    close_box_return) echo "Return on Cancel" ;;
    close_*_click) echo "a click on its button" ;;
  esac
}

# One window opened by the keyboard and closed each way. After each close: the X focus on the
# opener, and REOPEN (a key) on the opener, which kept the keyboard focus, opens it again.
# NAVIGATE puts the keyboard focus on the opener (at the start, and again after a failed check).
keyboard_round() { # label kind opener opener-name regain-spot reopen-key navigate closers...
  local label=$1 kind=$2 opener=$3 name=$4 spot=$5 reopen=$6 navigate=$7 closer
  shift 7
  park
  regain "$opener" $spot
  if ! $navigate; then
    bad "$label: the keyboard could not reach its opener"
    return
  fi
  key "$reopen"
  w=$(wait_shown "$kind") || { bad "$label: $(key_name "$reopen") on the opener opened nothing"; return; }
  for closer in "$@"; do
    sleep 0.2
    $closer
    if ! wait_gone "$kind"; then
      bad "$label: $(closer_name "$closer") did not close it"
      key Escape; wait_gone "$kind" || return
      continue
    fi
    focus_is "$label, closed by $(closer_name "$closer")" "$opener" "$name"
    park
    key "$reopen"
    if w=$(wait_shown "$kind" 10); then
      ok "$label, closed by $(closer_name "$closer"): $(key_name "$reopen") on the opener opens it again"
    else
      bad "$label, closed by $(closer_name "$closer"): $(key_name "$reopen") then opens nothing (the opener lost the keyboard)"
      regain "$opener" $spot
      if ! { $navigate && key "$reopen" && w=$(wait_shown "$kind"); }; then
        bad "$label: could not open it again"
        return
      fi
    fi
  done
  key Escape
  wait_gone "$kind" || bad "$label: Escape left it open"
}

# One window opened by a click and closed by a click, then again by Escape; after each close the X
# focus is on the opener and Tab moves the ring there.
mouse_round() { # label kind opener opener-name open-command
  local label=$1 kind=$2 opener=$3 name=$4 open=$5 how
  for how in click escape; do
    park
    $open
    w=$(wait_shown "$kind") || { bad "$label: the click opened nothing"; return; }
    sleep 0.2
    case $how in
      click)
        case $kind in
          sound) close_sound_click ;;
          report) close_report_click ;;
          progress) close_progress_click ;;
          ident) close_ident_click ;;
          box) close_box_click ;;
        esac
        how="a click on its button"
        ;;
      escape) key Escape; how="Escape" ;;
    esac
    wait_gone "$kind" || { bad "$label: $how did not close it"; key Escape; wait_gone "$kind" || return; continue; }
    focus_is "$label by the mouse, closed by $how" "$opener" "$name"
    tab_moves "$label by the mouse, closed by $how" "$opener" "$name"
  done
}

start() {
  if [ -n "$pid" ]; then kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""; fi
  rm -f "$work/skylark.ini"
  launch "$work/log" env PATH="$work/fakebin:$PATH" "$work/skylark" || fail "the program did not start"
  welcome=$(wait_shown welcome 100) || fail "no welcome dialog"
  sleep 0.3
}

# The keyboard. The welcome dialog's link opens the Sound dialog over it.
start
to_welcome_link() { key_to_ring "$welcome" $welcome_link_ring shift+Tab 3; }
keyboard_round "welcome: Sound dialog" sound "$welcome" "the welcome dialog" "$welcome_spot" Return to_welcome_link \
  close_escape close_sound_key close_sound_click
# Tab from the link reaches "My sound settings are good"; Return there closes the dialog.
park
regain "$welcome" $welcome_spot
key Tab Return
if wait_gone welcome; then
  focus_is "the welcome dialog closed" "$id" "the main window"
else
  bad "Tab and Return did not close the welcome dialog"
  click_in "$welcome" $welcome_good
fi

to_letters_sound() { key alt+4; key_to_ring "$id" $letters_sound_ring shift+Tab 4; }
keyboard_round "Train Letters: Sound dialog" sound "$id" "the main window" "$main_spot" Return to_letters_sound \
  close_escape close_sound_key close_sound_click
to_report_link() { key alt+2; key_to_ring "$id" $report_link_ring Tab 4; }
keyboard_round "Introduction: NTSB report" report "$id" "the main window" "$main_spot" Return to_report_link \
  close_escape close_report_return close_report_click
to_progress_link() { key alt+4; key_to_ring "$id" $letters_progress_ring Tab 6; }
keyboard_round "Train Letters: Progress window" progress "$id" "the main window" "$main_spot" Return to_progress_link \
  close_escape close_progress_key close_progress_click
to_ident_link() { key alt+6; key_to_ring "$id" $ident_link_ring Tab 20; }
keyboard_round "Train NAVAIDs: Ident check" ident "$id" "the main window" "$main_spot" Return to_ident_link \
  close_escape close_ident_key close_ident_click
# The confirmation box of "Start again": Cancel, Escape or a click on Cancel leave the record as it is
# and the keyboard in the Progress window, on the button.
park
regain "$id" $main_spot
if to_progress_link && key Return && progress=$(wait_shown progress); then
  to_start_again() { key_to_ring "$progress" $(progress_button "$progress" ring-start) Tab 8; }
  keyboard_round "Progress: Start again box" box "$progress" "the Progress window" "$(progress_spot "$progress")" space \
    to_start_again close_escape close_box_return close_box_click
  regain "$progress" $(progress_spot "$progress")
  key Escape
  wait_gone progress || bad "Escape did not close the Progress window"
else
  bad "the Progress window did not open for the Start again box"
fi

# The mouse.
start
click_in "$welcome" $welcome_link
if w=$(wait_shown sound); then
  sleep 0.2
  close_sound_click
  if wait_gone sound; then
    focus_is "welcome: Sound dialog by the mouse, closed by a click on its button" "$welcome" "the welcome dialog"
    # The click never moved the keyboard focus from "My sound settings are good".
    key Return
    if wait_gone welcome 15; then
      ok "welcome: Sound dialog by the mouse, closed by a click on its button: Return then closes the welcome dialog"
    else
      bad "welcome: Sound dialog by the mouse, closed by a click on its button: Return then leaves the welcome dialog open"
    fi
  else
    bad "welcome: a click on the Sound dialog's Close did not close it"
  fi
else
  bad "welcome: a click on the Sound settings link opened nothing"
fi
if [ -n "$(shown welcome)" ]; then
  [ -z "$(shown sound)" ] || { key Escape; wait_gone sound || true; }
  click_in "$welcome" $welcome_good
  wait_gone welcome || fail "the welcome dialog does not close"
fi
sleep 0.3

open_help_sound() { click_in "$id" $help_tab; click_in "$id" $help_sound; }
mouse_round "Help: Sound dialog" sound "$id" "the main window" open_help_sound
open_report() { click_in "$id" $intro_tab; click_in "$id" $report_link; }
mouse_round "Introduction: NTSB report" report "$id" "the main window" open_report
open_progress() { click_in "$id" $letters_tab; click_in "$id" $letters_progress; }
mouse_round "Train Letters: Progress window" progress "$id" "the main window" open_progress
open_ident() { click_in "$id" $navaids_tab; click_in "$id" $ident_link; }
mouse_round "Train NAVAIDs: Ident check" ident "$id" "the main window" open_ident
open_progress
if progress=$(wait_shown progress); then
  open_box() { click_in "$progress" $(progress_button "$progress" start); }
  mouse_round "Progress: Start again box" box "$progress" "the Progress window" open_box
else
  bad "the Progress window did not open for the Start again box"
fi
[ ! -f "$work/opened.log" ] || bad "a web page was opened: $(cat "$work/opened.log")"
kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""
[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "1 passed, 0 failed"
