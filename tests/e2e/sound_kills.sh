#!/usr/bin/env bash
# The real program killed (SIGKILL) at random moments while the Sound dialog's speed is being
# changed with the keyboard, then started again, many times over. After every restart the set of
# sound files in force must be exactly the one the generator makes for the choice in the settings
# file (dit, dah and pause of one speed, the markers of one volume), and nothing that an
# interrupted write left may remain. Every other kill waits for a set to be written and lands in
# the middle of it (up to 8 more kills aimed at writes when none of the first landed); the test
# fails when no kill at all found a write under way, for then it proved nothing. KILLS sets the number of kills (default 8); SEED replays a run's random numbers (the
# seed is printed).
set -euo pipefail
bin="$1"
wavgen="$2"
kills="${KILLS:-8}"
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
seed_random
e2e_begin
kill_signal=-9
export SDL_AUDIODRIVER=dummy
mkdir "$work/prog"
cp "$bin"/* "$work/prog/"
rm -f "$work/prog/skylark.ini"
sounds="$work/prog/skylark-sounds"
tab_help="590 481"; help_link="70 425"

setting() { # KEY DEFAULT: a value of the SETTINGS section
  local v
  v=$(awk -v k="$1" '{sub(/\r$/,"")} /^\[/{ins=(toupper($0)=="[SETTINGS]")} ins && index($0,k"=")==1 {print substr($0,length(k)+2); exit}' "$work/prog/skylark.ini" 2>/dev/null || true)
  echo "${v:-$2}"
}
visible_of_size() { # WxH: the id of a visible window of that size, if any
  for w in $(xdotool search --onlyvisible --name '.*' 2>/dev/null); do
    xdotool getwindowgeometry "$w" | grep -q "Geometry: $1\$" && { echo "$w"; return 0; }
  done
  return 1
}
# What the program plays must be the stored choice's set, whole, with nothing else in the folder.
check_set() { # WHEN
  local wpm overall pitch volume noise args set f listing
  wpm=$(setting SOUNDWPM 15); overall=$(setting SOUNDOVERALLWPM 15); pitch=$(setting SOUNDPITCH 1020)
  volume=$(setting SOUNDVOLUME 100); noise=$(setting SOUNDSTATIC 0)
  if [ "$wpm/$overall/$pitch/$volume/$noise" = "15/15/1020/100/0" ]; then
    [ -z "$(ls -A "$sounds" 2>/dev/null)" ] || fail "$1: files left for the built-in sound: $(ls -A "$sounds")"
    return 0
  fi
  args=(--wpm "$wpm" --pitch "$pitch" --volume "$volume" --static "$noise")
  [ "$overall" -lt "$wpm" ] && args+=(--farnsworth "$overall")
  rm -rf "$work/ref"; mkdir "$work/ref"
  "$wavgen" --out "$work/ref" "${args[@]}" || fail "wavgen ${args[*]}"
  [ -f "$sounds/manifest" ] || fail "$1: no manifest for $wpm WPM"
  set="$sounds/$(awk '$1 == "set" {print $2}' "$sounds/manifest")"
  for f in dit dah pause om mm im bc; do
    cmp -s "$set/$f.wav" "$work/ref/$f.wav" || fail "$1: $f.wav is not the file of ${args[*]}"
  done
  listing=$(ls -A "$sounds" | tr '\n' ' ')
  [ "$listing" = "manifest $(basename "$set") " ] || fail "$1: left over: $listing"
}

own_home "$work"
in_write=0
# Up to 8 more kills, each aimed at a write, when none of the first landed in one (a write may end
# between the moment it shows and the kill).
for k in $(seq $((kills + 8))); do
  [ "$k" -gt "$kills" ] && [ "$in_write" -ge 1 ] && break
  done_kills=$k
  launch "$work/log" "$work/prog/skylark" || fail "start $k"
  win=$id
  check_set "start $k"
  # The welcome dialog (413x247) closes on Enter; then the Help page's link opens the Sound dialog.
  welcome=""
  for _ in $(seq 100); do welcome=$(visible_of_size 413x247) && break; sleep 0.1; done
  [ -n "$welcome" ] || fail "no welcome dialog at start $k"
  click "$welcome" "300 20"; xdotool key Return; sleep 0.3
  click "$win" "$tab_help"; sleep 0.2
  click "$win" "$help_link"
  dialog=$(window_named '^Sound$') || fail "no Sound dialog at start $k"
  # The character speed has the focus: a few steps up or down, then a kill at a random moment:
  # every other time while the files are being written (they are written 0.3 s after the last
  # step), else anywhere from the last step to well after the writing.
  key=Up; [ $((RANDOM % 2)) -eq 0 ] && key=Down
  [ "$(setting SOUNDWPM 15)" -ge 38 ] && key=Down
  [ "$(setting SOUNDWPM 15)" -le 7 ] && key=Up
  xdotool key --delay 40 $(printf "$key %.0s" $(seq $((1 + RANDOM % 4))))
  if [ $((k % 2)) -eq 0 ] || [ "$k" -gt "$kills" ]; then
    # Watch for the write (0.3 s after the last step) and kill the moment a second set folder or a
    # temporary manifest shows; at a random moment when none shows within 1.5 s.
    for _ in $(seq 300); do
      [ "$(ls -A "$sounds" 2>/dev/null | grep -cv '^manifest$')" -gt 1 ] && break
      sleep 0.005
    done
    [ "$(ls -A "$sounds" 2>/dev/null | grep -cv '^manifest$')" -gt 1 ] || sleep "0.$(printf '%03d' $((RANDOM % 700)))"
  else
    sleep "0.$(printf '%03d' $((RANDOM % 700)))"
  fi
  kill -9 "$pid"; wait "$pid" 2>/dev/null || true; pid=""
  # What the kill left: a second set folder or a temporary manifest beside the one in force means
  # the program died while it wrote a set.
  [ "$(ls -A "$sounds" 2>/dev/null | grep -cv '^manifest$')" -gt 1 ] && in_write=$((in_write + 1))
done
[ "$in_write" -ge 1 ] || fail "none of the $done_kills kills landed while a set was being written (seed $seed)"
launch "$work/log" "$work/prog/skylark" || fail "last start"
check_set "the last start"
kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""
echo "$done_kills kills ($in_write while a set was being written, seed $seed), each followed by a start with one whole set of the stored choice"
echo "1 passed, 0 failed"
