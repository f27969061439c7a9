#!/usr/bin/env bash
# Ident check's station held for three minutes in the real program, its sound recorded by SDL's
# disk driver in real time: one VOR-DME round, never answered. The station plays on as one stream:
# every ident exactly 10 s after the one before (within 50 ms), the DME's 1350 Hz ident once in
# each 40 s, the noise never broken. It waits in real time, on an X server of its own, so the suite
# runs its other tests beside it.
set -euo pipefail
bin="$1"
check="$2"
seconds="${IDENT_HELD_SECONDS:-180}"
if [ -z "${SKYLARK_OWN_X:-}" ]; then
  exec env SKYLARK_OWN_X=1 xvfb-run -a -s "-noreset -screen 0 1280x1024x24" bash "$0" "$@"
fi
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
e2e_begin
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/speaker.raw" SKYLARK_TEST_SEED="${SKYLARK_TEST_SEED:-11}"
cp "$bin"/* "$work/"
rm -rf "$work/skylark-sounds"
# VOR-DMEs identifying, on a clear receiver.
{
  printf '[IDENTCHECK]\nVOR=FALSE\nVORDME=TRUE\nLOCALIZER=FALSE\nNDB=FALSE\nLOCATOR=FALSE\n'
  printf 'IDENTIFIED=TRUE\nWRONGSTATION=FALSE\nUNDERTEST=FALSE\nNOIDENT=FALSE\nVORDOWN=FALSE\n'
  printf 'OPPOSITEEND=FALSE\nLOCATORMIXUP=FALSE\nCOCHANNEL=FALSE\nCLEAR=TRUE\nWEAK=FALSE\n'
} >"$work/skylark.ini"

own_home "$work"

launch "$work/log" "$work/skylark" || fail "the program did not start"
window_of_size 413x247 >/dev/null || fail "no welcome dialog"
xdotool key Return; sleep 0.5
# Alt+6: Train NAVAIDs; Tab past Start, the mode, "Your progress", the ten rungs and "Sound
# settings" to "Ident check"; Enter opens it.
xdotool key alt+6; sleep 0.5
for _ in $(seq 15); do xdotool key Tab; done
xdotool key Return
window_named '^Ident check$' >/dev/null || fail "Ident check did not open"
sleep "$seconds"
kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""
[ -z "$(sed -n 's/^HISTORY=//p' "$work/skylark.ini")" ] || fail "the round was answered"
"$check" --held "$work/speaker.raw" "$((seconds - 5))" || fail "the recording of the station held ${seconds} s"
echo "1 passed, 0 failed"
