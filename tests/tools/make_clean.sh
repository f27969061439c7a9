#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `make clean` removes what the build made and keeps what a learner made beside the program with
# `make run`: the settings file and its lock, the Sound dialog's skylark-sounds/, their own copies.
# The learner's files here are the real program's: started in a copy of the program folder whose
# settings file holds a changed speed, it makes the sound set and the lock itself.
set -euo pipefail
bin="$1"
source="$2"
work=$(mktemp -d)
pid=""
trap '[ -z "$pid" ] || kill -9 "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }
learners() { case "$1" in *.ini | *.ini.* | skylark-sounds) return 0 ;; esac; return 1; }

# What the Makefile removes from the program folder; every file the build puts there must be in it.
built=$(sed -n 's/^BUILT_IN_BIN = //p' "$source/Makefile")
[ -n "$built" ] || fail "no BUILT_IN_BIN in the Makefile"
for f in $(ls -A "$bin"); do
  learners "$f" && continue
  grep -qw -- "$f" <<<"$built" || fail "the build makes $bin/$f, which make clean would keep as the learner's"
done

# A build folder as `make run` leaves it, then a learner's run with a faster speed.
b="$work/build"
mkdir -p "$b/bin" "$b/src/ui/CMakeFiles" "$b/tools"
touch "$b/CMakeCache.txt" "$b/build.ninja" "$b/src/ui/CMakeFiles/x.o" "$b/tools/wavgen"
for f in $(ls -A "$bin"); do learners "$f" || cp -r "$bin/$f" "$b/bin/"; done
printf '[SETTINGS]\nSOUNDWPM=20\nSOUNDOVERALLWPM=20\n' >"$b/bin/skylark.ini"
mkdir -m 700 "$work/home"
HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data" XDG_RUNTIME_DIR="$work/home" \
  QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy "$b/bin/skylark" >"$work/log" 2>&1 &
pid=$!
for _ in $(seq 200); do [ -f "$b/bin/skylark-sounds/manifest" ] && break; sleep 0.05; done
[ -f "$b/bin/skylark-sounds/manifest" ] || { cat "$work/log"; fail "the program made no sound set for 20 WPM"; }
sleep 0.5
kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""
[ -f "$b/bin/skylark.ini.lock" ] || fail "the program left no lock file (the test would prove nothing)"
echo "kept by the learner" >"$b/bin/skylark.ini.Backup"
echo "my notes" >"$b/bin/notes.txt"
before=$(cd "$b/bin" && find skylark-sounds skylark.ini skylark.ini.lock skylark.ini.Backup notes.txt -type f -print0 |
  sort -z | xargs -0 sha256sum)

make -s -C "$source" clean BUILD_DIR="$b" >"$work/out" 2>&1 || { cat "$work/out"; fail "make clean"; }
cat "$work/out"
grep -q 'Kept what you made with make run' "$work/out" || fail "make clean did not say what it kept"
for f in skylark.ini skylark.ini.lock skylark-sounds notes.txt; do
  grep -q -- "$f" "$work/out" || fail "make clean did not name $f among what it kept"
done
[ "$(ls -A "$b")" = bin ] || fail "the build was not removed: $(ls -A "$b" | tr '\n' ' ')"
[ "$(ls -A "$b/bin" | sort | tr '\n' ' ')" = "notes.txt skylark-sounds skylark.ini skylark.ini.Backup skylark.ini.lock " ] ||
  fail "left in bin/: $(ls -A "$b/bin" | tr '\n' ' ')"
after=$(cd "$b/bin" && find skylark-sounds skylark.ini skylark.ini.lock skylark.ini.Backup notes.txt -type f -print0 |
  sort -z | xargs -0 sha256sum)
[ "$before" = "$after" ] || fail "a learner's file changed"

# With nothing of the learner's, the whole build folder goes.
rm -rf "$b"; mkdir -p "$b/bin"; touch "$b/CMakeCache.txt" "$b/bin/skylark" "$b/bin/dit.wav"
make -s -C "$source" clean BUILD_DIR="$b" >/dev/null
[ ! -e "$b" ] || fail "an empty build folder was kept"
echo "1 passed, 0 failed"
