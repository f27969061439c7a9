#!/usr/bin/env bash
# The real program with its sound recorded by SDL's disk driver: the welcome dialog's sound check,
# a click on Q in the Morse chart and a click on the back-course marker button. Checks that the
# recording holds exactly those files' samples, that the inner-marker lamp shows white while
# "bc.wav" sounds, and that afterwards every lamp is off and every button back to its normal face.
set -euo pipefail
bin="$1"
check="$2"
out="$3/sound-clicks"
mkdir -p "$out"
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
e2e_begin
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/speaker.raw"
cp "$bin"/* "$work/"
rm -f "$work/skylark.ini"

# Places in the window, in pixels: the centres of the tabs "Letters" and "Beacons", the letter Q
# of the chart, the back-course marker button and a point of each of the three lamps.
tab_letters="224 481"; tab_beacons="532 481"; letter_q="565 386"; button_bc="642 335"
lamps=("474 399" "510 399" "546 399") # inside each lamp, above its letter
lamp_off=("#0000C0" "#804000" "#E0E0E0")

pixel() { # image x y -> #RRGGBB
  convert "$1" -format "%[hex:p{$2,$3}]" info: | sed 's/^/#/' | cut -c1-7
}
own_home "$work"

launch "$work/log" "$work/skylark" || fail "the program did not start"
win=$id
dialog=$(window_of_size 413x247) || fail "no welcome dialog"

# The welcome dialog: "&Sound Check" plays dah.wav; Enter closes it.
click "$dialog" "124 223"
sleep 0.6
xdotool key Return
sleep 0.5
xdotool search --onlyvisible --name '.*' 2>/dev/null | grep -qx "$dialog" && fail "Enter did not close the welcome dialog"

# The chart: Q plays dah dah dit dah and one gap.
click "$win" "$tab_letters"; sleep 0.3
click "$win" "$letter_q"; sleep 1.6

# The beacon page: BC lights the inner-marker lamp while bc.wav sounds.
click "$win" "$tab_beacons"; sleep 0.3
x=${button_bc% *}; y=${button_bc#* }
import -window "$win" -crop "45x42+$((x - 22))+$((y - 21))" "$out/bc-before.png"
click "$win" "$button_bc"; sleep 1.2
import -window "$win" "$out/bc-playing.png"
sleep 3
import -window "$win" "$out/bc-after.png"
import -window "$win" -crop "45x42+$((x - 22))+$((y - 21))" "$out/bc-after-crop.png"

lit=$(pixel "$out/bc-playing.png" ${lamps[2]})
[ "$lit" = "#FFFFFF" ] || fail "inner-marker lamp is $lit while bc.wav plays, not white"
for k in 0 1 2; do
  c=$(pixel "$out/bc-after.png" ${lamps[$k]})
  [ "$c" = "${lamp_off[$k]}" ] || fail "lamp $k is $c after the tone, not ${lamp_off[$k]}"
done
compare -metric AE "$out/bc-before.png" "$out/bc-after-crop.png" null: 2>/dev/null ||
  fail "the BC button did not return to its normal face"
echo "lamps: I lit white while playing, all off after; BC button normal again"

kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""
"$check" "$work/speaker.raw" "$work/dah.wav" \
  -- "$work/dah.wav" "$work/dah.wav" "$work/dit.wav" "$work/dah.wav" "$work/pause.wav" \
  -- "$work/bc.wav"
echo "1 passed, 0 failed"
