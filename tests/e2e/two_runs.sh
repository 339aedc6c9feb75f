#!/usr/bin/env bash
# Two runs of the shell tests at once each get an X display and a JACK server of their
# own; a run killed with SIGKILL takes its servers with it, and the next run still gets
# both. (The application's path, passed to every script here, is not needed.)
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/session.sh"

# A run that reports its servers, then holds them until it is ended.
cat >"$SESSION_DIR/run.sh" <<'EOF'
set -euo pipefail
source "$1"
start_xvfb
start_jackd 48000 512 || { echo nojack >"$2"; exit 1; }
echo "$DISPLAY $JACK_DEFAULT_SERVER $session_xvfb_pid $session_jackd_pid" >"$2.part"
mv "$2.part" "$2"
spawn sleep infinity
wait
EOF

# Each run's folder inside this one: the killed run cannot remove its own.
start_run() {
    spawn env TMPDIR="$SESSION_DIR" bash "$SESSION_DIR/run.sh" "$here/../support/session.sh" "$SESSION_DIR/$1" >"$SESSION_DIR/$1.log" 2>&1
}
reported() { [ -s "$SESSION_DIR/$1" ]; }
await_run() {
    wait_for -p "$2" 60 "servers of run $1" reported "$1" || { cat "$SESSION_DIR/$1.log"; exit 1; }
    if [ "$(cat "$SESSION_DIR/$1")" = nojack ]; then
        echo "SKIP: jackd cannot run on this machine"; cat "$SESSION_DIR/$1.log"; exit 77
    fi
}
# A process gone, or a zombie that nothing waits for any more.
gone() {
    local pid stat
    for pid in "$@"; do
        read -r stat 2>/dev/null <"/proc/$pid/stat" || continue
        stat="${stat##*) }"
        [ "${stat%% *}" = Z ] || return 1
    done
}

start_run a; a_pid=$!
start_run b; b_pid=$!
await_run a "$a_pid"
await_run b "$b_pid"
read -r display_a name_a xvfb_a jackd_a <"$SESSION_DIR/a"
read -r display_b name_b xvfb_b jackd_b <"$SESSION_DIR/b"
echo "run a: display $display_a, JACK server $name_a; run b: display $display_b, JACK server $name_b"
[ "$display_a" != "$display_b" ] || { echo "both runs got display $display_a"; exit 1; }
[ "$name_a" != "$name_b" ] || { echo "both runs got JACK server $name_a"; exit 1; }
for run in "$display_a $xvfb_a $name_a $jackd_a" "$display_b $xvfb_b $name_b $jackd_b"; do
    set -- $run
    session_listens "$2" "/.X11-unix/X${1#:}" || { echo "display $1 is not served by its run's Xvfb"; exit 1; }
    session_listens "$4" "/jack_${3}_$(id -u)_0" || { echo "JACK server $3 is not its run's jackd"; exit 1; }
done

kill -KILL "$a_pid"
wait "$a_pid" 2>/dev/null || true
wait_for 30 "end of the servers of the killed run" gone "$xvfb_a" "$jackd_a"

start_run c; c_pid=$!
await_run c "$c_pid"
read -r display_c name_c _ _ <"$SESSION_DIR/c"
echo "after run a was killed, run c: display $display_c, JACK server $name_c"
[ "$name_c" != "$name_b" ] && [ "$display_c" != "$display_b" ] || { echo "run c shares a server with run b"; exit 1; }
