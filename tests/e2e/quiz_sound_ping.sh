#!/usr/bin/env bash
# A hang check, not a performance figure: while a NAVAID question's identifier sounds at 5 WPM (the
# fixed seed's first identifier lasts about 10 s), the main window must answer a window manager's
# ping (_NET_WM_PING, sent by window_ping every 50 ms) within a generous 3 s, before that sound has
# ended. A window whose thread waits inside the sound player answers only at the end of the sound.
# The key 1 typed during the sound waits for its end: the first choice lights up then, which tells
# that the sound was still going when the window answered. How long the window makes a window
# manager wait is make bench's figure, not this test's.
set -euo pipefail
bin="$1"
pinger="$2"
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
e2e_begin
export SDL_AUDIODRIVER=dummy SKYLARK_TEST_SEED="${SKYLARK_TEST_SEED:-1}"
mkdir "$work/prog"
cp "$bin"/* "$work/prog/"
printf '[SETTINGS]\nSOUNDWPM=5\nSOUNDOVERALLWPM=5\n' >"$work/prog/skylark.ini"
own_home "$work"
# The colour of a plain spot of the first choice, as #RRGGBB.
first_choice() { import -window "$id" -crop 1x1+102+288 -depth 8 txt:- | awk 'NR==2 {print $3}'; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }

launch "$work/log" "$work/prog/skylark" || fail "the program did not start"
grep -q '^choice wpm=5,overall=5,' "$work/prog/skylark-sounds/manifest" || fail "the start-up made no 5 WPM sound set"
welcome=$(window_of_size 413x247) || fail "no welcome dialog"
click "$welcome" "300 20"
xdotool key Return
sleep 0.5
xdotool key alt+6
sleep 0.5
[ "$(first_choice)" = "#FFFFFF" ] || fail "the first choice is not white before the quiz: $(first_choice)"
# The first tick (100 ms after Start) asks the question and its identifier starts to sound.
xdotool key alt+s
started=$(now_ms)
sleep 0.5
xdotool key 1
result=$("$pinger" --window "$id" --seconds 4) || fail "window_ping could not ping the window"
longest=$(sed -n 's/.*longest_ms=\([0-9]*\).*/\1/p' <<<"$result")
echo "pings during the identifier: $result"
[ "$longest" -lt 3000 ] ||
  fail "the window left a ping unanswered for ${longest} ms while the identifier sounded (held by the sound?)"
# Still the identifier: the key 1 has not been handled yet.
colour=$(first_choice)
[ "$colour" = "#FFFFFF" ] ||
  fail "the first choice showed $colour $(($(now_ms) - started)) ms after Start: the identifier was too short to tell"
for _ in $(seq 200); do
  colour=$(first_choice)
  [ "$colour" = "#FFFFFF" ] || break
  sleep 0.1
done
picked=$(($(now_ms) - started))
case $colour in
  '#FFFF00' | '#00FF00') ;; # picked, or already revealed as right
  *) fail "the key 1 typed during the identifier picked no choice (the first shows $colour)" ;;
esac
echo "the identifier ended and the key 1 picked the first choice ${picked} ms after Start"
kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""
echo "1 passed, 0 failed"
