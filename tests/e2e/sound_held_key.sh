#!/usr/bin/env bash
# The real program with its sound recorded by SDL's disk driver: at 5 WPM (each sample about 3 s
# long), Up held on the Sound dialog's pitch for 3 s, then Escape. The pitch must climb while the key
# is held (each step is heard at once, none waits for the one before), the dialog must be gone
# within 0.5 s of the key's release, the sample still sounding must stop with it, and the settings
# file must hold the value shown last.
set -euo pipefail
bin="$1"
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
e2e_begin
at_exit='xdotool keyup Up 2>/dev/null'
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/speaker.raw"
mkdir "$work/prog"
cp "$bin"/* "$work/prog/"
rm -f "$work/prog/skylark.ini"
tab_help="590 481"; help_link="70 425"

now() { date +%s%N; }
dialog_shown() { xdotool search --onlyvisible --name '^Sound$' 2>/dev/null | grep -q .; }

own_home "$work"
launch "$work/log" "$work/prog/skylark" || fail "the program did not start"
win=$id
welcome=$(window_of_size 413x247) || fail "no welcome dialog"
click "$welcome" "300 20"; xdotool key Return; sleep 0.5
click "$win" "$tab_help"; sleep 0.3
open_dialog() {
  click "$win" "$help_link"
  dialog=$(window_named '^Sound$') || fail "the Help page's link did not open the Sound dialog"
  click "$dialog" "3 3"
}
value() { awk -F= -v k="$1" '$1 == k {print $2}' "$work/prog/skylark.ini" | tr -d '\r'; }
# 5 WPM typed into the character speed; Enter closes the dialog.
open_dialog
xdotool key ctrl+a 5 Return
sleep 3.5
[ "$(value SOUNDWPM)" = 5 ] || fail "5 WPM was not kept"
# Again, and on to the pitch (the third box).
open_dialog
xdotool key Tab Tab
xdotool keydown Up
sleep 3
xdotool keyup Up
released=$(now)
xdotool key Escape
while dialog_shown; do
  [ $(( ($(now) - released) / 1000000 )) -lt 3000 ] || fail "the dialog was still open 3 s after the key's release"
  sleep 0.01
done
gone_ms=$(( ($(now) - released) / 1000000 ))
echo "dialog gone ${gone_ms} ms after the key's release"
[ "$gone_ms" -le 500 ] || fail "the dialog took ${gone_ms} ms to go"
# What the device had taken by then; a few of its buffers may still have been on their way.
heard=$(stat -c %s "$work/speaker.raw")
sleep 2
pitch=$(value SOUNDPITCH)
echo "pitch after 3 s of Up: $pitch Hz"
[ "${pitch:-1020}" -ge 1100 ] || fail "the pitch only reached ${pitch:-1020} Hz while the key was held"
# 16-bit samples after the dialog went, skipping 8 buffers of 512 samples (the device's and the
# driver's own): all must be silence.
loud=$(tail -c +$((heard + 8 * 512 * 2 + 1)) "$work/speaker.raw" | od -An -v -td2 -w2 | awk '$1 != 0' | wc -l)
[ "$loud" -eq 0 ] || fail "$loud samples sounded after Escape"
sleep 0.5
[ "$(value SOUNDPITCH)" = "$pitch" ] || fail "the pitch changed after Escape"
kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""
echo "1 passed, 0 failed"
