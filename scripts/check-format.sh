#!/usr/bin/env bash
# Fails when a C++ file of the project is not formatted as .clang-format says, naming each such file
# and the first lines clang-format would change. Formatting a file: clang-format -i FILE.
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"
command -v clang-format >/dev/null || { echo "clang-format is not installed (make test installs it)"; exit 1; }
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' \
    'tools/*.cpp' 'tools/*.h')
else
  mapfile -t files < <(find src tests bench tools -name '*.cpp' -o -name '*.h' | sort)
fi
[ "${#files[@]}" -gt 0 ] || { echo "no C++ files found under $root"; exit 1; }
bad=0
for f in "${files[@]}"; do
  if ! clang-format --dry-run --Werror "$f" >/dev/null 2>&1; then
    echo "not formatted: $f"
    clang-format "$f" | diff -u "$f" - | sed -n '3,12p' || true
    bad=$((bad + 1))
  fi
done
[ "$bad" -eq 0 ] || { echo "$bad of ${#files[@]} files are not formatted (clang-format $(clang-format --version | grep -o '[0-9][0-9.]*' | head -n1))"; exit 1; }
echo "${#files[@]} files formatted as .clang-format says"
