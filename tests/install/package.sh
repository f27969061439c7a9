#!/usr/bin/env bash
# `make package`'s Debian package: built by CPack from this build, it holds the installed program
# and its desktop files, depends on runtime libraries only, and its desktop entry and AppStream
# metainfo pass their validators (when desktop-file-utils and appstream are installed).
set -euo pipefail
build="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log") || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/skylark_*.deb)
echo "built $(basename "$deb")"
dpkg-deb -c "$deb" | awk '{print $6 ($7 ? " " $7 " " $8 : "")}' | sed 's|^\./|/|' >"$work/list"
id=org.skylark.Skylark
for path in /usr/bin/skylark' -> ../lib/skylark/skylark' /usr/lib/skylark/skylark \
  /usr/lib/skylark/{dit,dah,pause,om,mm,im,bc}.wav /usr/lib/skylark/libskylark_sdl_sound.so \
  /usr/share/applications/$id.desktop /usr/share/metainfo/$id.metainfo.xml \
  /usr/share/icons/hicolor/scalable/apps/$id.svg /usr/share/icons/hicolor/{48x48,128x128,256x256}/apps/$id.png \
  /usr/share/man/man1/skylark.1.gz; do
  grep -qxF "$path" "$work/list" || { cat "$work/list"; fail "the package lacks $path"; }
done
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libsdl2-2.0-0 fonts-liberation2; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
grep -q -- '-dev' <<<"$depends" && fail "Depends names a development package: $depends"
echo "contents and dependencies as expected"

dpkg-deb -x "$deb" "$work/root"
desktop="$work/root/usr/share/applications/$id.desktop"
for line in 'Name=Skylark' 'GenericName=Morse Code Tutor' 'Exec=skylark' "Icon=$id" 'Categories=Education;Science;'; do
  grep -qxF "$line" "$desktop" || fail "the desktop entry lacks $line"
done
grep -q '^Keywords=.*aviation' "$desktop" || fail "the desktop entry has no aviation keyword"
zcat "$work/root/usr/share/man/man1/skylark.1.gz" | grep -q '^\.TH SKYLARK 1' || fail "the man page has no title"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate"
  echo "desktop entry valid"
else
  echo "desktop-file-validate is not installed (package desktop-file-utils): desktop entry not validated"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$work/root/usr/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
  echo "metainfo valid"
else
  echo "appstreamcli is not installed (package appstream): metainfo not validated"
fi
echo "1 passed, 0 failed"
