#!/usr/bin/env bash
# The WAV generator's options: values that cannot make a sound are refused with a message and a
# non-zero exit, before anything is written; good values write seven sound files that are not silent.
set -uo pipefail
wavgen="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0; passed=0

# arguments | what the message must say
refused=(
  "--pitch 4000 --rate 8000|needs a --rate above 8000"
  "--rate 8000 --wpm 20 --pitch 4000|needs a --rate above 8000"
  "--rate 5000|bad option or value"
  "--rate 8000 --pitch 100 --wpm 0|bad option or value"
  "--wpm 0.0001|bad option or value"
  "--wpm 61|bad option or value"
  "--farnsworth 20 --wpm 15|must not be faster"
  "--pitch nan|bad option or value"
  "--pitch|needs a value"
  "--bogus 1|bad option or value"
  "--volume 0|bad option or value"
  "--volume 101|bad option or value"
  "--static -5|bad option or value"
)
for row in "${refused[@]}"; do
  args=${row%%|*}; says=${row#*|}
  rm -rf "$work/out"; mkdir "$work/out"
  # shellcheck disable=SC2086
  "$wavgen" --out "$work/out" $args 2>"$work/err"; code=$?
  if [ "$code" -ne 0 ] && grep -q -- "$says" "$work/err" && [ -z "$(ls -A "$work/out")" ]; then
    passed=$((passed + 1))
  else
    echo "FAIL: wavgen $args: exit $code, said: $(cat "$work/err"), wrote: $(ls "$work/out")"
    failed=$((failed + 1))
  fi
done

# Accepted: every file is written and holds sound (a sample far from zero).
for args in "" "--rate 8000 --pitch 1020" "--wpm 60 --farnsworth 5" "--rate 96000 --pitch 4000"; do
  rm -rf "$work/out"; mkdir "$work/out"
  # shellcheck disable=SC2086
  if ! "$wavgen" --out "$work/out" $args 2>"$work/err"; then
    echo "FAIL: wavgen $args refused: $(cat "$work/err")"; failed=$((failed + 1)); continue
  fi
  ok=1
  for f in dit dah om mm im bc; do
    loud=$(od -An -v -t d2 -j 44 "$work/out/$f.wav" | tr -s ' ' '\n' | awk '$1 > 3000 || $1 < -3000 {n++} END {print n+0}')
    [ "$loud" -gt 0 ] || { echo "FAIL: wavgen $args: $f.wav is silent"; ok=0; }
  done
  [ -f "$work/out/pause.wav" ] || { echo "FAIL: wavgen $args: no pause.wav"; ok=0; }
  if [ $ok -eq 1 ]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
