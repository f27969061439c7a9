#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `make package`'s Debian package: built by CPack from this build, it holds the installed program,
# its sound files under /usr/share/skylark/, its desktop files, its licence and changelog; its
# dependencies are computed from its binaries; lintian finds no error and no warning in it; its
# desktop entry and AppStream metainfo pass their validators with no hint about categories, and
# name no reserved example address. Reproducible: a copy of the sources at another path, built by
# `make package` as the README says (a build with the tests off), gives the same bytes.
set -euo pipefail
build="$1"
source="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }
export SOURCE_DATE_EPOCH=1797422400 # as the Makefile gives it the commit's time

mkdir "$work/1"
(cd "$build" && cpack -G DEB -B "$work/1" >"$work/cpack.log") || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/1/skylark_*.deb)
echo "built $(basename "$deb")"

# The same sources as a fresh clone has them, at another path (the files git tracks, and new ones
# it does not ignore, as they are now), and `make package` there.
copy="$work/another/place/skylark"
mkdir -p "$copy"
if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$source" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do if [ -e "$f" ]; then printf '%s\0' "$f"; fi; done | tar --null -T - -cf - | tar -C "$copy" -xf -)
else
  tar -C "$source" --exclude='./build*' -cf - . | tar -C "$copy" -xf -
fi
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
if ! (cd "$copy" && env -u CMAKE_FLAGS make package BUILD_TYPE="$build_type" >"$work/make.log" 2>&1); then
  tail -n 40 "$work/make.log"; fail "make package in a copy of the sources"
fi
grep -q '^SKYLARK_TESTS:BOOL=OFF' "$copy/build/CMakeCache.txt" || fail "make package configured the tests"
# Where nobody named a maintainer, make package says so.
if grep -q '^SKYLARK_MAINTAINER:.*<skylark@example.org>' "$copy/build/CMakeCache.txt"; then
  grep -q "^warning: the package's maintainer is the placeholder <skylark@example.org>" "$work/make.log" ||
    fail "make package did not warn about the placeholder maintainer"
  echo "make package warned about the placeholder maintainer"
fi
other=$(ls "$copy"/build/skylark_*.deb)
if ! cmp "$deb" "$other"; then
  for d in 1 2; do mkdir "$work/x$d"; done
  dpkg-deb -R "$deb" "$work/x1"; dpkg-deb -R "$other" "$work/x2"
  diff -r "$work/x1" "$work/x2" | head -n 20 || true
  fail "the package of this build and that of make package in $copy differ"
fi
echo "make package at another path, with the tests off, gives the same bytes"

dpkg-deb -c "$deb" | awk '{print $6 ($7 ? " " $7 " " $8 : "")}' | sed 's|^\./|/|' >"$work/list"
id=org.skylark.Skylark
for path in /usr/bin/skylark' -> ../lib/skylark/skylark' /usr/lib/skylark/skylark /usr/lib/skylark/installed \
  /usr/share/skylark/{dit,dah,pause,om,mm,im,bc}.wav /usr/share/skylark/manual.html /usr/lib/skylark/libskylark_sdl_sound.so \
  /usr/share/applications/$id.desktop /usr/share/metainfo/$id.metainfo.xml \
  /usr/share/icons/hicolor/scalable/apps/$id.svg /usr/share/icons/hicolor/{48x48,128x128,256x256}/apps/$id.png \
  /usr/share/man/man1/skylark.1.gz /usr/share/doc/skylark/copyright /usr/share/doc/skylark/changelog.gz; do
  grep -qxF "$path" "$work/list" || { cat "$work/list"; fail "the package lacks $path"; }
done
grep -q '^/usr/lib/skylark/.*\.wav$' "$work/list" && fail "sound files left in the program directory"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libsdl2-2.0-0 libxcb1 libgcc-s1 libstdc++6 libc6 fonts-liberation2; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
grep -q -- '-dev' <<<"$depends" && fail "Depends names a development package: $depends"
[ "$(dpkg-deb -f "$deb" Suggests)" = "flightgear-data-base" ] ||
  fail "Suggests is not flightgear-data-base: $(dpkg-deb -f "$deb" Suggests)"
echo "contents and dependencies as expected: $depends; suggests $(dpkg-deb -f "$deb" Suggests)"

dpkg-deb -x "$deb" "$work/root"
desktop="$work/root/usr/share/applications/$id.desktop"
for line in 'Name=Skylark' 'GenericName=Morse Code Tutor' 'Exec=skylark' "Icon=$id" 'Categories=Education;' \
  "StartupWMClass=$id"; do
  grep -qxF "$line" "$desktop" || fail "the desktop entry lacks $line"
done
grep -q '^Keywords=.*aviation' "$desktop" || fail "the desktop entry has no aviation keyword"
zcat "$work/root/usr/share/man/man1/skylark.1.gz" | grep -q '^\.TH SKYLARK 1' || fail "the man page has no title"
grep -q '^License: GPL-3.0-or-later$' "$work/root/usr/share/doc/skylark/copyright" || fail "no licence in copyright"
zcat "$work/root/usr/share/doc/skylark/changelog.gz" | head -1 | grep -q '^skylark (' || fail "the changelog"
metainfo="$work/root/usr/share/metainfo/$id.metainfo.xml"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" || fail "the metainfo's licence"
if grep -l 'example\.\(org\|com\|net\)' "$desktop" "$metainfo"; then fail "a reserved example address"; fi
dpkg-deb -f "$deb" | grep -i '^Homepage:.*example\.' && fail "the package's home page is an example address"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" >"$work/validate" 2>&1 || { cat "$work/validate"; fail "desktop-file-validate"; }
  grep -i 'categor' "$work/validate" && fail "desktop-file-validate has a hint about categories"
  echo "desktop entry valid"
else
  echo "desktop-file-validate is not installed (package desktop-file-utils): desktop entry not validated"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$metainfo" >"$work/validate" 2>&1 || { cat "$work/validate"; fail "appstreamcli validate"; }
  grep -i 'categor' "$work/validate" && fail "appstreamcli has a hint about categories"
  echo "metainfo valid"
else
  echo "appstreamcli is not installed (package appstream): metainfo not validated"
fi
if command -v lintian >/dev/null; then
  lintian --info "$deb" >"$work/lintian" 2>&1 || true
  cat "$work/lintian"
  grep -E '^(E|W): ' "$work/lintian" && fail "lintian reports errors or warnings"
  echo "lintian: no error, no warning"
else
  echo "lintian is not installed: package not checked"
fi
echo "1 passed, 0 failed"
