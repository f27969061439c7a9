#!/usr/bin/env bash
# Ident check in the real program, its sound recorded by SDL's disk driver: opened by the keyboard
# from the NAVAID page, five rounds of the four plain situations on a clear receiver, each heard for
# 12 s and answered (again every 4 s while the answer comes too early to count). (Each situation and
# receiver condition is measured through the player in IdentRecordingTest, a station held for
# minutes in e2e.IdentCheckHeld.) The recording must hold each round as a receiver plays it
# (ident_recording_check: noise all through, the ident's cadence, speed and pitch, TEST).
# SKYLARK_TEST_SEED fixes the rounds, so the run is the same each time.
set -euo pipefail
bin="$1"
check="$2"
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
e2e_begin
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/speaker.raw" SKYLARK_TEST_SEED="${SKYLARK_TEST_SEED:-7}"
cp "$bin"/* "$work/"
rm -rf "$work/skylark-sounds"
{
  printf '[IDENTCHECK]\nIDENTIFIED=TRUE\nWRONGSTATION=TRUE\nUNDERTEST=TRUE\nNOIDENT=TRUE\nVORDOWN=FALSE\n'
  printf 'OPPOSITEEND=FALSE\nLOCATORMIXUP=FALSE\nCOCHANNEL=FALSE\nCLEAR=TRUE\nWEAK=FALSE\n'
} >"$work/skylark.ini"

own_home "$work"

launch "$work/log" "$work/skylark" || fail "the program did not start"
dialog=$(window_of_size 413x247) || fail "no welcome dialog"
xdotool key Return; sleep 0.5
# Alt+6: Train NAVAIDs; Tab past Start, the mode, "Your progress", the ten rungs and "Sound
# settings" to "Ident check"; Enter opens it.
xdotool key alt+6; sleep 0.5
for _ in $(seq 15); do xdotool key Tab; done
xdotool key Return
situations=""
rounds=5
for round in $(seq $rounds); do
  sleep 12
  # "Wrong station", whatever was heard: the answer only ends the round. Too early to count (no
  # whole ident heard yet, or for no ident the station's whole cycle not over: 40 s for a VOR-DME),
  # it is said so and the round goes on: again 4 s later.
  for _ in $(seq 10); do
    xdotool key 2
    sleep 0.5
    situations=$(sed -n 's/^SITUATIONS=//p' "$work/skylark.ini")
    [ "${#situations}" = "$round" ] && break
    sleep 3.5
  done
  [ "${#situations}" = "$round" ] || fail "round $round was not recorded (record: '$situations')"
  [ "$round" = $rounds ] || xdotool key Return # the next station
done
[ "$(fold -w1 <<<"$situations" | sort -u | wc -l)" -ge 2 ] || fail "five rounds of one situation: $situations"
kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""
oldest_first=$(rev <<<"$situations")
"$check" "$work/speaker.raw" "$oldest_first" || fail "the recording of the rounds $oldest_first"
echo "1 passed, 0 failed"
