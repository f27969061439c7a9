#!/usr/bin/env bash
# What the real program says on standard error when something fails, as the README promises: a
# learner with no sound who starts it from a terminal reads there what failed and why.
#   - no sound device (SDL_AUDIODRIVER names a driver that does not exist), a letter quiz running:
#     one line "skylark: no sound: ..." with SDL's reason, however many sounds the quiz asks for,
#     and nothing else of the program's own;
#   - the same with --verbose: what the program did is said as well (the sound player loaded);
#   - standard error connected to the journal (JOURNAL_STREAM names it): the journal's priority
#     "<3>" in front of the failure instead of "skylark: ".
set -euo pipefail
bin="$1"
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
e2e_begin
own_home "$work"
export SDL_AUDIODRIVER=no-such-driver
failures=0
failed() { echo "FAILED ($case): $*"; failures=$((failures + 1)); }

# run NAME [ARGS...]: a fresh program folder, the program started with ARGS, its welcome dialog
# closed, the letter quiz running for 4 s (a few questions), then stopped; its output in $log.
run() {
  case=$1
  shift
  local prog="$work/$case" welcome
  mkdir -p "$prog"
  cp "$bin"/* "$prog/"
  rm -rf "$prog/skylark.ini" "$prog/skylark-sounds"
  log="$prog/log"
  : >"$log"
  launch "$log" "$prog/skylark" "$@" || fail "$case: the program did not start"
  welcome=$(window_of_size 413x247) || fail "$case: no welcome dialog"
  click "$welcome" "300 20"
  xdotool key Return
  sleep 0.5
  xdotool key alt+4 # Train Letters
  sleep 0.3
  xdotool key alt+s # Start
  sleep 4
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null || true
  pid=""
}
# own_lines: the program's own lines of the log (Qt's and the X server's are not ours).
own_lines() { grep -E '^(skylark: |<[0-9]>)' "$log" || true; }

run plain
[ "$(grep -c '^skylark: no sound: SDL.s audio would not start: .*no-such-driver' "$log")" -eq 1 ] ||
  failed "not one line of no sound with SDL's reason: $(own_lines)"
[ "$(own_lines | wc -l)" -eq 1 ] || failed "more than the failure: $(own_lines)"
echo "plain: $(own_lines)"

run verbose --verbose
grep -q '^skylark: sound player loaded: ' "$log" || failed "no word of the player loaded: $(own_lines)"
[ "$(grep -c '^skylark: no sound: ' "$log")" -eq 1 ] || failed "not one line of no sound: $(own_lines)"
echo "verbose: $(own_lines | tr '\n' '|')"

# The log file's device and inode, as systemd hands them to a service whose output is the journal.
case=journal
mkdir -p "$work/journal"
: >"$work/journal/log"
JOURNAL_STREAM="$(stat -c '%d:%i' "$work/journal/log")"
export JOURNAL_STREAM
run journal
[ "$(grep -c '^<3>no sound: ' "$log")" -eq 1 ] || failed "no failure with the journal's priority: $(own_lines)"
grep -q '^skylark: ' "$log" && failed "plain lines into the journal: $(own_lines)"
echo "journal: $(own_lines)"
unset JOURNAL_STREAM

[ "$failures" -eq 0 ] || fail "$failures case(s) failed"
echo "3 passed, 0 failed"
