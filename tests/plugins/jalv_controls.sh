#!/usr/bin/env bash
# Runs the built LV2 in jalv under a private JACK server with the dummy driver, asks
# jalv for its controls and JACK for its ports, and checks both lists.
set -euo pipefail

bundle="$1"
uri="$2"
source "$(dirname "$0")/../support/session.sh"

export LV2_PATH="$(dirname "$bundle")"
no_display
start_jackd 48000 256

# Every parameter as a property named after its ID, then the two audio ports each way.
ids=(timeA timeB feedback cutoff fold space motion mix rate output series bypass)
ports=(audio_in_1 audio_in_2 audio_out_1 audio_out_2)
log="$SESSION_DIR/jalv.log"
listed="$SESSION_DIR/ports"
: >"$listed"

missing_controls() {
    local id
    for id in "${ids[@]}"; do grep -Eq "^(> )?zerizazu_${id} = " "$log" || echo "jalv lists no control for ${id}"; done
}
missing_ports() {
    jack_lsp zerizazu >"$listed" 2>/dev/null || true
    local port
    for port in "${ports[@]}"; do grep -qx "zerizazu:${port}" "$listed" || echo "JACK lists no port ${port}"; done
}
none_missing() { [ -z "$("$@")" ]; }

# jalv reads console commands from its input: a pipe that this script holds open. Its
# answers are read while it runs, so they must not wait in a buffer.
mkfifo "$SESSION_DIR/jalv.in"
exec {to_jalv}<>"$SESSION_DIR/jalv.in"
spawn stdbuf -oL jalv -x -n zerizazu "$uri" <&"$to_jalv" >"$log" 2>&1
jalv_pid=$!

# jalv shows a property's value only once the plug-in has sent one, so the list is asked
# for again until it is complete.
ask_controls() { echo controls >&"$to_jalv"; wait_for -q 1 "" none_missing missing_controls; }
wait_for -p "$jalv_pid" 60 "JACK ports of jalv" none_missing missing_ports || true
wait_for -p "$jalv_pid" 60 "complete list of controls from jalv" ask_controls || true

cat "$log" "$listed"
problems="$(missing_controls; missing_ports)"
[ -z "$problems" ] || { echo "$problems"; exit 1; }
