#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Skylark need, when any is missing.
# Runs apt-get as root, or through sudo otherwise; says what it installs.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config locales
  qt6-base-dev qt6-base-dev-tools libqt6test6 qt6-svg-dev libqt6svg6
  libsdl2-dev libgtest-dev libxcb1-dev libx11-dev libxdamage-dev
  xvfb xauth xdotool x11-utils imagemagick sox
  fonts-liberation2
)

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
