# Shared by the real-window tests (and the start-up benchmark): the start every test shares,
# starting the program and waiting for its windows, reading its settings file. launch needs
# $caption (the main window's title), value needs $work (the program's directory).

# e2e_begin: an X display, the main window's caption ($caption), a work folder ($work), no program
# yet ($pid), a runtime folder; at exit the program is stopped and the folder removed. A script that
# must undo more at exit sets $at_exit to a command; $kill_signal (e.g. -9) replaces SIGTERM.
# Random numbers a failing run can replay: SEED=N, else seeded from the clock; says which.
seed_random() {
  seed="${SEED:-$(( $(date +%s%N) % 32768 ))}"
  RANDOM=$seed
  echo "seed $seed (SEED=$seed replays these random numbers)"
}
e2e_begin() {
  [ -n "${DISPLAY:-}" ] || { echo "no X display: run the suite under xvfb-run"; exit 1; }
  caption="Skylark - Morse Code tutor for Aviation"
  work=$(mktemp -d)
  pid=""
  trap e2e_end EXIT
  export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$work}"
}
e2e_end() {
  [ -z "${at_exit:-}" ] || eval "$at_exit" || true
  # shellcheck disable=SC2086
  [ -z "${pid:-}" ] || kill ${kill_signal:-} "$pid" 2>/dev/null || true
  rm -rf "$work"
}
fail() { echo "FAILED: $*"; exit 1; }
# shellcheck disable=SC2086 # "X Y" is two words
click() { xdotool mousemove --window "$1" $2 click 1; } # WINDOW "X Y"

# launch LOG COMMAND...: starts COMMAND in the background ($pid) and waits until its main window is
# shown ($id). A start that failed only because it could not connect to the X server (the server
# may be busy with another client) is tried again, up to three times.
launch() {
  local log=$1 attempt
  shift
  for attempt in 1 2 3; do
    "$@" >"$log" 2>&1 &
    pid=$!
    for _ in $(seq 150); do
      if id=$(xdotool search --onlyvisible --name "^${caption}\$" 2>/dev/null | head -n1) && [ -n "$id" ]; then
        return 0
      fi
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
      echo "no window with the caption \"$caption\""
      return 1
    fi
    wait "$pid" 2>/dev/null || true
    if grep -q "could not connect to display" "$log"; then
      echo "start $attempt could not connect to the X server; trying again"
      sleep 0.5
      continue
    fi
    echo "skylark exited early:"
    cat "$log"
    return 1
  done
  return 1
}

# window_of_size WxH: prints the id of a visible window of that size, waiting up to 10 s (the
# dialogs have empty titles, so they are found by their size).
window_of_size() {
  for _ in $(seq 100); do
    for w in $(xdotool search --onlyvisible --name '.*' 2>/dev/null); do
      xdotool getwindowgeometry "$w" | grep -q "Geometry: $1\$" && { echo "$w"; return 0; }
    done
    sleep 0.1
  done
  return 1
}

# window_named REGEX: prints the id of a visible window whose title matches, waiting up to 5 s.
window_named() {
  local w
  for _ in $(seq 50); do
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1) && [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.1
  done
  return 1
}

# value SECTION KEY: a value of $work/skylark.ini (sections and keys in any case).
value() { # section key
  awk -v s="[$1]" -v k="$2" '{sub(/\r$/,"")} /^\[/{ins=(tolower($0)==tolower(s))} ins && index($0,k"=")==1 {print substr($0,length(k)+2); exit}' "$work/skylark.ini"
}

# own_home DIR: HOME, XDG_CONFIG_HOME and XDG_DATA_HOME inside DIR, so that the program never reads
# or writes the user's own settings and sounds (a sound folder left by an earlier use of the Sound
# dialog would change what it plays). X's authority file stays the one in use. Without a session
# bus, a fresh HOME would make libdbus start one for every run (dbus-launch, which outlives the
# program and briefly maps windows of its own): the program gets no bus instead.
own_home() {
  if [ -z "${XAUTHORITY:-}" ] && [ -n "${HOME:-}" ] && [ -f "$HOME/.Xauthority" ]; then
    export XAUTHORITY="$HOME/.Xauthority"
  fi
  export HOME="$1/home" XDG_CONFIG_HOME="$1/home/config" XDG_DATA_HOME="$1/home/data"
  export DBUS_SESSION_BUS_ADDRESS="${DBUS_SESSION_BUS_ADDRESS:-unix:path=$1/home/no-session-bus}"
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
}
