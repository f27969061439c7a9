#!/usr/bin/env bash
# The real program in a real window, used with the keyboard alone (X key events, no pointer):
# Return closes the welcome dialog, Alt+6 shows Train NAVAIDs, Alt+S starts the quiz, 2 picks the
# second choice, and Alt+9 reaches About. Checks what the window shows (pixels of the choice and of
# the tabs) and what the settings file records, and keeps screenshots of the steps.
set -euo pipefail
bin="$1"
out="$2"
mkdir -p "$out"
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
e2e_begin
chmod 700 "$XDG_RUNTIME_DIR"

own_home "$work"

histories() { for g in 1 2 3; do value SKYLARKUSER "NAV$g"; done | tr '\n' ' '; }
pixel() { # x y: the colour of one pixel of the main window, as #RRGGBB
  import -window "$id" -crop "1x1+$1+$2" -depth 8 txt:- | awk 'NR==2 {print $3}'
}
area() { # x y: a checksum of the 30 x 16 pixels around a point of the main window
  import -window "$id" -crop "30x16+$(($1 - 15))+$(($2 - 8))" -depth 8 rgb:- | md5sum | cut -d' ' -f1
}
welcome_shown() {
  for w in $(xdotool search --onlyvisible --name '.*' 2>/dev/null); do
    xdotool getwindowgeometry "$w" | grep -q 'Geometry: 413x247$' && return 0
  done
  return 1
}

cp "$bin"/* "$work/"
rm -f "$work/skylark.ini"
launch "$work/log" "$work/skylark"
for _ in $(seq 50); do welcome_shown && break; sleep 0.1; done
welcome_shown || { echo "no welcome dialog"; exit 1; }
xdotool key Return
for _ in $(seq 30); do welcome_shown || break; sleep 0.1; done
! welcome_shown || { echo "Return did not close the welcome dialog"; exit 1; }
echo "welcome dialog closed with Return"
sleep 0.3

# The tabs' centres in the strip (Train NAVAIDs, About) and a plain spot of the second choice.
nav_tab="451 481"; about_tab="636 481"; choice2="226 288"
nav_before=$(area $nav_tab)
xdotool key alt+6
sleep 0.5
[ "$(area $nav_tab)" != "$nav_before" ] || { echo "Alt+6 did not select Train NAVAIDs"; exit 1; }
echo "Alt+6: Train NAVAIDs"
import -window "$id" "$out/keyboard-1-train-navaids.png"

histories_before=$(histories)
xdotool key alt+s
# The first question is asked at the first tick and its identifier plays; then the choices show.
picked=""
sleep 0.5
xdotool key 2
for _ in $(seq 40); do
  colour=$(pixel $choice2)
  case $colour in
    '#FFFF00'|'#00FF00') picked=$colour; break ;;
  esac
  sleep 0.1
done
[ -n "$picked" ] || { echo "the key 2 picked no choice (choice 2 shows $colour)"; cat "$work/log"; exit 1; }
import -window "$id" "$out/keyboard-2-answered.png"
echo "Alt+S started the quiz; 2 picked the second choice ($picked)"
# The reveal records the answer.
for _ in $(seq 100); do
  [ "$(histories)" != "$histories_before" ] && break
  sleep 0.1
done
[ "$(histories)" != "$histories_before" ] || { echo "no answer recorded: $(histories)"; exit 1; }
echo "answer recorded"

about_before=$(area $about_tab)
xdotool key alt+9
sleep 0.5
[ "$(area $about_tab)" != "$about_before" ] || { echo "Alt+9 did not reach About"; exit 1; }
import -window "$id" "$out/keyboard-3-about.png"
echo "Alt+9: About"
kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""
echo "1 passed, 0 failed"
