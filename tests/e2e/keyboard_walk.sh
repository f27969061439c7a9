#!/usr/bin/env bash
# The real program with the keyboard alone: on every page, Tab from the selected tab goes round
# every stop and comes back to it, and Shift+Tab goes round the same stops in the opposite order;
# the same in the Progress window and the Sound dialog, each opened from its link with Enter.
# A stop is seen in a screenshot of the window: every stop must look different from every other
# (the ring shows at each), and the round must close (nothing gets stuck). Runs with no window
# manager.
set -euo pipefail
bin="$1"
out="$2"
mkdir -p "$out"
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
e2e_begin
chmod 700 "$XDG_RUNTIME_DIR"

failures=0
# What a stop looks like: the window's pixels; with $thick set, only its dark shapes at least 2
# pixels thick (the ring's black band is 2 pixels; a spin box's blinking 1-pixel caret is left out).
thick=""
look() {
  if [ -n "$thick" ]; then
    import -window "$1" png:- | convert - -colorspace gray -threshold 50% -negate -morphology Open Rectangle:2x2 \
      -depth 8 gray:- | md5sum | cut -c1-12
  else
    import -window "$1" -depth 8 rgb:- | md5sum | cut -c1-12
  fi
}
pixel() { # window x y: the colour of one pixel, as #RRGGBB
  import -window "$1" -crop "1x1+$2+$3" -depth 8 txt:- | awk 'NR==2 {print $3}'
}
settled() { # window: its look once two in a row agree (a busy machine repaints late), at most ~2 s
  local a b
  a=$(look "$1")
  for _ in $(seq 40); do
    sleep 0.05
    b=$(look "$1")
    [ "$a" = "$b" ] && break
    a=$b
  done
  echo "$a"
}
walk() { # window label: round forward, then back; a round whose stops differ both ways is walked
  # once more before it fails (on a busy machine two equal screenshots in a row can still catch a
  # repaint half done), and the stops that differed are named
  local tries=${tries:-2} win=$1 start h i fwd=() bwd=()
  start=$(settled "$win")
  for i in $(seq 80); do
    xdotool key Tab; sleep 0.08; h=$(settled "$win")
    [ "$h" = "$start" ] && break
    fwd+=("$h")
  done
  if [ "$h" != "$start" ]; then echo "FAIL $2: Tab did not come round in 80 presses"; failures=$((failures + 1)); return; fi
  for i in $(seq 80); do
    xdotool key shift+Tab; sleep 0.08; h=$(settled "$win")
    [ "$h" = "$start" ] && break
    bwd=("$h" "${bwd[@]}")
  done
  if [ "$h" != "$start" ]; then echo "FAIL $2: Shift+Tab did not come round"; failures=$((failures + 1)); return; fi
  if [ "${fwd[*]}" != "${bwd[*]}" ]; then
    local differ=""
    for i in "${!fwd[@]}"; do [ "${fwd[$i]}" = "${bwd[$i]:-}" ] || differ="$differ $((i + 1))"; done
    if [ "$tries" -gt 1 ]; then
      echo "note $2: Shift+Tab met other stops than Tab at stop(s)$differ; walking again"
      tries=$((tries - 1)) walk "$@"; return
    fi
    echo "FAIL $2: Shift+Tab met other stops than Tab (${#fwd[@]} forward, ${#bwd[@]} back; stop(s)$differ)"; failures=$((failures + 1)); return
  fi
  if [ "$(printf '%s\n' "$start" "${fwd[@]}" | sort | uniq -d | wc -l)" -ne 0 ]; then
    echo "FAIL $2: two stops look the same: a stop without a ring"; failures=$((failures + 1)); return
  fi
  echo "ok   $2: ${#fwd[@]} stops besides the first, both ways"
}
until_ring() { # window x y: Tab until the ring's black band covers that pixel (at most 60 presses)
  for _ in $(seq 60); do
    [ "$(pixel "$1" "$2" "$3")" = '#000000' ] && return 0
    xdotool key Tab; sleep 0.08
  done
  return 1
}

cp "$bin"/* "$work/"
rm -f "$work/skylark.ini"
mkdir -p "$work/home"
launch "$work/log" env HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data" \
  DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent "$work/skylark"
window_of_size 413x247 >/dev/null || { echo "no welcome dialog"; exit 1; }
xdotool key Return
sleep 0.5
for k in 1 2 3 4 5 6 7 8 9; do
  xdotool key "alt+$k"; sleep 0.3
  walk "$id" "page $k from the left"
done

# The letter page's links: the ring's left band lies 3 pixels left of each link's box.
xdotool key alt+4; sleep 0.3
if until_ring "$id" 531 435; then
  import -window "$id" "$out/keyboard-ring-link.png"
  xdotool key Return
  progress=""
  for _ in $(seq 30); do
    progress=$(xdotool search --onlyvisible --name 'Your progress$' 2>/dev/null | head -n1 || true)
    [ -n "$progress" ] && break
    sleep 0.1
  done
  if [ -n "$progress" ]; then
    sleep 0.3
    xdotool key Tab; sleep 0.1 # from the window itself to its first stop
    walk "$progress" "the Progress window"
    xdotool key Escape; sleep 0.3
  else
    echo "FAIL Enter on \"Your progress\" opened no window"; failures=$((failures + 1))
  fi
else
  echo "FAIL Tab never reached \"Your progress\""; failures=$((failures + 1))
fi
xdotool key alt+4; sleep 0.3
if until_ring "$id" 321 435; then
  before=$(xdotool search --onlyvisible --name '.*' | sort)
  xdotool key Return; sleep 0.5
  dialog=$(comm -13 <(echo "$before") <(xdotool search --onlyvisible --name '.*' | sort) | head -n1)
  if [ -n "$dialog" ]; then
    xdotool key Tab; sleep 0.1 # to a stop that shows the ring
    thick=1 walk "$dialog" "the Sound dialog"
    xdotool key Escape; sleep 0.3
  else
    echo "FAIL Enter on \"Sound settings\" opened no dialog"; failures=$((failures + 1))
  fi
else
  echo "FAIL Tab never reached \"Sound settings\""; failures=$((failures + 1))
fi
kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""
[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "1 passed, 0 failed"
