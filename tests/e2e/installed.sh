#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed program, run as an ordinary user (nobody when the suite runs as root, which could
# write anywhere):
#  1. installed with `cmake --install` into a prefix that user cannot write and started through the
#     bin/ link: an answer is saved under $XDG_CONFIG_HOME/skylark/ and a second start resumes at
#     the same level, playing the sound files from share/skylark/; a file beside the program is
#     copied there only for the user who owns it; the window's class is the desktop id;
#  2. installed into a prefix its user may write (the prefix's owner, and root): nothing is written
#     under the prefix, and the settings file is under $HOME/.config/skylark/;
#  3. a portable copy (the build tree's program directory) in a folder the user owns writes beside
#     itself and nowhere else;
#  4. with no writable place the program shows its warning once and keeps running.
# First, --version and --help answer without a display, and an unknown option is refused.
set -euo pipefail
build="$1"
out="$2/installed"
version="$3"
mkdir -p "$out"
[ -n "${DISPLAY:-}" ] || { echo "no X display: run the suite under xvfb-run"; exit 1; }
caption="Skylark - Morse Code tutor for Aviation"
# Under /tmp, reachable by the ordinary user (a root's mktemp -d is private).
work=$(mktemp -d /tmp/skylark-installed-XXXXXX)
chmod 755 "$work"
pid=""
# Each step may fail (the program may be gone already): set -e would end the trap early.
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true; chmod -R u+w "$work" 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; [ -f "$work/log" ] && cat "$work/log"; exit 1; }

# Places in the window, in pixels: the "Train Letters" tab, level 5 of the letter ladder, "Start".
tab_train_letters="297 481"; ladder_5="652 375"; start_button="189 406"

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
[ -L "$prefix/bin/skylark" ] || fail "bin/skylark is not a link"
chmod -R a-w "$prefix" # owned by whoever runs the suite; for root's prefix the user is nobody anyway

home="$work/home"
mkdir -p "$home/run"
chmod 700 "$home/run"
xauth_file="$home/Xauthority"
: >"$xauth_file"
[ -n "${XAUTHORITY:-}" ] && xauth extract "$xauth_file" "$DISPLAY"
if [ "$(id -u)" -eq 0 ]; then
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  chown -R nobody:nogroup "$home"
else
  as_user=()
fi

audio=(SDL_AUDIODRIVER=dummy)
start() { # XDG_CONFIG_HOME (none when empty), executable, [HOME]
  local config=(); [ -n "$1" ] && config=(XDG_CONFIG_HOME="$1")
  "${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="${3:-$home}" "${config[@]}" XDG_RUNTIME_DIR="$home/run" \
    XDG_DATA_HOME="${3:-$home}/data" DBUS_SESSION_BUS_ADDRESS="unix:path=$home/no-session-bus" \
    DISPLAY="$DISPLAY" XAUTHORITY="$xauth_file" "${audio[@]}" QT_FONT_DPI=96 "$2" >"$work/log" 2>&1 &
  pid=$!
}
# Every path under a folder with its type and change time: what a run must leave as it was.
snapshot() { find "$1" -printf '%p %y %C@ %T@\n' | sort; }
stop() { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; pid=""; }
alive() { kill -0 "$pid" 2>/dev/null; }
find_window() { # name pattern [WxH]; prints the id of the visible window
  for _ in $(seq 100); do
    for w in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
      if [ -z "${2:-}" ] || xdotool getwindowgeometry "$w" | grep -q "Geometry: $2\$"; then
        echo "$w"; return 0
      fi
    done
    alive || { echo "skylark exited early" >&2; return 1; }
    sleep 0.1
  done
  echo "no window named $1 ${2:-}" >&2; return 1
}
welcome() { find_window '.*' 413x247; }
click() { xdotool mousemove --window "$1" $2 click 1; }
value() { # file section key
  awk -v s="[$2]" -v k="$3" '{sub(/\r$/,"")} /^\[/{ins=(tolower($0)==tolower(s))} ins && index($0,k"=")==1 {print substr($0,length(k)+2); exit}' "$1"
}
answers() { tr -d '\r' <"$1" | grep -E '^[A-Z]=[01]{26}$' || true; }

# The command line, with no display at all.
answer=$(env -u DISPLAY -u QT_QPA_PLATFORM "${as_user[@]}" "$prefix/bin/skylark" --version) || fail "--version failed"
[ "$answer" = "skylark $version" ] || fail "--version printed: $answer"
env -u DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/skylark" --help | grep -q '^Usage: skylark' || fail "--help"
status=0
env -u DISPLAY "$prefix/bin/skylark" --frobnicate 2>"$work/err" >/dev/null || status=$?
[ "$status" = 2 ] && grep -q '^Usage: skylark' "$work/err" || fail "an unknown option gave status $status"
echo "command line: --version, --help and an unknown option answered without a display"

# 1. Installed in a prefix the user cannot write, started through the link.
config="$home/config"
start "$config" "$prefix/bin/skylark"
win=$(find_window "^${caption}\$") || fail "no main window from the installed program"
welcome >/dev/null || fail "no welcome dialog"
wm_class=$(xprop -id "$win" WM_CLASS 2>&1 || true)
xdotool key Return
sleep 0.3
click "$win" "$tab_train_letters"
sleep 0.3
click "$win" "$ladder_5"
sleep 0.3
click "$win" "$start_button"
sleep 1.2 # the first letter sounds; answers stay open for two seconds
xdotool key e
sleep 0.3
import -window "$win" "$out/installed-answered.png"
stop
ini="$config/skylark/skylark.ini"
[ -f "$ini" ] || fail "nothing saved under $config/skylark/"
[ "$(value "$ini" SKYLARKUSER LETTRAINSTAGE)" = 4 ] || fail "level 5 not saved: $(cat "$ini")"
answer=$(answers "$ini")
[ -n "$answer" ] || fail "no answer saved: $(cat "$ini")"
[ ! -e "$prefix/lib/skylark/skylark.ini" ] || fail "a file appeared in the program directory"
echo "installed: answer $answer and level 5 saved in $ini"
grep -qF '"org.skylark.Skylark"' <<<"$wm_class" || fail "the window's class is not the desktop id: $wm_class"
echo "installed: the window's class names the desktop entry ($wm_class)"

# This time with the sound recorded: the welcome dialog's sound check finds dah.wav beside the
# program, not beside the link.
audio=(SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$home/speaker.raw")
start "$config" "$prefix/bin/skylark"
find_window "^${caption}\$" >/dev/null || fail "no main window at the second start"
dialog=$(welcome) || fail "no welcome dialog at the second start"
click "$dialog" "124 223" # "Sound Check"
sleep 0.8
stop
audio=(SDL_AUDIODRIVER=dummy)
[ "$(tr -d '\0' <"$home/speaker.raw" | wc -c)" -gt 0 ] || fail "the sound check played nothing through the link"
[ "$(value "$ini" SKYLARKUSER LETTRAINSTAGE)" = 4 ] || fail "the second start did not resume at level 5: $(cat "$ini")"
[ "$(answers "$ini")" = "$answer" ] || fail "the answer was lost at the second start"
echo "installed: the second start resumed at level 5"

# A file beside the installed program (an older version's) is copied into a new config folder only
# for the user who owns it: when the suite runs as root it is root's, so nobody starts afresh.
chmod u+w "$prefix/lib/skylark"
printf '[SKYLARKUSER]\nZ=1011\nLETTRAINSTAGE=7\n' >"$prefix/lib/skylark/skylark.ini"
chmod a-w "$prefix/lib/skylark" "$prefix/lib/skylark/skylark.ini"
start "$home/config-copy" "$prefix/bin/skylark"
welcome >/dev/null || fail "no welcome dialog with a file beside the program"
stop
copy="$home/config-copy/skylark/skylark.ini"
if [ "$(id -u)" -eq 0 ]; then
  [ -z "$(value "$copy" SKYLARKUSER Z)" ] && [ "$(value "$copy" SKYLARKUSER LETTRAINSTAGE)" = 0 ] ||
    fail "another user's file beside the program was carried over: $(cat "$copy" 2>&1)"
  echo "installed: root's file beside the program was neither copied nor read"
else
  [ "$(value "$copy" SKYLARKUSER Z)" = 1011 ] && [ "$(value "$copy" SKYLARKUSER LETTRAINSTAGE)" = 7 ] ||
    fail "the user's own file beside the program was not carried over: $(cat "$copy" 2>&1)"
  echo "installed: the user's own file beside the program was copied to $copy"
fi
chmod u+w "$prefix/lib/skylark"
rm -f "$prefix/lib/skylark/skylark.ini"
chmod a-w "$prefix/lib/skylark"

# 2. Installed into a prefix its user may write: as that prefix's owner, and as root. Neither writes
# under the prefix; each keeps the file in its own ~/.config/skylark/ (XDG_CONFIG_HOME unset).
owned="$work/owned"
cmake --install "$build" --prefix "$owned" >/dev/null
[ "$(id -u)" -eq 0 ] && chown -R nobody:nogroup "$owned"
mkdir -p "$home/owner"
[ "$(id -u)" -eq 0 ] && chown nobody:nogroup "$home/owner"
snapshot "$owned" >"$work/before"
start "" "$owned/bin/skylark" "$home/owner"
welcome >/dev/null || fail "no welcome dialog from the prefix's owner"
stop
snapshot "$owned" >"$work/after"
diff "$work/before" "$work/after" >&2 || fail "the prefix's owner wrote under the prefix"
[ "$(value "$home/owner/.config/skylark/skylark.ini" SKYLARKUSER LETTRAINSTAGE)" = 0 ] ||
  fail "the prefix's owner has no settings file in ~/.config/skylark/"
echo "installed, the prefix's owner: nothing written under the prefix, settings in ~/.config/skylark/"
if [ "$(id -u)" -eq 0 ]; then
  chown -R root:root "$owned"
  snapshot "$owned" >"$work/before"
  mkdir -p "$work/root-home"
  saved_user=("${as_user[@]}"); as_user=()
  start "" "$owned/bin/skylark" "$work/root-home"
  welcome >/dev/null || fail "no welcome dialog from root"
  stop
  as_user=("${saved_user[@]}")
  snapshot "$owned" >"$work/after"
  diff "$work/before" "$work/after" >&2 || fail "root wrote under the prefix"
  [ "$(value "$work/root-home/.config/skylark/skylark.ini" SKYLARKUSER LETTRAINSTAGE)" = 0 ] ||
    fail "root has no settings file in ~/.config/skylark/"
  echo "installed, root: nothing written under the prefix, settings in ~/.config/skylark/"
fi

# 3. A portable copy: the build tree's program directory, in a folder the user owns.
cp -r "$build/bin" "$home/portable"
rm -f "$home/portable"/skylark.ini*
[ ! -e "$home/portable/installed" ] || fail "the build tree's program directory is marked as installed"
chmod -R u+w "$home/portable"
[ "$(id -u)" -eq 0 ] && chown -R nobody:nogroup "$home/portable"
start "$home/config-portable" "$home/portable/skylark"
welcome >/dev/null || fail "no welcome dialog from the portable copy"
stop
[ "$(value "$home/portable/skylark.ini" SKYLARKUSER LETTRAINSTAGE)" = 0 ] || fail "the portable copy wrote nothing beside itself"
[ ! -e "$home/config-portable" ] || fail "the portable copy wrote into the config folder"
echo "portable: the settings file is written beside the program"

# 4. Nowhere to write: the warning, once, and the program goes on.
mkdir -p "$work/locked"
chmod 555 "$work/locked"
start "$work/locked/config" "$prefix/bin/skylark"
win=$(find_window "^${caption}\$") || fail "no main window with nowhere to write"
notice=$(find_window '^Skylark$') || fail "no notice that progress cannot be saved"
sleep 0.3
import -window "$notice" "$out/unsaved-notice.png"
xdotool key Return
welcome >/dev/null || fail "no welcome dialog after the notice"
xdotool key Return
sleep 0.3
click "$win" "$tab_train_letters"
click "$win" "$ladder_5" # a write that fails
sleep 1
click "$win" "$ladder_5" # and another, for the same reason
sleep 1
alive || fail "the program ended"
[ -z "$(xdotool search --onlyvisible --name '^Skylark$' 2>/dev/null)" ] || fail "the notice came back"
stop
# On standard error, once: the settings were not saved, and why.
[ "$(grep -c '^skylark: settings not saved: .*skylark\.ini.*: [A-Z]' "$work/log")" -eq 1 ] ||
  fail "not one line on standard error that the settings were not saved"
[ ! -e "$work/locked/config" ] || fail "a config folder appeared in a read-only place"
echo "nowhere to write: one warning, one line on standard error, and the program kept running"
echo "1 passed, 0 failed"
