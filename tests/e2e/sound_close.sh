#!/usr/bin/env bash
# The real program at 5 WPM with an overall 3 WPM (every question sounds for seconds), its sound
# recorded by SDL's disk driver, closed while a question's Morse code plays: once with no window
# manager (WM_DELETE_WINDOW, what a close button sends) and once under openbox (Alt+F4) when it is
# installed. Each time:
#   - while the identifier of a NAVAID question plays, the window answers _NET_WM_PING (no window
#     manager only: openbox takes the answers) within 2 s;
#   - closed a second into the identifier, the program ends within 2 s and the recording grows by
#     no more than 0.3 s after the close: the sound stops with the window;
#   - a letter question answered with a key and closed at once, before its sound has ended: the
#     answer is in the settings file;
#   - the settings file is whole (sections and KEY=VALUE lines, the sound choice and every history
#     kept) and the next start reads it: started and closed again, it holds the same progress.
# The time limits are hang bounds, not measures: a window that waited inside the player would stay
# for the rest of the sound, several seconds.
set -euo pipefail
bin="$1"
x_window="$2"
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
e2e_begin
wm=""
at_exit='[ -z "$wm" ] || kill "$wm" 2>/dev/null'
own_home "$work"
export SDL_AUDIODRIVER=disk
failures=0
failed() { echo "FAILED ($session): $*"; failures=$((failures + 1)); }
now_ms() { echo $(($(date +%s%N) / 1000000)); }
tab_train_letters="296 481"; tab_train_navaids="451 481"

# start: the program in $prog, started with its recording in $rec; the welcome dialog closed.
start() {
  export SDL_DISKAUDIOFILE="$rec"
  rm -f "$rec"
  launch "$prog/log" "$prog/skylark" || fail "$session: the program did not start"
  win=$id
  local welcome
  welcome=$(window_of_size 413x247) || fail "$session: no welcome dialog"
  click "$welcome" "300 20"; xdotool key Return; sleep 0.5
}
# close: closes the window as the session's desktop does.
close() {
  if [ -n "$wm" ]; then
    xdotool windowactivate --sync "$win" 2>/dev/null || true
    xdotool key alt+F4
  else
    "$x_window" close "$win"
  fi
}
# ended_within MS: the program has ended within MS of now: gone (the shell reaps its children) or a
# zombie.
ended_within() {
  local limit=$(($(now_ms) + $1)) state
  while :; do
    state=$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null || true)
    [ -n "$state" ] && [ "$state" != Z ] || break
    [ "$(now_ms)" -lt "$limit" ] || return 1
    sleep 0.02
  done
  wait "$pid" 2>/dev/null || true
  pid=""
}
sounding() { [ -s "$rec" ] && ! cmp -s -n "$(stat -c %s "$rec")" "$rec" /dev/zero; } # a sample not 0
ini() { awk '{sub(/\r$/, "")} 1' "$prog/skylark.ini"; }
setting() { ini | awk -v k="$1" '/^\[/ {ins = (toupper($0) == "[SETTINGS]")} ins && index($0, k "=") == 1 {print substr($0, length(k) + 2); exit}'; }
letter_histories() { ini | { grep -E '^[EISH]=' || true; } | sort | tr '\n' ' '; } # level 1's letters
# Whole: every line a section or KEY=VALUE, the sound choice there, every history of 0s and 1s.
whole() {
  ini | awk '!/^\[[A-Za-z0-9 ]+\]$/ && !/^[A-Za-z0-9_]+=/ {bad = 1} END {exit bad}' || return 1
  [ "$(setting SOUNDWPM)" = 5 ] && [ "$(setting SOUNDOVERALLWPM)" = 3 ] || return 1
  ini | awk -F= '/^(NAV[123]|[A-Z])=/ && $2 !~ /^[01]+$/ {bad = 1} END {exit bad}'
}

session() {
  session=$1
  prog="$work/$2"
  rec="$prog/speaker.raw"
  mkdir -p "$prog"
  cp "$bin"/* "$prog/"
  rm -rf "$prog/skylark.ini" "$prog/skylark-sounds"
  printf '[SETTINGS]\r\nSOUNDWPM=5\r\nSOUNDOVERALLWPM=3\r\n' > "$prog/skylark.ini"

  # 1. A NAVAID question's identifier, closed a second into it.
  start
  click "$win" "$tab_train_navaids"; sleep 0.5
  xdotool key alt+s
  for _ in $(seq 100); do sounding && break; sleep 0.05; done
  sounding || fail "$session: the NAVAID question played nothing"
  if [ -z "$wm" ]; then
    read -r sent answered longest < <("$x_window" ping "$win" 0.8)
    if [ "$answered" -gt 0 ] && [ "$longest" -lt 2000 ]; then
      echo "ok   ($session) the window answered $answered of $sent pings during the sound, the slowest in $longest ms"
    else
      failed "the window answered $answered of $sent pings during the sound, the slowest after $longest ms"
    fi
  else
    sleep 0.8
  fi
  heard=$(stat -c %s "$rec")
  close
  if ended_within 2000; then
    echo "ok   ($session) closed during a NAVAID identifier: the program ended"
  else
    failed "the program still ran 2 s after the window was closed during a NAVAID identifier"
    kill -9 "$pid"; wait "$pid" 2>/dev/null || true; pid=""
  fi
  after=$(($(stat -c %s "$rec") - heard))
  if [ "$after" -le $((44100 * 2 * 3 / 10)) ]; then
    echo "ok   ($session) the recording grew by $((after / 88)) ms after the close"
  else
    failed "the sound went on for $((after / 88)) ms after the window was closed"
  fi
  whole || failed "the settings file is not whole after a close during a NAVAID question: $(ini | tr '\n' ' ')"

  # 2. A letter question answered, and the window closed before the sound ends.
  start
  click "$win" "$tab_train_letters"; sleep 0.5
  before=$(letter_histories)
  xdotool key alt+s
  for _ in $(seq 100); do sounding && break; sleep 0.05; done
  sounding || fail "$session: the letter question played nothing"
  xdotool key q
  close
  ended_within 2000 || { failed "the program still ran 2 s after the window was closed during a letter"; kill -9 "$pid"; }
  answers=$(letter_histories)
  if [ "$answers" != "$before" ]; then
    echo "ok   ($session) the key typed during the letter's sound, before the close, was kept as the answer"
  else
    failed "the key typed during the letter's sound, before the close, was lost (histories: ${answers:-none})"
  fi
  whole || failed "the settings file is not whole after a close during a letter: $(ini | tr '\n' ' ')"

  # 3. The next start reads the file: started and closed again, the progress is the same.
  kept=$(ini | grep -v '^\[' | sort)
  start
  close
  ended_within 2000 || { failed "the program still ran 2 s after an idle close"; kill -9 "$pid"; }
  [ "$(ini | grep -v '^\[' | sort)" = "$kept" ] || failed "a start and a close changed the progress: $(ini | tr '\n' ' ')"
  if whole; then echo "ok   ($session) the settings file is whole and read again"; else failed "the settings file is not whole"; fi
}

session "no window manager" plain
if command -v openbox >/dev/null; then
  openbox --replace --sm-disable >"$work/openbox.log" 2>&1 &
  wm=$!
  for _ in $(seq 30); do xprop -root _OPENBOX_PID 2>/dev/null | grep -q "= $wm\$" && break; sleep 0.1; done
  session "openbox" openbox
  kill "$wm" 2>/dev/null; wait "$wm" 2>/dev/null || true; wm=""
fi
[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "1 passed, 0 failed"
