#!/usr/bin/env bash
# The modal dialogs under a window manager (openbox, started here when it is installed): the welcome
# dialog at first start, the Sound dialog opened from it and the NTSB report. Each is tied to the
# window it blocks (WM_TRANSIENT_FOR), the fixed-size ones are offered no maximise, and a minimise
# request on any of them never hides it while the window it blocks stays on screen; activating the
# main window again (as a taskbar does) brings the dialog back with it. Without openbox only the ties
# are checked.
set -euo pipefail
bin="$1"
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
e2e_begin
wm=""
# Gone before the next test maps a window: a window manager that exits while a window is being
# mapped takes the map request with it.
at_exit='[ -z "$wm" ] || stop_wm'
chmod 700 "$XDG_RUNTIME_DIR"
own_home "$work"

state() { xprop -id "$1" WM_STATE 2>/dev/null | awk '/window state:/ {print $NF}'; } # Normal, Iconic
transient_for() { xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | awk '/window id/ {print $NF}'; }
hex() { printf '0x%x' "$1"; }
origin() { # window: its top-left on the screen (xwininfo: xdotool miscounts a window manager's frame)
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF} END {print x, y}'
}
click_in() { # window "x y"
  local o p
  read -r -a o <<<"$(origin "$1")"
  read -r -a p <<<"$2"
  xdotool mousemove $((o[0] + p[0])) $((o[1] + p[1])) click 1
}
client_of_size() { # WxH: the program's visible window of that size (a window manager's frame has
  # windows of the same size: the program's own carry its process id), waiting up to 10 s
  for _ in $(seq 100); do
    for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
      xdotool getwindowgeometry "$w" | grep -q "Geometry: $1\$" && { echo "$w"; return 0; }
    done
    sleep 0.1
  done
  return 1
}
sound_dialog() { xdotool search --all --onlyvisible --pid "$pid" --name '^Sound$' 2>/dev/null | head -n1; }
sound_open() { sound=$(sound_dialog) && [ -n "$sound" ]; }
sound_closed() { [ -z "$(sound_dialog)" ]; }
closed() { ! xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }
wm_started() { # our openbox manages the screen: the root names its process and its check window
  # (both properties outlive the window manager that set them; the window does not)
  local check
  xprop -root _OPENBOX_PID | grep -q "= $wm\$" || return 1
  check=$(xprop -root _NET_SUPPORTING_WM_CHECK | awk '/window id/ {print $NF}')
  [ -n "$check" ] && xwininfo -id "$check" >/dev/null 2>&1
}
wm_gone() { ! kill -0 "$wm" 2>/dev/null; }
stop_wm() { # asks openbox to quit, and makes sure it did
  kill "$wm" 2>/dev/null || return 0
  until_true wm_gone || kill -9 "$wm" 2>/dev/null
  wait "$wm" 2>/dev/null || true
}
until_true() { # command...: true once the command succeeds, trying for up to 3 s
  for _ in $(seq 30); do "$@" && return 0; sleep 0.1; done
  return 1
}
is_active() { xprop -root _NET_ACTIVE_WINDOW | grep -q "$(hex "$1")\$"; }
is_state() { [ "$(state "$1")" = "$2" ]; }
has_actions() { xprop -id "$1" _NET_WM_ALLOWED_ACTIONS 2>/dev/null | grep -q '_NET_WM_ACTION_MOVE'; }

# tied NAME DIALOG OWNER: the dialog is a transient of the window it blocks.
tied() {
  local owner
  owner=$(transient_for "$2")
  [ "$owner" = "$(hex "$3")" ] || fail "the $1 is transient for ${owner:-nothing}, not for the window it blocks ($(hex "$3"))"
  echo "ok   the $1 is transient for the window it blocks"
}

# offered NAME DIALOG [fixed]: what openbox offers for the dialog (a fixed-size one: no maximise).
offered() {
  until_true has_actions "$2" || fail "openbox set no allowed actions on the $1"
  local actions
  actions=$(xprop -id "$2" _NET_WM_ALLOWED_ACTIONS)
  if [ "${3:-}" = fixed ] && grep -q MAXIMIZE <<<"$actions"; then
    fail "the $1 may be maximised: $actions"
  fi
  echo "ok   the $1 is offered: $(sed 's/.*= //; s/_NET_WM_ACTION_//g; s/_OB_WM_ACTION_//g' <<<"$actions")"
}

# minimised NAME DIALOG [WINDOW...]: a minimise request (what the title bar's button does) either
# is refused or takes the main window along; activating the main window brings both back, and the
# other windows of the family given.
minimised() {
  local name=$1 dialog=$2 w
  shift 2
  xdotool windowminimize "$dialog"
  if until_true is_state "$dialog" Iconic; then
    [ "$(state "$id")" = Iconic ] || fail "minimising the $name hid it, and the main window it blocks stayed on screen"
    echo "ok   minimising the $name took the main window along"
  else
    echo "ok   the $name refused to be minimised"
  fi
  xdotool windowactivate "$id" 2>/dev/null || true
  until_true is_state "$id" Normal || fail "the main window did not come back after the $name was minimised"
  for w in "$dialog" "$@"; do
    until_true is_state "$w" Normal || fail "the main window came back without the $name, or a dialog under it"
  done
  # The window manager hands the keyboard to the dialog the family waits for.
  until_true is_active "$dialog" || fail "the $name came back without the keyboard"
  echo "ok   activating the main window brought the $name back, with the keyboard"
  sleep 0.3 # the window manager's restore animation
}

if command -v openbox >/dev/null; then
  # One started by an earlier test on this display may still be on its way out: ours replaces it.
  openbox --replace --sm-disable >"$work/openbox.log" 2>&1 &
  wm=$!
  until_true wm_started || fail "openbox did not start: $(cat "$work/openbox.log")"
else
  echo "openbox is not installed: only the ties are checked"
fi

mkdir "$work/prog"
cp "$bin"/* "$work/prog/"
rm -f "$work/prog/skylark.ini"
launch "$work/log" "$work/prog/skylark" || fail "the program did not start"

welcome=$(client_of_size 413x247) || fail "no welcome dialog"
[ -z "$wm" ] || offered "welcome dialog" "$welcome" fixed
[ -z "$wm" ] || minimised "welcome dialog" "$welcome"
tied "welcome dialog" "$welcome" "$id"

# The welcome dialog's "Sound settings" link: the Sound dialog, over the welcome dialog.
click_in "$welcome" "370 193"
sound=""
until_true sound_open || fail "the welcome dialog's link did not open the Sound dialog"
[ -z "$wm" ] || offered "Sound dialog" "$sound"
[ -z "$wm" ] || minimised "Sound dialog" "$sound" "$welcome"
tied "Sound dialog" "$sound" "$welcome"
xdotool windowactivate "$sound" 2>/dev/null || true
sleep 0.3
xdotool key Escape
until_true sound_closed || fail "Escape did not close the Sound dialog"

click_in "$welcome" "277 222" # "My sound settings are good"
until_true closed "$welcome" || fail "the welcome dialog did not close"

# The Introduction tab, then its "Read NTSB Report" link.
click_in "$id" "152 481"
sleep 0.4
click_in "$id" "80 390"
report=$(client_of_size 536x384) || fail "the Introduction page's link did not open the report"
[ -z "$wm" ] || offered "report" "$report" fixed
[ -z "$wm" ] || minimised "report" "$report"
tied "report" "$report" "$id"
echo "1 passed, 0 failed"
