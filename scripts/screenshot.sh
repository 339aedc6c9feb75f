#!/usr/bin/env bash
# Photographs the real application window under Xvfb while audio flows through
# it: a private jackd on its dummy driver, metronome clicks into the app's
# inputs, so the panel's cables and bars show measured levels.
#   scripts/screenshot.sh OUT.png [ID=VALUE...]
set -euo pipefail
cd "$(dirname "$0")/.."

out="$(realpath -m "$1")"; shift
app="$(pwd)/build/Zerizazu_artefacts/Release/Standalone/ZOZERAZ Zerizazu"
state="$(pwd)/tests/e2e/juce_state.py"
work="$(mktemp -d)"
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; rm -rf "$work"' EXIT

# A fixed name: JACK takes over a name left registered by a hard kill, and refuses new
# names once a handful are left.
export JACK_DEFAULT_SERVER="zerizazu-shot" JACK_NO_START_SERVER=1
jackd --no-realtime -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 512 >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do jack_lsp >/dev/null 2>&1 && break; sleep 0.1; done

export HOME="$work"
mkdir -p "$HOME/.config"
python3 "$state" write "$HOME/.config/ZOZERAZ Zerizazu.settings" --unmuted --audio-setup \
    '<DEVICESETUP deviceType="JACK" audioInputDeviceName="system" audioOutputDeviceName="system" audioDeviceRate="48000" audioDeviceBufferSize="512" audioDeviceInChans="11" audioDeviceOutChans="11"/>' "$@"

display=":$(( 90 + RANDOM % 400 ))"
Xvfb "$display" -screen 0 1400x1000x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY="$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

"$app" >/dev/null 2>&1 &
pids+=($!)
window=""
for _ in $(seq 100); do
    window="$(xdotool search --name '^ZOZERAZ Zerizazu$' 2>/dev/null | head -n 1 || true)"
    [ -n "$window" ] && jack_lsp | grep -q '^ZOZERAZ Zerizazu:in_2' && break
    sleep 0.2
done

jack_metro -n metro -b 240 -f 220 -D 60 -A 0.6 >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do jack_lsp | grep -q '^metro:' && break; sleep 0.1; done
click="$(jack_lsp | grep '^metro:' | head -n 1)"
jack_connect "$click" "ZOZERAZ Zerizazu:in_1"
jack_connect "$click" "ZOZERAZ Zerizazu:in_2"
sleep 3

eval "$(xdotool getwindowgeometry --shell "$window")"
xwd -root -silent | convert xwd:- -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out"
echo "wrote $out"
