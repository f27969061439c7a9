#!/usr/bin/env bash
# The real program with its sound recorded by SDL's disk driver: 20 WPM chosen in the Sound dialog
# (opened from the Help page, the number typed, Enter), then Q clicked in the Morse chart. The
# recording must hold exactly the change's sample, then dah dah dit dah and one gap at 20 WPM, as the
# generator tool makes them, with nothing added at any join; after a restart Q must sound the same.
# The copy keeps its settings beside itself, so its sounds go beside them, not to the data folder.
set -euo pipefail
bin="$1"
check="$2"
wavgen="$3"
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
e2e_begin
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/speaker.raw"
mkdir "$work/prog" "$work/ref"
cp "$bin"/* "$work/prog/"
rm -f "$work/prog/skylark.ini"
"$wavgen" --out "$work/ref" --wpm 20
sounds="$work/prog/skylark-sounds"
set_in_force() { echo "$sounds/$(awk '$1 == "set" {print $2}' "$sounds/manifest")"; }

# Places in the window, in pixels: the tabs "Letters" and "Help", the letter Q of the chart, and
# the Help page's "Sound settings" link.
tab_letters="224 481"; tab_help="590 481"; letter_q="565 386"; help_link="70 425"

welcome_away() { # the welcome dialog (413x247, no title) closes on Enter
  for _ in $(seq 100); do
    for w in $(xdotool search --onlyvisible --name '.*' 2>/dev/null); do
      if xdotool getwindowgeometry "$w" | grep -q "Geometry: 413x247\$"; then
        click "$w" "300 20"; xdotool key Return; sleep 0.5; return 0
      fi
    done
    sleep 0.1
  done
  return 1
}
click_q() { # the chart's Q, then time for it to sound
  click "$win" "$tab_letters"; sleep 0.3
  click "$win" "$letter_q"; sleep 1.5
}
check_q() { # WHEN [FILES... --]: the recording holds those files, then Q
  local when=$1; shift
  "$check" "$work/speaker.raw" "$@" "$work/ref/dah.wav" "$work/ref/dah.wav" "$work/ref/dit.wav" "$work/ref/dah.wav" \
    "$work/ref/pause.wav" || fail "$when: Q did not sound at 20 WPM"
}

own_home "$work"
launch "$work/log" "$work/prog/skylark" || fail "the program did not start"
win=$id
welcome_away || fail "no welcome dialog"
click "$win" "$tab_help"; sleep 0.3
click "$win" "$help_link"
dialog=$(window_named '^Sound$') || fail "the Help page's link did not open the Sound dialog"
# The character speed has the focus: type 20 and press Enter, which also closes the dialog.
click "$dialog" "3 3"
xdotool key ctrl+a 2 0 Return
sleep 1
xdotool search --onlyvisible --name '^Sound$' 2>/dev/null | grep -q . && fail "Enter did not close the Sound dialog"
set=$(set_in_force)
for f in dit dah pause om mm im bc; do
  cmp -s "$set/$f.wav" "$work/ref/$f.wav" || fail "$set/$f.wav is not the 20 WPM file"
done
[ -z "$(ls -A "$XDG_DATA_HOME")" ] || fail "the copy wrote into the data folder: $(ls -A "$XDG_DATA_HOME")"
grep -q '^SOUNDWPM=20' "$work/prog/skylark.ini" || fail "the choice is not in the settings file"
click_q
kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""
# The player keeps the disk driver's device open, so the recording holds the change's sample (K),
# played from memory and let finish by Enter, too.
check_q "after choosing 20 WPM" "$work/ref/dah.wav" "$work/ref/dit.wav" "$work/ref/dah.wav" "$work/ref/pause.wav" --

# A restart keeps the choice.
rm -f "$work/speaker.raw"
launch "$work/log" "$work/prog/skylark" || fail "the program did not start again"
win=$id
welcome_away || fail "no welcome dialog after the restart"
click_q
kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""
check_q "after a restart"
cmp -s "$work/prog/dit.wav" "$bin/dit.wav" || fail "the program's own dit.wav changed"
echo "1 passed, 0 failed"
