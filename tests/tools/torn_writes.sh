#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Keys that belong together are written together: the program's own code changes a group (the
# learner's sound choice, an Ident check result kept in five lists beside an old one, Ident check's
# stations) while the settings file holds
# the old group, and is killed (SIGKILL) at its first rename, at its second, and so on, until a run
# gets through. After every kill the file must hold the whole old group or the whole new one.
set -euo pipefail
writer="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }
command -v strace >/dev/null || fail "strace is not installed (package strace)"
renames=rename,renameat,renameat2
# LeakSanitizer cannot run under a tracer: a sanitizer build of the writer leaves leaks to the other tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

value() { # FILE SECTION KEY
  awk -v s="[$2]" -v k="$3" '{sub(/\r$/,"")} /^\[/{ins=(toupper($0)==s)} ins && index($0,k"=")==1 {print substr($0,length(k)+2); exit}' "$1"
}
group_of() { # FILE GROUP: the group's values on one line
  local f=$1 out="" k
  case "$2" in
    sound) for k in SOUNDWPM SOUNDOVERALLWPM SOUNDPITCH SOUNDVOLUME SOUNDSTATIC; do out+="$(value "$f" SETTINGS $k)|"; done ;;
    ident) for k in HISTORY SITUATIONS KINDS RECEIVERS DECISIONS TIMES; do out+="$(value "$f" IDENTCHECK $k)|"; done ;;
    stations) for k in STATIONS STATIONFILE STATIONPLACES STATIONRADIUS; do out+="$(value "$f" IDENTCHECK $k)|"; done ;;
  esac
  echo "$out"
}
old_file() { # GROUP: the settings file before the change
  case "$1" in
    sound) printf '[SETTINGS]\nSOUNDWPM=18\nSOUNDOVERALLWPM=18\nSOUNDPITCH=800\nSOUNDVOLUME=90\nSOUNDSTATIC=0\n[SKYLARKUSER]\nK=1\n' ;;
    ident) printf '[SKYLARKUSER]\nK=1\n[IDENTCHECK]\nHISTORY=101\nSITUATIONS=143\nKINDS=23\nRECEIVERS=12\nDECISIONS=12 34\nTIMES=5 6\n' ;;
    stations) printf '[SKYLARKUSER]\nK=1\n[IDENTCHECK]\nSTATIONS=MADEUP\nSTATIONFILE=/old/navaids.csv\nSTATIONPLACES=EGLL\nSTATIONRADIUS=40\n' ;;
  esac
}
declare -A new_group=([sound]="22|12|700|60|20|" [ident]="1101|2143|123|112|42 12 34|5 6|"
  [stations]="FILE|/data/nav.dat.gz|KBOS BOS PVD KPVD|25|")

passed=0
for group in ${KEY_GROUPS:-sound ident stations}; do
  old=""
  # Without a kill: how many renames the change makes, and the group it leaves.
  rm -rf "$work/run"; mkdir "$work/run"
  old_file "$group" >"$work/run/skylark.ini"
  old=$(group_of "$work/run/skylark.ini" "$group")
  strace -f -qq -e trace=$renames -o "$work/trace" "$writer" "$work/run/skylark.ini" "$group" || fail "$group: the writer failed"
  total=$(grep -c 'rename' "$work/trace" || true)
  [ "$(group_of "$work/run/skylark.ini" "$group")" = "${new_group[$group]}" ] ||
    fail "$group: the change wrote $(group_of "$work/run/skylark.ini" "$group"), not ${new_group[$group]}"
  [ "$total" -ge 1 ] || fail "$group: no rename seen"
  seen_old=0; seen_new=0
  for n in $(seq 1 "$total"); do
    rm -rf "$work/run"; mkdir "$work/run"
    old_file "$group" >"$work/run/skylark.ini"
    # (in a subshell, so that the shell's "Killed" goes with the writer's own stderr)
    if (strace -f -qq -o /dev/null -e trace=$renames -e inject=$renames:signal=SIGKILL:when=$n \
      "$writer" "$work/run/skylark.ini" "$group"; exit $?) 2>/dev/null; then
      fail "$group: not killed at rename $n"
    fi
    now=$(group_of "$work/run/skylark.ini" "$group")
    if [ "$now" = "$old" ]; then
      seen_old=$((seen_old + 1))
    elif [ "$now" = "${new_group[$group]}" ]; then
      seen_new=$((seen_new + 1))
    else
      fail "$group: killed at rename $n of $total, the file holds a mix: $now (old $old, new ${new_group[$group]})"
    fi
    [ "$(value "$work/run/skylark.ini" SKYLARKUSER K)" = 1 ] || fail "$group: killed at rename $n, another key was lost"
  done
  [ "$seen_old" -ge 1 ] || fail "$group: no kill came before the write"
  echo "$group: killed at each of its $total renames: $seen_old times the old group, $seen_new times the new one, never a mix"
  passed=$((passed + 1))
done
echo "$passed passed, 0 failed"
