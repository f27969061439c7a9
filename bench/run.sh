#!/usr/bin/env bash
# Start-up benchmark: the time from starting the program to its first paint (reported by the X
# DAMAGE extension, not just the window being mapped) and its peak memory (VmHWM), each run in a
# fresh program directory, interleaved with a bare Qt window built with the same flags as the
# floor; medians of RUNS runs each (default 15) and their ratios. The first start in a fresh folder
# is the figure that counts (it writes the settings file); a later start in the same folder is shown
# beside it, and so is the bare window showing one line of text: what any window with words in it
# pays (font configuration, font files, text shaping). Then the idle wake-ups, the sound gap, the
# static across the joins and the wait for a sound, also for a change made while the set of the
# change before is being written, idle and beside two CPU-bound processes; and the rendering of an
# ident check round.
#
#   bench/run.sh BUILD_DIR        (RUNS=N to change the number of runs)
#
# ONLY=SECTIONS runs only those sections (names separated by spaces or commas): startup, idle,
# sound, latency, writing, ident.
set -euo pipefail
build=$(realpath "$1")
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-noreset -screen 0 1280x1024x24" bash "$0" "$@"
fi
export SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
runs=${RUNS:-15}
sections="startup idle sound latency writing ident"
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
work=$(mktemp -d)
bus_pid=""
busy_pids=()
end_bench() {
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

for section in $sections; do
  if want "$section"; then
    "bench_$section"
  fi
done
