#!/usr/bin/env bash
# The real program with receiver static set, its sound recorded by SDL's disk driver: a click on Q
# in the Morse chart plays dah dah dit dah and the gap from the learner's set, each file asking for
# static. The recording must hold those files' samples at their places with one static added that
# rises with the letter, runs on through the joins of the files and falls after the gap.
set -euo pipefail
bin="$1"
check="$2"
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
e2e_begin
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/speaker.raw"
cp "$bin"/* "$work/"
rm -rf "$work/skylark-sounds"
printf '[SETTINGS]\nSOUNDSTATIC=20\n' >"$work/skylark.ini"
tab_letters="224 481"; letter_q="565 386"

own_home "$work"

launch "$work/log" "$work/skylark" || fail "the program did not start"
win=$id
# The welcome dialog closes on Enter.
dialog=$(window_of_size 413x247) || fail "no welcome dialog"
click "$dialog" "300 20"; xdotool key Return; sleep 0.5
click "$win" "$tab_letters"; sleep 0.3
click "$win" "$letter_q"; sleep 2
kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""

[ -f "$work/skylark-sounds/manifest" ] || fail "no set was made for the static"
set="$work/skylark-sounds/$(awk '$1 == "set" {print $2}' "$work/skylark-sounds/manifest")"
"$check" --static "$work/speaker.raw" "$set/dah.wav" "$set/dah.wav" "$set/dit.wav" "$set/dah.wav" "$set/pause.wav" ||
  fail "the recording of Q with static"
echo "1 passed, 0 failed"
