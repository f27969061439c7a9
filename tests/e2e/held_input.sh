#!/usr/bin/env bash
# The real program at 5 WPM (each letter several seconds long), its sound recorded by SDL's disk
# driver, used by keyboard and mouse while a sound plays. What is typed or clicked during a sound
# must count once the sound has ended: every piece of it, once, in the order it came.
#   - the chart by keyboard: Space on A, then during A's sound Tab Space Tab Space: A, B, C sound;
#   - the chart by mouse: a click on Q, then during Q's sound clicks on Y and J: Q, Y, J sound;
#   - the marker buttons: a click on OM, then during its tone clicks on MM and BC: OM, MM, BC sound;
#     (the recording must hold exactly these files, in this order, once each: nothing lost, nothing
#     doubled, nothing else);
#   - letter training: a wrong key and then the right one during the question's sound: the answer
#     is the wrong one (red), recorded once in the letter's history;
#   - Ident check sounding when a NAVAID quiz starts: the question is not queued behind the station
#     (a key typed during it counts within 40 s, not after the station's minute and more), and Ident
#     check tunes again and answers at once afterwards.
# The mouse cases run with no window manager, then under openbox when it is installed. Each case
# runs in a fresh program folder; the failures are counted and all cases run.
set -euo pipefail
bin="$1"
check="$2"
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
e2e_begin
own_home "$work"
export SDL_AUDIODRIVER=disk
failures=0
session="no window manager"
wm=""
at_exit='[ -z "$wm" ] || kill "$wm" 2>/dev/null'
failed() { echo "FAILED ($session): $*"; failures=$((failures + 1)); }

# Places in the window, in pixels.
tab_letters="224 481"; tab_beacons="532 481"; tab_train_navaids="451 481"
letter_q="565 386"; letter_y="622 400"; letter_j="500 387"
button_om="643 153"; button_mm="643 203"; button_bc="642 335"
ident_link="617 359"; navaid_start="165 318"
ident_next="52 291" # in Ident check

# start NAME: a fresh program folder at 5 WPM, started, its welcome dialog closed; $prog, $rec.
start() {
  prog="$work/$1"
  mkdir -p "$prog"
  cp "$bin"/* "$prog/"
  rm -rf "$prog/skylark.ini" "$prog/skylark-sounds"
  printf '[SETTINGS]\r\nSOUNDWPM=5\r\nSOUNDOVERALLWPM=5\r\n' > "$prog/skylark.ini"
  rec="$prog/speaker.raw"
  export SDL_DISKAUDIOFILE="$rec"
  launch "$prog/log" "$prog/skylark" || fail "$1: the program did not start"
  win=$id
  local welcome
  welcome=$(window_of_size 413x247) || fail "$1: no welcome dialog"
  click "$welcome" "300 20"; xdotool key Return; sleep 0.5
}
stop() { kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true; pid=""; }
# The files of the sound set in force (the 5 WPM set the program made at start-up).
set_file() { echo "$prog/skylark-sounds/$(awk '$1 == "set" {print $2}' "$prog/skylark-sounds/manifest")/$1.wav"; }
# The files of a letter's code and the gap after it, for recording_check.
letter_files() {
  local code=$1 c
  for ((c = 0; c < ${#code}; c++)); do
    if [ "${code:c:1}" = "." ]; then set_file dit; else set_file dah; fi
  done
  set_file pause
}
# Waits until the recording has sound in it (the device opens with the first sound).
until_sounding() {
  for _ in $(seq 100); do
    [ -s "$rec" ] && ! cmp -s -n "$(stat -c %s "$rec")" "$rec" /dev/zero && return 0 # a sample not 0
    sleep 0.05
  done
  return 1
}
# until_recorded GROUP [-- GROUP]...: waits (at most 40 s) until the recording holds these groups,
# then 2 s more, so that anything played after them (a click counted twice) is in it too.
until_recorded() {
  for _ in $(seq 40); do
    "$check" "$rec" "$@" >/dev/null && break
    sleep 1
  done
  sleep 2
}
recording_holds() { # WHAT GROUP [-- GROUP]...: the recording holds these groups of files, nothing else
  local what=$1 out
  shift
  if out=$("$check" "$rec" "$@"); then
    echo "ok   $what ($session)"
  else
    echo "$out"
    failed "$what"
  fi
}

# The chart by keyboard: Tab reaches A, Space plays it; the keys during its sound play B and C.
start chart-keys
click "$win" "$tab_letters"; sleep 0.5
xdotool key Tab; sleep 0.3
xdotool key space
until_sounding || fail "Space on A played nothing"
xdotool key Tab space Tab space
# shellcheck disable=SC2046 # one word per file
until_recorded $(letter_files .-) -- $(letter_files -...) -- $(letter_files -.-.)
stop
# shellcheck disable=SC2046 # one word per file
recording_holds "Tab Space Tab Space during A's sound: B and C after it, once each" \
  $(letter_files .-) -- $(letter_files -...) -- $(letter_files -.-.)

# Letter training: a wrong key, then the right one, during the question's sound.
start letters
code_shown() { # the code shown, as dots (level 1 asks E, I, S and H: dots only)
  import -window "$win" -crop 250x1+40+347 -depth 8 txt:- |
    awk 'NR > 1 {dark = ($3 == "#000000"); if (dark) n++; else if (n) {printf "."; n = 0}} END {if (n) printf "."}'
}
box() { import -window "$win" -crop 1x1+75+405 -depth 8 txt:- | awk 'NR == 2 {print $3}'; }
xdotool key alt+4; sleep 0.5
xdotool key alt+s
code=""
for _ in $(seq 100); do code=$(code_shown); [ -n "$code" ] && break; sleep 0.05; done
case $code in
  .) letter=E ;; ..) letter=I ;; ...) letter=S ;; ....) letter=H ;; *) fail "no level-1 code shown ($code)" ;;
esac
work_value() { (work=$prog value SKYLARKUSER "$1"); }
before=$(work_value "$letter")
xdotool key q "${letter,,}"
colour=""
for _ in $(seq 100); do colour=$(box); [ "$colour" = "#FFFFFF" ] || break; sleep 0.1; done
after=$(work_value "$letter")
stop
expected="0${before:-0000000000000000000000000}"
if [ "$colour" = "#FF0000" ] && [ "$after" = "${expected:0:100}" ]; then
  echo "ok   q then ${letter,,} during the sound of $letter: one answer, the wrong one"
else
  failed "q then ${letter,,} during the sound of $letter: the box shows $colour (red expected), history $before -> $after"
fi

# The mouse cases, once with no window manager and once under openbox (when installed): a window
# manager raises a clicked window and gives it the focus.
mouse_cases() {
  # The chart by mouse: two clicks during Q's sound.
  start "chart-clicks-$session_dir"
  click "$win" "$tab_letters"; sleep 0.5
  click "$win" "$letter_q"
  until_sounding || fail "a click on Q played nothing"
  click "$win" "$letter_y"; sleep 0.3
  click "$win" "$letter_j"; sleep 0.3
  xdotool mousemove --window "$win" 200 200
  # shellcheck disable=SC2046
  until_recorded $(letter_files --.-) -- $(letter_files -.--) -- $(letter_files .---)
  stop
  # shellcheck disable=SC2046
  recording_holds "clicks on Y and J during Q's sound: Y and J after it, once each" \
    $(letter_files --.-) -- $(letter_files -.--) -- $(letter_files .---)

  # The marker buttons: two clicks during the outer marker's tone.
  start "markers-$session_dir"
  click "$win" "$tab_beacons"; sleep 0.5
  click "$win" "$button_om"
  until_sounding || fail "a click on OM played nothing"
  click "$win" "$button_mm"; sleep 0.3
  click "$win" "$button_bc"; sleep 0.3
  xdotool mousemove --window "$win" 200 200
  until_recorded "$(set_file om)" -- "$(set_file mm)" -- "$(set_file bc)"
  stop
  recording_holds "clicks on MM and BC during the outer marker's tone: MM and BC after it, once each" \
    "$(set_file om)" -- "$(set_file mm)" -- "$(set_file bc)"

  # Ident check and a quiz: one sound at a time. A NAVAID quiz started while the station sounds is
  # not queued behind the station's minute and more of sound: the key 1 typed during its identifier
  # picks the first choice once the identifier has ended (bound: 40 s, an identifier at 5 WPM lasts
  # 15 s at most). Then Next station in Ident check tunes again (the quiz pauses) and its key 1
  # answers at once.
  start "ident-$session_dir"
  first_choice() { import -window "$win" -crop 1x1+102+288 -depth 8 txt:- | awk 'NR==2 {print $3}'; }
  click "$win" "$tab_train_navaids"; sleep 0.5
  click "$win" "$ident_link"
  ident=$(window_named '^Ident check$') || fail "the link did not open Ident check"
  until_sounding || fail "Ident check's station played nothing"
  sleep 1
  xdotool windowraise "$win"; sleep 0.3 # Ident check may lie over the Start button
  click "$win" "$navaid_start"; sleep 0.5
  xdotool key 1
  picked=""
  for _ in $(seq 400); do
    case $(first_choice) in '#FFFF00' | '#00FF00') picked=1; break ;; esac
    sleep 0.1
  done
  if [ -n "$picked" ]; then
    echo "ok   a NAVAID question asked while Ident check's station sounded: the key 1 picked a choice after it ($session)"
  else
    failed "the key 1 typed during a NAVAID question picked nothing within 40 s while Ident check was open (the question queued behind the station?)"
  fi
  results() { import -window "$ident" -crop 431x110+0+190 -depth 8 rgb:- | md5sum; }
  xdotool windowraise "$ident"; sleep 0.3
  click "$ident" "$ident_next"
  sleep 1.5
  listening=$(results)
  xdotool key 1
  answered=""
  for _ in $(seq 100); do [ "$(results)" != "$listening" ] && { answered=1; break; }; sleep 0.1; done
  stop
  if [ -n "$answered" ]; then
    echo "ok   Next station tuned Ident check again after the quiz, and its key 1 answered at once ($session)"
  else
    failed "Ident check's key 1 had no answer within 10 s after Next station tuned it again"
  fi

}

session="no window manager"; session_dir=nowm
mouse_cases
if command -v openbox >/dev/null; then
  openbox --replace --sm-disable >"$work/openbox.log" 2>&1 &
  wm=$!
  for _ in $(seq 30); do xprop -root _OPENBOX_PID 2>/dev/null | grep -q "= $wm\$" && break; sleep 0.1; done
  session="openbox"; session_dir=openbox
  mouse_cases
  kill "$wm" 2>/dev/null; wait "$wm" 2>/dev/null || true; wm=""
else
  echo "openbox is not installed: the mouse cases ran with no window manager only"
fi

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
echo "1 passed, 0 failed"
