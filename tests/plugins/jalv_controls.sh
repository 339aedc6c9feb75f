#!/usr/bin/env bash
# Runs the built LV2 in jalv under a private JACK server with the dummy driver, asks
# jalv for its controls and JACK for its ports, and checks both lists.
set -euo pipefail

bundle="$1"
uri="$2"
work="$(mktemp -d)"
trap 'kill "${jack_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

export LV2_PATH="$(dirname "$bundle")"
# A fixed name, as in tests/e2e/jack_app.sh: JACK takes over a name left by a hard kill.
export JACK_DEFAULT_SERVER="zerizazu-plugins"
export JACK_NO_AUDIO_RESERVATION=1 JACK_NO_START_SERVER=1

jackd --no-realtime -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 256 >"$work/jack.log" 2>&1 &
jack_pid=$!
for _ in $(seq 50); do jack_lsp >/dev/null 2>&1 && break; sleep 0.2; done

# jalv reads console commands from its input; the pause lets it register its ports first.
{ sleep 2; jack_lsp zerizazu >"$work/ports"; echo controls; sleep 1; } \
    | timeout 30 jalv -x -n zerizazu "$uri" >"$work/jalv.log" 2>&1 || true

cat "$work/jalv.log" "$work/ports"

# Every parameter as a property named after its ID (jalv shows a property's value only
# once the plug-in has sent one), then the two audio ports each way.
for id in timeA timeB feedback cutoff fold space motion mix rate output series bypass; do
    grep -Eq "^(> )?zerizazu_${id} = " "$work/jalv.log" || { echo "jalv lists no control for ${id}"; exit 1; }
done

for port in audio_in_1 audio_in_2 audio_out_1 audio_out_2; do
    grep -qx "zerizazu:${port}" "$work/ports" || { echo "JACK lists no port ${port}"; exit 1; }
done
