#!/usr/bin/env bash
# The real program at 5 WPM (its first start writes the sound set of that speed), answering letter
# questions with a key as each one sounds, killed (SIGKILL) while it writes and started again,
# several times: first at its Nth rename for N = 1 to 5 (strace kills it there: the sound set's
# manifest, the settings file written at start-up, an answer), then at random moments while it
# answers. After every kill:
#   - the settings file is whole: every line a section or KEY=VALUE, the sound choice there,
#     every history 25 to 100 answers of 0s and 1s, no history gone and none shorter than before;
#   - the next start reads it: started and closed again without answering, it keeps the same
#     progress; and it keeps one whole sound set: the manifest names a set whose files are there
#     with the sizes it gives, and nothing else is in the sound folder.
# At the end no temporary file of an interrupted write is left beside the settings file.
# KILLS sets the number of random kills (default 3); SEED replays their random numbers.
set -euo pipefail
bin="$1"
x_window="${2:-}"
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
seed_random
e2e_begin
kill_signal=-9
own_home "$work"
export SDL_AUDIODRIVER=dummy
# LeakSanitizer cannot run under a tracer, and a killed program reports nothing anyway.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
prog="$work/prog"
sounds="$prog/skylark-sounds"
mkdir "$prog"
cp "$bin"/* "$prog/"
rm -rf "$prog/skylark.ini" "$sounds"
printf '[SETTINGS]\r\nSOUNDWPM=5\r\nSOUNDOVERALLWPM=5\r\n' > "$prog/skylark.ini"
renames=rename,renameat,renameat2
tab_train_letters="296 481"

ini() { awk '{sub(/\r$/, "")} 1' "$prog/skylark.ini"; }
setting() { ini | awk -v k="$1" '/^\[/ {ins = (toupper($0) == "[SETTINGS]")} ins && index($0, k "=") == 1 {print substr($0, length(k) + 2); exit}'; }
histories() { ini | awk -F= '/^(NAV[123]|[A-Z])=/' | sort; }
# whole WHEN BEFORE: the settings file is whole and lost no history of BEFORE (KEY=VALUE lines).
whole() {
  local when=$1 before=$2 key old new
  ini | awk '!/^\[[A-Za-z0-9 ]+\]$/ && !/^[A-Za-z0-9_]+=/ {bad = 1} END {exit bad}' ||
    fail "$when: a line that is neither a section nor KEY=VALUE: $(ini | tr '\n' ' ')"
  [ "$(setting SOUNDWPM)/$(setting SOUNDOVERALLWPM)" = 5/5 ] || fail "$when: the sound choice is gone: $(ini | tr '\n' ' ')"
  histories | awk -F= 'length($2) < 25 || length($2) > 100 || $2 !~ /^[01]+$/ {bad = 1} END {exit bad}' ||
    fail "$when: a history that is no history: $(histories | tr '\n' ' ')"
  while IFS='=' read -r key old; do
    [ -n "$key" ] || continue
    new=$(histories | awk -F= -v k="$key" '$1 == k {print $2}')
    [ -n "$new" ] || fail "$when: the history of $key is gone"
    [ "${#new}" -ge "${#old}" ] || fail "$when: the history of $key lost answers: $old -> $new"
  done <<< "$before"
}
# One whole set: the manifest's files with its sizes, and nothing else in the folder.
whole_set() {
  local when=$1 set name size
  [ -f "$sounds/manifest" ] || fail "$when: no sound set for 5 WPM"
  [ "$(tail -n1 "$sounds/manifest")" = end ] || fail "$when: the manifest is cut short"
  set=$(awk '$1 == "set" {print $2}' "$sounds/manifest")
  while read -r name size; do
    [ "$(stat -c %s "$sounds/$set/$name" 2>/dev/null)" = "$size" ] || fail "$when: $set/$name is not $size bytes"
  done < <(awk '$1 == "file" {print $2, $3}' "$sounds/manifest")
  [ "$(ls -A "$sounds" | sort | tr '\n' ' ')" = "$(printf '%s\n' manifest "$set" | sort | tr '\n' ' ')" ] ||
    fail "$when: left over in the sound folder: $(ls -A "$sounds" | tr '\n' ' ')"
}
# The program ($pid) has ended, within 10 s (a hang bound): gone (the shell reaps its children) or
# a zombie.
ended() {
  local state
  for _ in $(seq 200); do
    state=$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null || true)
    if [ -z "$state" ] || [ "$state" = Z ]; then
      wait "$pid" 2>/dev/null || true
      pid=""
      return 0
    fi
    sleep 0.05
  done
  return 1
}
windows_shown() { # NAME WxH of each visible window
  local w
  for w in $(xdotool search --onlyvisible --name '.*' 2>/dev/null); do
    printf '"%s" %s; ' "$(xdotool getwindowname "$w")" "$(xdotool getwindowgeometry "$w" | awk '/Geometry/ {print $2}')"
  done
}
# A start that answers nothing, closed as a desktop closes it (SIGTERM without the X tool).
start_and_close() {
  local welcome
  launch "$work/log" "$prog/skylark" || fail "$1: the program did not start again"
  welcome=$(window_of_size 413x247) || fail "$1: no welcome dialog"
  click "$welcome" "300 20"; xdotool key Return; sleep 0.5 # it blocks the main window's close
  if [ -n "$x_window" ]; then "$x_window" close "$id"; else kill "$pid"; fi
  ended || fail "$1: the program did not end when closed; windows shown: $(windows_shown)"
}
# A session of letter training: Start, then the key q every 0.4 s (each question's first key is its
# answer; it waits while the question sounds), for up to SECONDS or until the program is killed.
answer() {
  local welcome
  kill -0 "$pid" 2>/dev/null || return 0
  welcome=$(window_of_size 413x247) || return 0 # killed during the start
  click "$welcome" "300 20"; xdotool key Return; sleep 0.5
  click "$id" "$tab_train_letters"; sleep 0.5
  xdotool key alt+s
  for _ in $(seq $(($1 * 5 / 2))); do
    kill -0 "$pid" 2>/dev/null || return 0
    xdotool key q 2>/dev/null || true
    sleep 0.4
  done
}
after_kill() { # WHEN BEFORE
  whole "$1, as the kill left it" "$2"
  local found
  found=$(histories)
  start_and_close "$1"
  whole "$1, after a start" "$found"
  [ "$(histories)" = "$found" ] || fail "$1: a start that answered nothing changed the progress"
  whole_set "$1, after a start"
}

# traced_start N: the program under strace, which kills it at its Nth rename; returns once its window
# shows or it has died (a kill during the start, before the window).
traced_start() {
  strace -f -qq -o /dev/null -e trace=$renames -e inject=$renames:signal=SIGKILL:when="$1" "$prog/skylark" \
    >"$work/log" 2>&1 &
  pid=$!
  for _ in $(seq 150); do
    id=$(xdotool search --onlyvisible --name "^${caption}\$" 2>/dev/null | head -n1) && [ -n "$id" ] && return 0
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  fail "no window under strace ($1)"
}
kills=0
if command -v strace >/dev/null; then
  for n in $(seq 5); do
    before=$(histories)
    traced_start "$n"
    answer 20
    if kill -0 "$pid" 2>/dev/null; then
      echo "rename $n: not reached in 20 s of answers"
      traced=$(pgrep -P "$pid" || true)
      # shellcheck disable=SC2086 # none or one pid
      [ -z "$traced" ] || kill -9 $traced
      wait "$pid" 2>/dev/null || true; pid=""
      break
    fi
    wait "$pid" 2>/dev/null || true; pid=""
    kills=$((kills + 1))
    after_kill "killed at rename $n" "$before"
    echo "ok   killed at rename $n: the next start found the file whole and one whole sound set"
  done
  [ "$kills" -ge 3 ] || fail "only $kills renames were reached: the kills proved little"
else
  echo "strace is not installed: random kills only"
fi
for k in $(seq "${KILLS:-3}"); do
  before=$(histories)
  launch "$work/log" "$prog/skylark" || fail "random kill $k: the program did not start"
  answer $((3 + RANDOM % 8)) &
  driver=$!
  sleep "$((2 + RANDOM % 6)).$((RANDOM % 10))"
  kill -9 "$pid"; wait "$pid" 2>/dev/null || true; pid=""
  wait "$driver" 2>/dev/null || true
  after_kill "random kill $k" "$before"
  echo "ok   random kill $k: the next start found the file whole and one whole sound set"
done
# A last session that answers: its writes clear what interrupted writes left.
launch "$work/log" "$prog/skylark" || fail "the last start"
answer 10
if [ -n "$x_window" ]; then "$x_window" close "$id"; else kill "$pid"; fi
ended || fail "the last session did not end when closed"
left=$(find "$prog" -maxdepth 1 -name 'skylark.ini.*' ! -name skylark.ini.lock -printf '%f ')
[ -z "$left" ] || fail "left beside the settings file: $left"
echo "1 passed, 0 failed"
