#!/usr/bin/env bash
# Screenshots of the real program: the nine tabs, the welcome dialog, the incident report, the
# Sound dialog and the large-fonts notice, each saved as a PNG. A second pass at QT_SCALE_FACTOR=2 saves the pages with
# pictures, to check that they stay sharp. The Progress window follows, for a learner in
# mid-course, at both scales, and Ident check with a station tuned and an answer's result; Ident
# check on a file's stations and route listen; then the keyboard's focus ring and the right/wrong marks, at both.
#
#   scripts/screenshots.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$(realpath "$1")
out="$2"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-noreset -screen 0 1920x1800x24" bash "$0" "$@"
fi
mkdir -p "$out" "$out/scale2"
out=$(realpath "$out")
caption="Skylark - Morse Code tutor for Aviation"
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill $pid 2>/dev/null; rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$work}" SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/data"
chmod 700 "$XDG_RUNTIME_DIR"

names=(splash introduction letters train-letters navaids beacons help about train-navaids)
# Centres of the nine tabs and of the report link, in the window's logical pixels.
tab_x=(72 152 224 297 371 533 590 636 451); tab_y=481
report_link="81 390"
sound_link="70 425" # the Help page's "Sound settings"

visible() { xdotool search --onlyvisible --name '.*' 2>/dev/null || true; }
wait_for_size() { # WxH at the current scale: the id of the visible window of that size
  for _ in $(seq 100); do
    for w in $(visible); do
      xdotool getwindowgeometry "$w" | grep -q "Geometry: $1\$" && { echo "$w"; return 0; }
    done
    sleep 0.1
  done
  echo "no window of size $1" >&2; return 1
}
wait_for_new() { # a visible window that is not among $1
  for _ in $(seq 100); do
    for w in $(visible); do
      grep -qx "$w" <<<"$1" || { echo "$w"; return 0; }
    done
    sleep 0.1
  done
  echo "no new window" >&2; return 1
}
start() { # [settings file to start with]
  rm -rf "$work"/*; cp "$build"/bin/* "$work/"; rm -f "$work/skylark.ini"
  if [ -n "${1:-}" ]; then cp "$1" "$work/skylark.ini"; fi
  before=$(visible)
  "$work/skylark" >"$work/log" 2>&1 &
  pid=$!
}
stop() { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; pid=""; }
at() { echo $(( $1 * scale )) $(( $2 * scale )); }
shoot() { sleep 0.4; import -window "$1" "$2"; echo "saved $2"; }

pass() { # scale, directory, which tabs
  scale=$1; dir=$2; shift 2
  start
  win=$(wait_for_size "$((700 * scale))x$((500 * scale))")
  welcome=$(wait_for_size "$((413 * scale))x$((247 * scale))")
  [ "$scale" = 1 ] && shoot "$welcome" "$dir/dialog-welcome.png"
  xdotool key Return
  sleep 0.3
  for i in "$@"; do
    xdotool mousemove --window "$win" $(at "${tab_x[$i]}" "$tab_y") click 1
    xdotool mousemove --window "$win" $(at 690 10) # off the tabs, so none shows its hover face
    shoot "$win" "$dir/tab-$i-${names[$i]}.png"
    if [ "$i" = 1 ]; then
      xdotool mousemove --window "$win" $(at ${report_link}) click 1
      report=$(wait_for_size "$((536 * scale))x$((384 * scale))")
      shoot "$report" "$dir/dialog-report.png"
      xdotool key Return
      sleep 0.3
    fi
    if [ "$i" = 6 ] && [ "$scale" = 1 ]; then
      before=$(visible)
      xdotool mousemove --window "$win" $(at ${sound_link}) click 1
      sound=$(wait_for_new "$before")
      shoot "$sound" "$dir/dialog-sound.png"
      xdotool key Escape
      sleep 0.3
    fi
  done
  stop
}

pass 1 "$out" 0 1 2 3 4 5 6 7 8
QT_SCALE_FACTOR=2 pass 2 "$out/scale2" 0 1 4 6 7

# The Progress window for a learner in mid-course: letter level 13 with K and Z still unsure,
# NAVAID level 6; at both scales.
seed=$(mktemp)
trap '[ -n "$pid" ] && kill $pid 2>/dev/null; rm -rf "$work" "$seed"' EXIT
zeros=0000000000000000000000000
cat >"$seed" <<EOF
[SKYLARKUSER]
LETTRAINSTAGE=12
NAVTRAINSTAGE=5
E=1111101111111111011111111110111111111111$zeros
H=1011111101111101111110111111110111$zeros
I=1111111111011111111111111101111111111111$zeros
S=1101111111101111111111011111111110111$zeros
M=111011111111110111111111011111$zeros
O=111111111101111111111111111$zeros
T=11111111111111111111111111111$zeros
A=1110111111011101111111101$zeros
J=1011111110111010111111$zeros
W=1111011111111011111$zeros
B=1011101110110111$zeros
D=1110111011101110$zeros
K=0011010110010$zeros
N=11011101110111$zeros
X=1011011101101$zeros
Y=110101110110$zeros
C=10110101$zeros
G=1101101$zeros
Q=0110$zeros
Z=001$zeros
NAV1=1101110111011101111011$zeros
NAV2=11101101011110111$zeros
NAV3=0110110111011$zeros
[IDENTCHECK]
HISTORY=1101111011
SITUATIONS=1234123412
TIMES=34 22 50 41 28 33 60 25 31 44
EOF
progress_link="600 435" # "Your progress" beside the foot of the letter ladder
for scale in 1 2; do
  dir="$out"; [ "$scale" = 2 ] && dir="$out/scale2"
  QT_SCALE_FACTOR=$scale start "$seed"
  win=$(wait_for_size "$((700 * scale))x$((500 * scale))")
  wait_for_size "$((413 * scale))x$((247 * scale))" >/dev/null
  xdotool key Return
  sleep 0.3
  xdotool mousemove --window "$win" $(at "${tab_x[3]}" "$tab_y") click 1
  before=$(visible)
  xdotool mousemove --window "$win" $(at ${progress_link}) click 1
  progress=$(wait_for_new "$before")
  shoot "$progress" "$dir/window-progress.png"
  # Ident check, from its link after the NAVAID ladder: a station tuned, then the result of an answer.
  xdotool key Escape # the Progress window closes and gives the keyboard back to the main window
  sleep 0.3
  xdotool mousemove --window "$win" $(at "${tab_x[8]}" "$tab_y") click 1
  xdotool mousemove --window "$win" $(at 690 10)
  sleep 0.3
  before=$(visible)
  for _ in $(seq 15); do xdotool key Tab; done # Start, mode, Your progress, ten rungs, Sound settings, Ident check
  xdotool key Return
  ident=$(wait_for_new "$before")
  sleep 1
  shoot "$ident" "$dir/window-identcheck.png"
  sleep 41 # an answer counts once the round could tell it: a VOR-DME's whole 40 s at most
  xdotool key 2
  shoot "$ident" "$dir/window-identcheck-result.png"
  stop
done

# Ident check on the stations of a file (the tests' nav.dat, round Boston) along a route, a real
# round tuned, and route listen on its third station.
stations=$(mktemp)
trap '[ -n "$pid" ] && kill $pid 2>/dev/null; rm -rf "$work" "$seed" "$stations"' EXIT
mkdir -p "$work/../skylark-navdata"
navdata=$(realpath "$work/../skylark-navdata")
cp "$(dirname "$0")/../tests/data/stations/nav1200.dat.gz" "$navdata/nav.dat.gz"
printf '[IDENTCHECK]\nSTATIONS=FILE\nSTATIONFILE=%s\nSTATIONPLACES=KBOS BOS PVD\nSTATIONRADIUS=10\n' \
  "$navdata/nav.dat.gz" >"$stations"
scale=1
start "$stations"
win=$(wait_for_size "700x500")
wait_for_size "413x247" >/dev/null
xdotool key Return
sleep 0.3
xdotool mousemove --window "$win" $(at "${tab_x[8]}" "$tab_y") click 1
xdotool mousemove --window "$win" $(at 690 10)
sleep 0.3
before=$(visible)
for _ in $(seq 15); do xdotool key Tab; done
xdotool key Return
ident=$(wait_for_new "$before")
sleep 1
shoot "$ident" "$out/window-identcheck-stations.png"
before=$(visible)
xdotool key alt+l
listen=$(wait_for_new "$before")
sleep 0.5
xdotool key n n
shoot "$listen" "$out/window-route-listen.png"
stop
rm -rf "$navdata" "$stations"

# Keyboard use: the focus ring on a tab, a chart letter, a push button, a link and a NAVAID choice, and the check and
# cross marks beside the feedback colours (letter box, NAVAID choices, typed-mode panel), at both
# scales. Answers are tried until each mark has shown (a right one needs a lucky key).
pixel() { # x y (logical): the colour of one pixel of the main window
  import -window "$win" -crop "1x1+$(( $1 * scale + scale / 2 ))+$(( $2 * scale + scale / 2 ))" -depth 8 txt:- |
    awk 'NR==2 {print $3}'
}
tabs() { for _ in $(seq "$1"); do xdotool key Tab; done; sleep 0.3; }
choice_x=(102 226 348 470); choice_y=288 # a plain spot of each NAVAID choice
typed_mode=$(mktemp)
trap '[ -n "$pid" ] && kill $pid 2>/dev/null; rm -rf "$work" "$seed" "$typed_mode"' EXIT
printf '[SETTINGS]\nTYPENAVAIDS=TRUE\n' >"$typed_mode"
for scale in 1 2; do
  dir="$out"; [ "$scale" = 2 ] && dir="$out/scale2"
  QT_SCALE_FACTOR=$scale start
  win=$(wait_for_size "$((700 * scale))x$((500 * scale))")
  wait_for_size "$((413 * scale))x$((247 * scale))" >/dev/null
  xdotool key Return; sleep 0.3
  xdotool key alt+3; sleep 0.3
  shoot "$win" "$dir/focus-ring-tab.png"
  tabs 1 # from the tab to the page's first control, the first chart letter
  shoot "$win" "$dir/focus-ring-chart-letter.png"
  xdotool key alt+4; sleep 0.3
  tabs 1 # Start
  shoot "$win" "$dir/focus-ring-push-button.png"
  tabs 2 # past the check box to "Your progress"
  shoot "$win" "$dir/focus-ring-link.png"

  # The letter box: E, H, I or S is asked at the first level; E is typed until it was right once
  # and wrong once.
  xdotool key alt+4 alt+s
  right=""; wrong=""
  for _ in $(seq 16); do
    for _ in $(seq 40); do [ "$(pixel 72 398)" = '#FFFFFF' ] && break; sleep 0.1; done
    xdotool key e; sleep 0.3
    case $(pixel 72 398) in
      '#00FF00') [ -z "$right" ] && { right=1; shoot "$win" "$dir/mark-letter-right.png"; } ;;
      '#FF0000') [ -z "$wrong" ] && { wrong=1; shoot "$win" "$dir/mark-letter-wrong.png"; } ;;
    esac
    [ -n "$right" ] && [ -n "$wrong" ] && break
    sleep 0.5 # past the white box of the question just answered
  done
  [ -n "$right" ] && [ -n "$wrong" ] || echo "letter marks: right ${right:-not shown}, wrong ${wrong:-not shown}"

  # The NAVAID choices: 1 is picked at every question until it was right once and wrong once.
  xdotool key alt+6 alt+s; sleep 0.3
  right=""; wrong=""
  for _ in $(seq 150); do
    xdotool key 1; sleep 0.2
    [ "$(pixel "${choice_x[0]}" $choice_y)" = '#00FF00' ] && [ -z "$right" ] &&
      { right=1; shoot "$win" "$dir/mark-navaid-right.png"; }
    for x in "${choice_x[@]}"; do
      [ "$(pixel "$x" $choice_y)" = '#FFC0C0' ] && [ -z "$wrong" ] && { wrong=1; shoot "$win" "$dir/mark-navaid-wrong.png"; }
    done
    [ -n "$right" ] && [ -n "$wrong" ] && break
  done
  [ -n "$right" ] && [ -n "$wrong" ] || echo "NAVAID marks: right ${right:-not shown}, wrong ${wrong:-not shown}"
  xdotool key ctrl+Prior; sleep 0.3 # pauses the quiz
  xdotool key ctrl+Next; sleep 0.3
  tabs 1 # from the tab to the choices (one stop)
  shoot "$win" "$dir/focus-ring-navaid-choice.png"
  stop

  # The typed-mode panel: nothing typed is a wrong answer.
  QT_SCALE_FACTOR=$scale start "$typed_mode"
  win=$(wait_for_size "$((700 * scale))x$((500 * scale))")
  wait_for_size "$((413 * scale))x$((247 * scale))" >/dev/null
  xdotool key Return; sleep 0.3
  xdotool key alt+6 alt+s
  for _ in $(seq 100); do [ "$(pixel 90 228)" = '#FF0000' ] && break; sleep 0.1; done
  shoot "$win" "$dir/mark-typed-wrong.png"
  stop
done

# The notice a screen with large fonts gets before the welcome dialog.
export QT_ENABLE_HIGHDPI_SCALING=0 QT_FONT_DPI=120
start
win=$(wait_for_size 700x500)
notice=$(wait_for_new "$before"$'\n'"$win")
shoot "$notice" "$out/dialog-large-fonts.png"
stop
