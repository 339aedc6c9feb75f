# A run of a shell test with everything of its own: a temporary folder, an X server, a
# JACK server, and the background programs it starts. Everything ends with the run, also
# when the run itself is killed. Readiness is polled with a deadline, never slept for.
#
#   source tests/support/session.sh     (after set -euo pipefail; it owns the EXIT trap)
#   SESSION_DIR                          a temporary folder, removed at the end
#   spawn CMD...                         runs CMD in the background until the run ends, with the
#                                        caller's input and output; $! is its PID
#   session_running PID, session_stopped PID
#                                        whether a program started here still runs
#   wait_for [-q] [-p PID] SECONDS WHAT CMD...
#                                        polls CMD until it succeeds; fails after SECONDS, or
#                                        as soon as PID has ended; -q: no message on failure
#   start_xvfb                           an X server on a display it chose itself, with the atoms a
#                                        desktop's window manager makes; exports DISPLAY, sets
#                                        session_xvfb_pid
#   no_display                           a display name that no X server answers to
#   start_jackd RATE PERIOD              a JACK server (dummy driver) under a name no other run
#                                        uses; exports JACK_DEFAULT_SERVER and JACK_NO_START_SERVER,
#                                        sets session_jackd_pid
#   close_window WINDOW                  asks an X window to close as a window manager does when
#                                        its close button is pressed (WM_DELETE_WINDOW)
#   close_app PID WINDOW SECONDS         closes the window of the program started here as PID, and
#                                        waits up to SECONDS for the program to end

SESSION_DIR="$(mktemp -d)"
session_pids=()
session_support="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# JACK registers every server's name in one machine-wide table of 8 entries, keeps a name
# there after a hard kill, and frees such a stale entry only for a server of the same name.
# So the names come from a small fixed pool: however runs end, they never take more than
# these entries. A lock held by the server itself keeps one name to one run.
session_jack_names=(zerizazu-1 zerizazu-2 zerizazu-3 zerizazu-4)
# Not $TMPDIR: every run on the machine must see the same locks.
session_lock_dir="/tmp"

session_now_us() { local t="$EPOCHREALTIME"; echo "${t/[.,]/}"; }

# True while PID is a live child of this shell: a PID that has ended may already belong to
# someone else, so it is never signalled.
session_running() {
    local stat
    read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
    stat="${stat##*) }"
    set -- $stat
    [ "$1" != Z ] && [ "$2" = "$$" ]
}

spawn() {
    # The parent-death signal ends the program with this shell, even when the shell is
    # killed with SIGKILL and its own cleanup never runs. The input is passed on
    # explicitly: bash gives a background command without one /dev/null instead.
    setpriv --pdeathsig KILL -- "$@" <&0 &
    session_pids+=("$!")
}

wait_for() {
    local quiet="" pid=""
    while :; do
        case "$1" in
            -q) quiet=1; shift ;;
            -p) pid="$2"; shift 2 ;;
            *) break ;;
        esac
    done
    local seconds="$1" what="$2"; shift 2
    local deadline=$(( $(session_now_us) + seconds * 1000000 ))
    until "$@"; do
        if [ -n "$pid" ] && ! session_running "$pid"; then
            [ -n "$quiet" ] || echo "process $pid ended while waiting for $what" >&2
            return 1
        fi
        if [ "$(session_now_us)" -ge "$deadline" ]; then
            [ -n "$quiet" ] || echo "no $what after ${seconds} s" >&2
            return 1
        fi
        sleep 0.1
    done
}

session_stopped() { ! session_running "$1"; }

session_stop() {
    session_running "$1" || return 0
    kill -TERM "$1" 2>/dev/null
    wait_for -q 10 "" session_stopped "$1" || kill -KILL "$1" 2>/dev/null
    wait "$1" 2>/dev/null || true
}

session_end() {
    local status=$?
    trap - EXIT INT TERM HUP
    # One at a time, the last started first: a JACK client stopped together with its
    # server waits seconds for the vanished server before it exits.
    local i
    for (( i = ${#session_pids[@]} - 1; i >= 0; i-- )); do session_stop "${session_pids[i]}"; done
    rm -rf "$SESSION_DIR"
    exit "$status"
}
trap session_end EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# True when PID listens on a Unix socket whose path ends with SUFFIX: the server that
# answers there is that process, not another run's.
session_listens() {
    local pid="$1" suffix="$2" inode fds
    fds="$(ls -l "/proc/$pid/fd" 2>/dev/null)" || return 1
    for inode in $(awk -v s="$suffix" '$4 == "00010000" && substr($NF, length($NF) - length(s) + 1) == s { print $7 }' /proc/net/unix); do
        [[ "$fds" == *"socket:[$inode]"* ]] && return 0
    done
    return 1
}

session_display_written() { grep -Eq '^[0-9]+$' "$1"; }

start_xvfb() {
    command -v Xvfb >/dev/null || { echo "Xvfb is missing: run scripts/setup.sh" >&2; return 1; }
    local file="$SESSION_DIR/xvfb.display" log="$SESSION_DIR/xvfb.log" fd pid display
    : >"$file"
    # -displayfd: the server takes the first display no other server holds and writes its
    # number once it accepts connections.
    exec {fd}>"$file"
    # -noreset: the server keeps the atoms made below once their client has gone.
    spawn Xvfb -displayfd "$fd" -screen 0 1400x1000x24 -nolisten tcp -noreset >"$log" 2>&1
    pid=$!
    exec {fd}>&-
    if ! wait_for -p "$pid" 30 "display number from Xvfb" session_display_written "$file"; then
        echo "Xvfb did not start:" >&2; cat "$log" >&2; return 1
    fi
    display="$(cat "$file")"
    if ! session_listens "$pid" "/.X11-unix/X$display"; then
        echo "display :$display does not belong to the Xvfb started here (pid $pid)" >&2; return 1
    fi
    export DISPLAY=":$display"
    session_xvfb_pid="$pid"
    python3 "$session_support/window_manager.py" atoms
}

# No window manager runs here, and none is needed: the message is what a window manager
# sends, and the program closes the window its own way, with nothing to aim at.
close_window() { python3 "$session_support/window_manager.py" close "$1"; }

# The message goes again every 5 s while the program runs, as a user presses the button
# again: JUCE reads X events when its connection turns readable, and a sanitized app on a
# busy machine paints nearly all the time, reading along what comes meanwhile and leaving
# it queued until the next event wakes it.
close_app() {
    local pid="$1" window="$2" deadline=$(( $(session_now_us) + $3 * 1000000 ))
    close_window "$window" || return 1
    until wait_for -q 5 "" session_stopped "$pid"; do
        [ "$(session_now_us)" -lt "$deadline" ] || return 1
        close_window "$window" 2>/dev/null || true
    done
}

# For a program that needs no display but runs JUCE's GUI code (a plug-in): given no
# display, JUCE connects to ":0.0", which may be another run's X server.
no_display() { export DISPLAY=":none"; }

session_jack_ready() {
    session_listens "$2" "/jack_${1}_$(id -u)_0" && JACK_DEFAULT_SERVER="$1" jack_lsp >/dev/null 2>&1
}

# One attempt under NAME: 2 at once when another run holds the name's lock; 1 as soon as
# jackd ends (JACK refuses a name that a live server outside our locks holds, and any new
# name once its table is full) or the deadline passes.
session_try_jackd() {
    local name="$1" rate="$2" period="$3" seconds="$4" fd pid
    exec {fd}>>"$session_lock_dir/$name-$(id -u).jack-lock" || return 1
    if ! flock -n "$fd"; then exec {fd}>&-; return 2; fi
    # jackd inherits the lock and is its only holder once this shell lets go of it:
    # the name stays locked exactly as long as the server lives. A client that opens
    # waits for the server to tell every other client, and a client late by twice the
    # timeout loses its ports: on a loaded machine the default 500 ms is not enough.
    # Synchronous (-S): each cycle ends only once every client has run it. Otherwise a
    # client that a busy machine holds up misses cycles that the others run, and what
    # one client sends reaches the next some periods early or late.
    spawn jackd --no-realtime -S -t 5000 -n "$name" -d dummy -r "$rate" -p "$period" >"$SESSION_DIR/jackd-$name.log" 2>&1
    pid=$!
    exec {fd}>&-
    if wait_for -q -p "$pid" "$seconds" "" session_jack_ready "$name" "$pid"; then
        session_jackd_pid="$pid"
        return 0
    fi
    session_stop "$pid"
    session_jack_log="$SESSION_DIR/jackd-$name.log"
    return 1
}

start_jackd() {
    local rate="$1" period="$2" name left busy deadline status
    command -v jackd >/dev/null || { echo "jackd is missing: run scripts/setup.sh" >&2; return 1; }
    export JACK_NO_START_SERVER=1 JACK_NO_AUDIO_RESERVATION=1
    session_jack_log=""
    deadline=$(( $(session_now_us) + 60 * 1000000 ))
    while :; do
        busy=""
        for name in "${session_jack_names[@]}"; do
            left=$(( (deadline - $(session_now_us)) / 1000000 ))
            [ "$left" -gt 0 ] || break 2
            session_try_jackd "$name" "$rate" "$period" "$left" && status=0 || status=$?
            case "$status" in
                0) export JACK_DEFAULT_SERVER="$name"; return 0 ;;
                2) busy=1 ;;
            esac
        done
        # Waiting helps only when other runs hold names: they end soon.
        [ -n "$busy" ] || break
        sleep 0.2
    done
    echo "no JACK server of our own could start under any of ${session_jack_names[*]}" >&2
    [ -z "$session_jack_log" ] || { echo "the last jackd said:" >&2; cat "$session_jack_log" >&2; }
    return 1
}
