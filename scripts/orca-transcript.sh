#!/usr/bin/env bash
# orca_transcript.sh — run a program under Orca (no sound, no window manager) and print what
# Orca would have said, merged in time order with the keys that were sent.
#
# Usage: orca_transcript.sh [options] KEYSCRIPT -- PROGRAM [ARGS...]
#   KEYSCRIPT  file of lines, run in order once the program's window has the focus:
#                key KEY...        xdotool key (e.g. "key 1", "key Return", "key shift+Tab")
#                type TEXT         xdotool type TEXT (rest of the line, spaces kept)
#                sleep SECONDS     pause (fractions allowed)
#                mark TEXT         write a marker line into the transcript
#                learn SECONDS REGEX  answer as a learner who only hears Orca (scripts/orca/learner.py)
#                                  until Orca says what REGEX matches, or SECONDS pass
#                other lines       passed to xdotool as they are (e.g. "keydown F5")
#              blank lines and lines starting with # are ignored.
# Options:
#   -w DIR     work folder (kept; default: a new mktemp folder, kept, path printed)
#   -t SECONDS time to wait after the last key line before stopping (default 2)
#   -s SECONDS longest wait for Orca to be ready / for the window (default 30)
#   -q         leave the program's own output out of the transcript
#   -n         do not give the window the X focus (xdotool windowfocus); rely on the program
# Options go before KEYSCRIPT. Orca refuses to start while another Orca of the same user runs
# anywhere on the machine, so runs of this script cannot overlap.
# Output: the transcript (also WORK/transcript.txt); exit status 0, or 1 when something did not
# start or a process was left over. A SPEECH OUTPUT text that spans lines keeps its first line.
# Needs: Xvfb, dbus-daemon, at-spi2-core (at-spi-bus-launcher), orca, xdotool, python3.
# Everything runs in a session of its own (setsid); at the end every process of that session
# is stopped by pid and a check with ps shows that none is left.
set -u

if [ "${ORCA_TRANSCRIPT_INNER:-}" != 1 ]; then
    # Own session: every child we start (and its children) can be found and stopped afterwards.
    ORCA_TRANSCRIPT_INNER=1 exec setsid -w "$0" "$@"
fi

WORK="" TAIL=2 STARTWAIT=30 QUIET=0 NOFOCUS=0
while getopts "w:t:s:qn" opt; do
    case $opt in
        n) NOFOCUS=1 ;;
        w) WORK=$OPTARG ;;
        t) TAIL=$OPTARG ;;
        s) STARTWAIT=$OPTARG ;;
        q) QUIET=1 ;;
        *) sed -n '2,/^set -u/{/^#/p}' "$0" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -ge 3 ] && [ "$2" = "--" ] || { sed -n '2,/^set -u/{/^#/p}' "$0" >&2; exit 2; }
KEYSCRIPT=$(readlink -f "$1"); shift 2
[ -r "$KEYSCRIPT" ] || { echo "no key script $KEYSCRIPT" >&2; exit 2; }
[ -n "$WORK" ] || WORK=$(mktemp -d /tmp/orca_transcript.XXXXXX)
mkdir -p "$WORK"; WORK=$(readlink -f "$WORK")
export TZ=UTC
# Nothing of the caller's desktop: our own X display, session bus and accessibility bus.
unset AT_SPI_BUS_ADDRESS WAYLAND_DISPLAY SESSION_MANAGER
export GDK_BACKEND=x11 QT_QPA_PLATFORM=xcb
now() { date +%H:%M:%S.%6N; }
log() { printf '%s HARNESS: %s\n' "$(now)" "$*" >> "$WORK/harness.log"; }
: > "$WORK/harness.log"; : > "$WORK/keys.log"

PIDS=()   # started here, stopped in reverse order (Orca first, while the program and buses live)
stop_pid() {  # stop_pid PID NAME [poke]: SIGTERM, up to 15 s, then SIGKILL
    local pid=$1 name=$2 poke=${3:-} t0 i
    kill -0 "$pid" 2>/dev/null || return 0
    t0=$(date +%s.%N)
    kill -TERM "$pid" 2>/dev/null
    for i in $(seq 150); do
        kill -0 "$pid" 2>/dev/null || break
        # Orca's Python signal handler runs only when an event wakes its GLib loop: one Shift
        # press into the program's window (which passes it on to Orca) does that.
        [ -n "$poke" ] && [ "$i" = 1 ] && xdotool key shift 2>/dev/null
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill -KILL "$pid" 2>/dev/null; log "$name (pid $pid) ignored SIGTERM for 15 s: SIGKILL"
    else
        log "$name (pid $pid) exited $(awk -v a="$(date +%s.%N)" -v b="$t0" 'BEGIN{printf "%.1f", a-b}') s after SIGTERM"
    fi
    wait "$pid" 2>/dev/null
}
session_procs() {  # live processes of this session but this script's own shells (zombies left out)
    ps -o pid=,stat=,comm= -s $$ > "$WORK/.ps"
    awk '$2 !~ /^Z/ && $3 != "ps" && $3 != "bash" && $3 != "sleep" {print $1, $3}' "$WORK/.ps"
}
cleanup() {
    local i pid left
    log "stopping"; printf "%s HARNESS: stopping (speech after this is Orca shutting down)\n" "$(now)" >> "$WORK/keys.log"
    # Orca first, while the program still runs (Orca gets its key events through the program),
    # then the program, then the buses and X.
    [ -n "${ORCA_PID:-}" ] && stop_pid "$ORCA_PID" orca poke
    [ -n "${PROG_PID:-}" ] && stop_pid "$PROG_PID" program
    for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do stop_pid "${PIDS[i]}" "pid ${PIDS[i]}"; done
    # What our children started in turn (the accessibility bus's dbus-daemon,
    # at-spi2-registryd) is still in this session: stop it by pid.
    for i in $(seq 30); do [ -z "$(session_procs)" ] && break; sleep 0.1; done
    session_procs | while read -r pid name; do
        log "leftover $pid $name: SIGTERM"
        kill -TERM "$pid" 2>/dev/null
    done
    for i in $(seq 50); do [ -z "$(session_procs)" ] && break; sleep 0.1; done
    session_procs | while read -r pid name; do log "leftover $pid $name: SIGKILL"; kill -KILL "$pid" 2>/dev/null; done
    for i in $(seq 20); do [ -z "$(session_procs)" ] && break; sleep 0.1; done
    wait 2>/dev/null
    rm -f "$WORK/prog.fifo"
    # Final check: everything in this session except this script itself and the ps (an exited
    # grandchild may stay a zombie for a moment until PID 1 reaps it: wait for that too).
    for i in $(seq 50); do
        ps -o pid=,stat=,args= -s $$ > "$WORK/.ps"
        awk -v me=$$ '$1 != me && $3 != "ps"' "$WORK/.ps" > "$WORK/still_running.txt"
        [ -s "$WORK/still_running.txt" ] || break
        sleep 0.1
    done
    rm -f "$WORK/.ps"
    log "still running in this session after stop: $(wc -l < "$WORK/still_running.txt")"
}
trap 'cleanup; exit 130' INT TERM

if pgrep -u "$(id -u)" -x orca > /dev/null; then
    echo "another Orca of this user is running (pid $(pgrep -u "$(id -u)" -x orca | tr '\n' ' ')): Orca would refuse to start" >&2
    exit 1
fi
T0=$(date +%s.%N)
# 1. X server on a free display number.
for n in $(seq 90 140); do [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || break; done
export DISPLAY=:$n
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -noreset -nolisten tcp > "$WORK/xvfb.log" 2>&1 &
PIDS+=($!)
for _ in $(seq 100); do [ -e /tmp/.X11-unix/X$n ] && break; sleep 0.1; done
[ -e /tmp/.X11-unix/X$n ] || { echo "Xvfb did not start" >&2; cleanup; exit 1; }
log "Xvfb $DISPLAY pid ${PIDS[-1]}"

# 2. A session bus of our own (not forked, so its pid is ours to stop).
dbus-daemon --session --nofork --nopidfile --address="unix:path=$WORK/session_bus" > "$WORK/dbus.log" 2>&1 &
PIDS+=($!)
export DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/session_bus"
for _ in $(seq 100); do [ -S "$WORK/session_bus" ] && break; sleep 0.1; done
log "session bus pid ${PIDS[-1]}"

# 3. The accessibility bus.
export XDG_RUNTIME_DIR="$WORK/runtime"; mkdir -p -m 700 "$XDG_RUNTIME_DIR"
/usr/libexec/at-spi-bus-launcher --launch-immediately > "$WORK/atspi.log" 2>&1 &
PIDS+=($!)
for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress > /dev/null 2>&1 && break
    sleep 0.1
done
log "at-spi bus launcher pid ${PIDS[-1]}: $(dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress 2>&1 | tail -1)"

# 4. Orca, with private settings: speech output is only logged (no speech-dispatcher is started),
#    braille off, debug file on.
OHOME="$WORK/orca-home"; mkdir -p "$OHOME/.config" "$OHOME/.local/share/orca"
cat > "$OHOME/.local/share/orca/orca-customizations.py" <<'EOF'
import orca.settings, orca.debug
# The debug file is block-buffered: make it line-buffered so the log can be followed live.
if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
orca.settings.speechServerFactory = None      # no speech server: SPEECH OUTPUT is still logged
orca.settings.speechFactoryModules = []
orca.settings.enableBraille = False
orca.settings.enableSound = False
EOF
ORCA_T0=$(date +%s.%N)
HOME="$OHOME" XDG_CONFIG_HOME="$OHOME/.config" XDG_DATA_HOME="$OHOME/.local/share" \
    orca --debug-file="$WORK/orca-debug.log" > "$WORK/orca.out" 2>&1 &
PIDS+=($!)
ORCA_PID=$!
ready=0
for _ in $(seq $((STARTWAIT * 10))); do
    if grep -q "SPEECH OUTPUT" "$WORK/orca-debug.log" 2>/dev/null; then ready=1; break; fi
    kill -0 $ORCA_PID 2>/dev/null || break
    sleep 0.1
done
ORCA_READY=$(awk -v a="$(date +%s.%N)" -v b="$ORCA_T0" 'BEGIN{printf "%.1f", a-b}')
if [ $ready != 1 ]; then
    echo "Orca did not become ready ($(tail -3 "$WORK/orca.out"))" >&2; cleanup; exit 1
fi
log "orca pid $ORCA_PID (uid $(id -u)) first speech after ${ORCA_READY}s"

# 5. The program, with a home of its own, accessibility forced on.
PHOME="$WORK/prog-home"; mkdir -p "$PHOME/.config" "$PHOME/.local/share"
mkfifo "$WORK/prog.fifo"
before=$(grep -c "SPEECH OUTPUT" "$WORK/orca-debug.log")
while IFS= read -r line; do printf '%s PROGRAM: %s\n' "$(now)" "$line"; done < "$WORK/prog.fifo" > "$WORK/program.log" &
HOME="$PHOME" XDG_CONFIG_HOME="$PHOME/.config" XDG_DATA_HOME="$PHOME/.local/share" \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 \
    "$@" > "$WORK/prog.fifo" 2>&1 &
PROG_PID=$!
log "program pid $PROG_PID: $*"
WID=""
for _ in $(seq $((STARTWAIT * 10))); do
    WID=$(xdotool search --onlyvisible --pid $PROG_PID 2>/dev/null | head -1)
    [ -n "$WID" ] && break
    kill -0 $PROG_PID 2>/dev/null || break
    sleep 0.1
done
[ -n "$WID" ] || { echo "no window from the program" >&2; cleanup; exit 1; }
# No window manager: give the window the X input focus ourselves and put the pointer on it.
if [ $NOFOCUS = 0 ]; then
    xdotool windowfocus --sync "$WID" 2>>"$WORK/harness.log"
    xdotool mousemove --window "$WID" 20 20 2>>"$WORK/harness.log"
    log "window $WID focused"
else
    log "window $WID (focus left to the program; X focus is $(xdotool getwindowfocus 2>/dev/null))"
fi
# Wait until Orca has presented the window (a new SPEECH OUTPUT line), then a little more.
for _ in $(seq $((STARTWAIT * 10))); do
    [ "$(grep -c "SPEECH OUTPUT" "$WORK/orca-debug.log")" -gt "$before" ] && break
    sleep 0.1
done
sleep 1
log "window presented; running key script"

# 6. The key script.
while IFS= read -r line || [ -n "$line" ]; do
    line=${line%$'\r'}
    case $line in ''|'#'*) continue ;; esac
    cmd=${line%% *}; arg=""; [ "$cmd" != "$line" ] && arg=${line#* }
    case $cmd in
        sleep) sleep "$arg" ;;
        mark) printf '%s MARK: %s\n' "$(now)" "$arg" >> "$WORK/keys.log" ;;
        learn) printf '%s KEYS: learner listening (%s)\n' "$(now)" "$arg" >> "$WORK/keys.log"
               python3 "$(dirname "$(readlink -f "$0")")/orca/learner.py" "$WORK/orca-debug.log" "${arg%% *}" \
                   "${arg#* }" "$WORK/keys.log" || printf '%s MARK: learner gave up after %s s\n' "$(now)" "${arg%% *}" >> "$WORK/keys.log" ;;
        type) printf '%s KEYS: type %s\n' "$(now)" "$arg" >> "$WORK/keys.log"
              xdotool type --delay 80 -- "$arg" ;;
        key)  printf '%s KEYS: key %s\n' "$(now)" "$arg" >> "$WORK/keys.log"
              # shellcheck disable=SC2086
              xdotool key --delay 80 $arg ;;
        *)    printf '%s KEYS: %s\n' "$(now)" "$line" >> "$WORK/keys.log"
              # shellcheck disable=SC2086
              xdotool $line ;;
    esac
done < "$KEYSCRIPT"
sleep "$TAIL"

cleanup
T1=$(date +%s.%N)

# 7. The merged transcript.
{
    cat "$WORK/keys.log"
    python3 - "$WORK/orca-debug.log" <<'PY'
import re, sys
# "HH:MM:SS.ffffff - SPEECH OUTPUT: 'text'" then an optional " voice=NAME" and the voice settings.
pat = re.compile(r"^(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '(.*?)'( voice=\w+)?\s*(\{.*\}|ACSS.*)?$")
for line in open(sys.argv[1], encoding="utf-8", errors="replace"):
    m = pat.match(line.rstrip("\n"))
    if m:
        print("%s SPEECH OUTPUT: '%s'%s" % (m.group(1), m.group(2), m.group(3) or ""))
PY
    [ $QUIET = 1 ] || cat "$WORK/program.log"
} | sort -s -k1,1 > "$WORK/transcript.txt"
cat "$WORK/transcript.txt"
echo "---"
echo "work folder: $WORK (orca-debug.log, program.log, harness.log)"
echo "orca ready after ${ORCA_READY}s; whole run $(awk -v a="$T1" -v b="$T0" 'BEGIN{printf "%.1f", a-b}')s; uid $(id -u)"
echo "processes left in the run's session: $(wc -l < "$WORK/still_running.txt")"
[ -s "$WORK/still_running.txt" ] && exit 1
exit 0
