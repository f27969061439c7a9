#!/usr/bin/env bash
# Start-up benchmark: the time from starting the program to its first paint (reported by the X
# DAMAGE extension, not just the window being mapped) and its peak memory (VmHWM), each run in a
# fresh program directory, interleaved with a bare Qt window built with the same flags as the
# floor; medians of RUNS runs each (default 15) and their ratios. The first start in a fresh folder
# is the figure that counts (it writes the settings file); a later start in the same folder is shown
# beside it, and so is the bare window showing one line of text: what any window with words in it
# pays (font configuration, font files, text shaping). Then the idle wake-ups, the sound gap, the
# static across the joins and the wait for a sound, also for a change made while the set of the
# change before is being written, idle and beside two CPU-bound processes; the rendering of an ident
# check round; reading a station file and Ident check's first round on it; and how long the window leaves a window manager waiting for the answer to a ping
# during a NAVAID quiz, with the learner answering every 2 s, at 5 and 15 WPM, idle and beside two
# CPU-bound processes.
#
#   bench/run.sh BUILD_DIR        (RUNS=N to change the number of runs)
#
# ONLY=SECTIONS runs only those sections (names separated by spaces or commas): startup, idle,
# sound, latency, writing, ident, stations, ping. The ping section takes PING_WPMS (default "5 15"),
# PING_LOADS (default "idle busy"), PING_SECONDS (default 40) and, for a build folder without the
# probe (an older commit, a build without the benchmarks), WINDOW_PING=path/to/window_ping;
# PING_WAITS=FOLDER keeps every ping's wait there.
set -euo pipefail
build=$(realpath "$1")
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-noreset -screen 0 1280x1024x24" bash "$0" "$@"
fi
export SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
runs=${RUNS:-15}
sections="startup idle sound latency writing ident stations ping"
only=${ONLY:-}
only=" ${only//,/ } "
for s in $only; do
  [[ " $sections " == *" $s "* ]] || { echo "no section \"$s\" (sections: $sections)"; exit 2; }
done
want() { [ -z "${ONLY:-}" ] || [[ "$only" == *" $1 "* ]]; }
probe="$build/tools/first_paint"
if want startup; then
  [ -x "$probe" ] || { echo "first_paint was not built: install libxdamage-dev and build again"; exit 1; }
fi
pinger=${WINDOW_PING:-$build/tools/window_ping}
if want ping; then
  [ -x "$pinger" ] || { echo "window_ping was not built: install libx11-dev and build again, or give WINDOW_PING"; exit 1; }
fi
work=$(mktemp -d)
bus_pid=""
busy_pids=()
program_pid=""
end_bench() {
  [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null
  [ -z "$bus_pid" ] || kill "$bus_pid" 2>/dev/null
  [ ${#busy_pids[@]} -eq 0 ] || kill "${busy_pids[@]}" 2>/dev/null
  rm -rf "$work"
}
trap end_bench EXIT
# A session bus of the benchmark's own, as a desktop has one (the program's accessibility bridge
# connects to it at start-up); then a HOME and settings and data folders of its own.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-launch >/dev/null; then
  eval "$(dbus-launch --sh-syntax)"
  bus_pid=$DBUS_SESSION_BUS_PID
fi
# shellcheck source=../tests/e2e/lib.sh
. "$(dirname "$0")/../tests/e2e/lib.sh"
own_home "$work"

median() { printf '%s\n' "$@" | sort -g | awk '{a[NR] = $1} END {print (NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2)}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
fresh_program() { rm -rf "$work/program"; mkdir "$work/program"; cp "$build"/bin/* "$work/program/"; }
start_busy() { # two CPU-bound processes beside what follows
  for _ in 1 2; do
    (while :; do :; done) &
    busy_pids+=($!)
  done
}
stop_busy() { kill "${busy_pids[@]}" 2>/dev/null; wait "${busy_pids[@]}" 2>/dev/null || true; busy_pids=(); }

# One timed start: "<ms to first paint> <peak kB>"; a time-out or an early end fails the benchmark.
measure() {
  local result
  result=$(timeout 40 "$probe" --timeout 30 -- "$@") || { echo "no first paint from $1" >&2; exit 1; }
  echo "$result"
}

bench_startup() {
  skylark_ms=(); skylark_kb=(); floor_ms=(); floor_kb=(); text_ms=(); text_kb=(); later_ms=(); later_kb=()
  for _ in $(seq "$runs"); do
    fresh_program
    read -r ms kb <<<"$(measure "$work/program/skylark")"
    skylark_ms+=("$ms"); skylark_kb+=("$kb")
    read -r ms kb <<<"$(measure "$build/tools/minimal_window")"
    floor_ms+=("$ms"); floor_kb+=("$kb")
    read -r ms kb <<<"$(measure "$build/tools/minimal_window" --text)"
    text_ms+=("$ms"); text_kb+=("$kb")
    # The same program folder again: a later start, with the settings file already written.
    read -r ms kb <<<"$(measure "$work/program/skylark")"
    later_ms+=("$ms"); later_kb+=("$kb")
  done

  sm=$(median "${skylark_ms[@]}"); fm=$(median "${floor_ms[@]}")
  sk=$(median "${skylark_kb[@]}"); fk=$(median "${floor_kb[@]}")
  tm=$(median "${text_ms[@]}"); tk=$(median "${text_kb[@]}")
  lm=$(median "${later_ms[@]}"); lk=$(median "${later_kb[@]}")
  mb() { awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }
  echo "first paint ($runs runs each, interleaved):"
  echo "  skylark, first start:  median $sm ms (runs: ${skylark_ms[*]})"
  echo "  skylark, later start:  median $lm ms (runs: ${later_ms[*]})"
  echo "  bare Qt window:        median $fm ms (runs: ${floor_ms[*]})"
  echo "  bare window with text: median $tm ms (runs: ${text_ms[*]})"
  echo "  ratio:                 $(ratio "$sm" "$fm") (later start: $(ratio "$lm" "$fm"); bare window with text: $(ratio "$tm" "$fm"))"
  echo "peak memory:"
  echo "  skylark, first start:  median $(mb "$sk") MB"
  echo "  skylark, later start:  median $(mb "$lk") MB"
  echo "  bare Qt window:        median $(mb "$fk") MB"
  echo "  bare window with text: median $(mb "$tk") MB"
  echo "  ratio:                 $(ratio "$sk" "$fk") (later start: $(ratio "$lk" "$fk"); bare window with text: $(ratio "$tk" "$fk"))"
}

# Wake-ups a second (context switches of all the process's threads) while the window sits idle:
# Skylark after one sound (the welcome dialog's sound check, then Enter), against the bare window.
wakeups() { # pid seconds
  local before after
  before=$(cat /proc/"$1"/task/*/status 2>/dev/null | awk '/ctxt_switches/ {n += $2} END {print n + 0}')
  sleep "$2"
  after=$(cat /proc/"$1"/task/*/status 2>/dev/null | awk '/ctxt_switches/ {n += $2} END {print n + 0}')
  awk -v a="$before" -v b="$after" -v s="$2" 'BEGIN {printf "%.1f", (b - a) / s}'
}
bench_idle() {
  fresh_program
  "$work/program/skylark" >/dev/null 2>&1 &
  pid=$!
  if welcome=$(window_of_size 413x247); then
    idle_before=$(wakeups "$pid" 3)
    xdotool mousemove --window "$welcome" 124 223 click 1
    sleep 1
    xdotool key Return
    sleep 3 # the sound device closes two seconds after the last sound
    idle_after=$(wakeups "$pid" 5)
  else
    idle_before="?"; idle_after="?"
  fi
  kill "$pid"; wait "$pid" 2>/dev/null || true
  "$build/tools/minimal_window" >/dev/null 2>&1 &
  pid=$!
  sleep 1.5
  idle_floor=$(wakeups "$pid" 5)
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo "idle wake-ups a second:"
  echo "  skylark before any sound:  $idle_before"
  echo "  skylark after one sound:   $idle_after"
  echo "  bare Qt window:            $idle_floor"
}

bench_sound() {
  # Silence between consecutive sound files: the program's player against a device per file.
  "$build"/tools/sound_gap "$build"/bin 24 2>/dev/null
  # Receiver static across those joins: baked into each file against mixed in live by the player.
  "$build"/tools/static_joins 96 2>/dev/null
}

# From a change in the Sound dialog, and from a click on Q in the chart, to the first sound: with
# the device open, after the idle close, and as the run's first sound (loading the plug-in). Each
# run in a fresh program folder; the dialog's and the chart's first sound in turn.
bench_latency() {
  latency="$work/latency"
  : >"$latency"
  for first in chart dialog chart dialog chart dialog; do
    fresh_program
    "$build/tools/sound_latency" "$work/program" "$first" 2>/dev/null >>"$latency" || true
  done
  median_of() { # case
    awk -v c="$1" '$1 == c {print $2}' "$latency" | sort -n |
      awk '{v[NR] = $1} END {if (NR == 0) print "?"; else if (NR % 2) print v[(NR + 1) / 2]; else printf "%.2f", (v[NR / 2] + v[NR / 2 + 1]) / 2}'
  }
  count_of() { awk -v c="$1" '$1 == c' "$latency" | wc -l; }
  echo "wait for the first sound, ms (median, runs), SDL_AUDIODRIVER=$SDL_AUDIODRIVER:"
  for what in dialog chart; do
    label="change in the dialog"; [ "$what" = chart ] && label="click on a chart letter"
    for state in device-open after-idle-close first-sound; do
      printf "  %-24s %-17s %6s  (%s)\n" "$label" "$state" "$(median_of "$what-$state")" "$(count_of "$what-$state")"
    done
  done
  echo "  the device's own buffer (the floor):      $(median_of buffer)"
}

# A change in the dialog made the moment the set of the change before shows in the sound folder
# (its files are being written then), to its sample's first sound: idle, then with two CPU-bound
# processes running beside it. WRITING_RUNS changes made each time (default 9).
while_writing() { # prints the milliseconds, one a line
  fresh_program
  "$build/tools/sound_latency" "$work/program" writing "${WRITING_RUNS:-9}" 2>/dev/null |
    awk '$1 == "dialog-while-writing" {print $2}' || true
}
summary() { # milliseconds...: median, worst and every run
  if [ $# -eq 0 ]; then echo "?"; return; fi
  printf 'median %s, worst %s  (runs: %s)\n' "$(median "$@")" "$(printf '%s\n' "$@" | sort -g | tail -n1)" "$*"
}
bench_writing() {
  mapfile -t idle_writing < <(while_writing)
  start_busy
  mapfile -t busy_writing < <(while_writing)
  stop_busy
  echo "a change made while the set before is being written, to its sample's first sound, ms:"
  echo "  idle:                   $(summary "${idle_writing[@]}")"
  echo "  two CPU-bound processes: $(summary "${busy_writing[@]}")"
}

bench_ident() {
  "$build"/tools/ident_render 15
}

bench_stations() {
  "$build"/tools/stations_read 15
}

# How long the window leaves a window manager waiting during a NAVAID quiz, "by the ping method":
# window_ping sends the main window _NET_WM_PING every 50 ms, as a window manager does, and times
# each answer (a ping never answered counts as waited until the run's end). The program starts
# from a fresh folder with a settings file that stores the speed (the start-up makes that sound set
# before the window shows); past the welcome dialog, Alt+6 shows Train NAVAIDs and Alt+S starts the
# quiz at level 1; the learner presses 1 (the first choice) every 2 s while the pings run.
dit_ms() { # program folder: the length of the dit file in force, in whole milliseconds
  local dit="$1/dit.wav" set
  set=$(sed -n 's/^set //p' "$1/skylark-sounds/manifest" 2>/dev/null)
  [ -z "$set" ] || dit="$1/skylark-sounds/$set/dit.wav"
  local rate align
  rate=$(od -An -tu4 -j24 -N4 "$dit" | tr -d ' ')
  align=$(od -An -tu2 -j32 -N2 "$dit" | tr -d ' ')
  echo $((($(stat -c %s "$dit") - 44) * 1000 / (rate * align)))
}
ping_run() { # wpm seconds load: leaves window_ping's line in $work/ping.out
  local wpm=$1 seconds=$2 prog="$work/program" welcome window waits="" before pinger_pid
  fresh_program
  printf '[SETTINGS]\nSOUNDWPM=%s\nSOUNDOVERALLWPM=%s\n' "$wpm" "$wpm" >"$prog/skylark.ini"
  launch "$work/ping.log" "$prog/skylark" || { echo "the program did not start"; exit 1; }
  program_pid=$pid
  window=$id
  # The speed took effect: the dit in force (the set the start-up made, or the built-in file for
  # the built-in 15 WPM) lasts a dit and its silence, 2400/WPM ms.
  [ "$(dit_ms "$prog")" = $((2400 / wpm)) ] ||
    { echo "the dit in force lasts $(dit_ms "$prog") ms, not the $((2400 / wpm)) ms of $wpm WPM"; exit 1; }
  welcome=$(window_of_size 413x247) || { echo "no welcome dialog"; exit 1; }
  click "$welcome" "300 20"
  xdotool key Return
  for _ in $(seq 30); do
    xwininfo -id "$welcome" 2>/dev/null | grep -q IsViewable || break
    sleep 0.1
  done
  sleep 0.3
  xdotool key alt+6
  sleep 0.5
  before=$(awk '/^NAV[123]=/' "$prog/skylark.ini" | md5sum)
  [ -z "${PING_WAITS:-}" ] || { mkdir -p "$PING_WAITS"; waits="$PING_WAITS/waits-$wpm-wpm-$3.txt"; }
  xdotool key alt+s
  "$pinger" --window "$window" --seconds "$seconds" ${waits:+--waits "$waits"} >"$work/ping.out" &
  pinger_pid=$!
  for _ in $(seq $((${seconds%.*} / 2))); do
    sleep 2
    kill -0 "$pinger_pid" 2>/dev/null || break
    xdotool key 1
  done
  wait "$pinger_pid" || { echo "window_ping failed"; exit 1; }
  # The answers the quiz recorded (a history grows at each reveal): the quiz did run.
  [ "$(awk '/^NAV[123]=/' "$prog/skylark.ini" | md5sum)" != "$before" ] ||
    { echo "the quiz recorded no answer in $seconds s"; exit 1; }
  kill "$program_pid"; wait "$program_pid" 2>/dev/null || true; program_pid=""
}
field() { sed -n "s/.*\\b$1=\\([^ ]*\\).*/\\1/p" <<<"$2"; } # name line
bench_ping() {
  local seconds=${PING_SECONDS:-40} load wpm line label
  caption="Skylark - Morse Code tutor for Aviation"
  for load in ${PING_LOADS:-idle busy}; do
    for wpm in ${PING_WPMS:-5 15}; do
      [ "$load" = busy ] && start_busy
      ping_run "$wpm" "$seconds" "$load"
      line=$(cat "$work/ping.out")
      [ "$load" = busy ] && stop_busy
      label=""; [ "$load" = busy ] && label=", two CPU-bound processes"
      printf 'window ping, NAVAID quiz at %s WPM, %s s%s: %s pings, longest %.0f ms, p99 %.0f ms, over 100 ms %s, over 1 s %s\n' \
        "$wpm" "$seconds" "$label" "$(field pings "$line")" "$(field longest_ms "$line")" "$(field p99_ms "$line")" \
        "$(field over_100ms "$line")" "$(field over_1s "$line")"
    done
  done
}

for section in $sections; do
  if want "$section"; then
    "bench_$section"
  fi
done
