#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Skylark needs, when any is missing, and says what it installs.
#   scripts/setup.sh run    what building and running the program needs (the default)
#   scripts/setup.sh test   that, and what the test suite needs
# Runs apt-get as root, or through sudo otherwise.
set -euo pipefail
what="${1:-run}"

run_packages=(
  cmake ninja-build g++ pkg-config dpkg-dev
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6
  libsdl2-dev libxcb1-dev zlib1g-dev
  fonts-liberation2
)
test_packages=(
  libqt6test6 libgtest-dev locales
  libx11-dev libxdamage-dev
  xvfb xauth xdotool x11-utils imagemagick sox openbox strace
  desktop-file-utils appstream lintian clang-format
)

case "$what" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "These packages are missing and this user is not root and has no sudo: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
