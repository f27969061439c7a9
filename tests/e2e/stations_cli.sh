#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program's station lists where no window can open: from a file of each format, --near and
# --route print exactly the stations expected (worked out apart from the program, from the files'
# positions), tab-separated, exit 0, the skipped rows counted on standard error; a file of another
# kind, a missing file and an unknown place give one line naming the file (and line), exit 2; no
# settings or other file is written.
#
#   stations_cli.sh SKYLARK DATA_DIR
set -euo pipefail
exe="$1"
data="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }
mkdir -m 700 "$work/home"
bare=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work/home" XDG_CONFIG_HOME="$work/home/config"
  XDG_DATA_HOME="$work/home/data" XDG_RUNTIME_DIR="$work/home")
passed=0
T=$'\t'
expect() { # status stdout-file stderr-first-line -- args...
  local want_status=$1 want_out=$2 want_err=$3 status=0
  shift 4
  "${bare[@]}" "$exe" "$@" >"$work/out" 2>"$work/err" || status=$?
  [ "$status" -eq "$want_status" ] || { cat "$work/err"; fail "$*: exit $status, not $want_status"; }
  diff -u "$want_out" "$work/out" || fail "$*: standard output differs"
  [ "$(head -n1 "$work/err")" = "$want_err" ] || fail "$*: standard error: $(cat "$work/err")"
  [ "$want_status" -eq 0 ] || [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$*: more than one line: $(cat "$work/err")"
  passed=$((passed + 1))
}

cat >"$work/kbos-csv" <<LINES
BOS${T}VOR-DME${T}112.70${T}Boston${T}0.0
1A${T}NDB${T}344${T}Marrowby${T}7.6
OWD${T}NDB${T}397${T}Norwood${T}12.9
LWM${T}VOR-DME${T}112.50${T}Lawrence${T}22.4
LINES
cat >"$work/kbos-nav" <<LINES
IMDN${T}LOC${T}109.50${T}KBOS 27${T}0.5
ILIP${T}LOC${T}110.30${T}KBOS 22L${T}0.7
BOS${T}VOR-DME${T}112.70${T}BOSTON${T}0.9
IBOS${T}LOC${T}110.30${T}KBOS 04R${T}1.0
1A${T}NDB${T}344${T}MARROWBY${T}8.4
LINES
cat >"$work/route-csv" <<LINES
BOS${T}VOR-DME${T}112.70${T}Boston${T}0.0
PVD${T}VORTAC${T}115.60${T}Providence${T}0.0
OWD${T}NDB${T}397${T}Norwood${T}2.6
1A${T}NDB${T}344${T}Marrowby${T}6.5
LINES
cat >"$work/route-nav" <<LINES
BOS${T}VOR-DME${T}112.70${T}BOSTON${T}0.0
IBOS${T}LOC${T}110.30${T}KBOS 04R${T}0.0
PVD${T}VORTAC${T}115.60${T}PROVIDENCE${T}0.0
IMDN${T}LOC${T}109.50${T}KBOS 27${T}1.3
ILIP${T}LOC${T}110.30${T}KBOS 22L${T}1.5
OWD${T}NDB${T}397${T}NORWOOD${T}2.6
LINES
: >"$work/nothing"
csv_skipped="skylark: $data/navaids.csv: 5 rows skipped; first: line 10: latitude 'x'"
expect 0 "$work/kbos-csv" "$csv_skipped" -- --stations "$data/navaids.csv" --near KBOS
expect 0 "$work/route-csv" "$csv_skipped" -- --stations "$data/navaids.csv" --route "KBOS PVD" --radius 10
for nav in nav810.dat nav1150.dat nav1200.dat.gz; do
  skipped="skylark: $data/$nav: 3 rows skipped; first: line 19: latitude 'north'"
  expect 0 "$work/kbos-nav" "$skipped" -- --stations "$data/$nav" --near kbos --radius 10
  expect 0 "$work/route-nav" "$skipped" -- --stations "$data/$nav" --route "BOS PVD" --radius 3
done
printf 'id,name\n1,x\n' >"$work/other.csv"
expect 2 "$work/nothing" "skylark: $work/other.csv: line 1: not a navaid file: neither OurAirports' navaids.csv (a header naming ident, type, frequency_khz, latitude_deg, longitude_deg) nor X-Plane's nav.dat (\"I\" or \"A\", then its version)" -- --stations "$work/other.csv" --near KBOS
head -c 300 "$data/nav1200.dat.gz" >"$work/cut.gz"
expect 2 "$work/nothing" "skylark: $work/cut.gz: gzip file truncated: the compressed data ends early" -- --stations "$work/cut.gz" --near KBOS
expect 2 "$work/nothing" "skylark: $work/none.dat: cannot be read: No such file or directory" -- --stations "$work/none.dat" --near KBOS
expect 2 "$work/nothing" "skylark: $data/nav810.dat: no airport or station KXYZ" -- --stations "$data/nav810.dat" --route "KBOS KXYZ"
[ -z "$(ls -A "$work/home")" ] || fail "it wrote files: $(ls -A "$work/home" | tr '\n' ' ')"
echo "$passed passed, 0 failed"
