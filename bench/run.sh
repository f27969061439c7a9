#!/usr/bin/env bash
# Start-up benchmark: whole-process time from exec to the first shown window, and the program's
# peak memory (VmHWM), median of 5 runs under Xvfb, each in a fresh program directory.
set -euo pipefail
build="$1"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi
export SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
caption="Skylark - Morse Code tutor for Aviation"
times=(); mems=()
for run in 1 2 3 4 5; do
  work=$(mktemp -d)
  cp "$build"/bin/* "$work/"
  t0=$(date +%s%N)
  "$work/skylark" >/dev/null 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --name "^${caption}\$" >/dev/null 2>&1; do sleep 0.005; done
  t1=$(date +%s%N)
  sleep 0.3
  mem=$(awk '/VmHWM/{print $2}' /proc/$pid/status)
  kill $pid; wait $pid 2>/dev/null || true
  rm -rf "$work"
  times+=($(( (t1 - t0) / 1000000 ))); mems+=($mem)
done
median() { printf '%s\n' "$@" | sort -n | sed -n 3p; }
echo "start-up to first window: median $(median "${times[@]}") ms (runs: ${times[*]})"
echo "peak memory: median $(( $(median "${mems[@]}") / 1024 )) MB (runs, kB: ${mems[*]})"
# Silence between consecutive sound files: the program's player against a device per file.
"$build"/tools/sound_gap "$build"/bin 24 2>/dev/null
