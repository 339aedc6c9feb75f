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
source tests/support/session.sh

start_jackd 48000 512

export HOME="$SESSION_DIR"
mkdir -p "$HOME/.config"
python3 "$state" write "$HOME/.config/ZOZERAZ Zerizazu.settings" --unmuted --audio-setup \
    '<DEVICESETUP deviceType="JACK" audioInputDeviceName="system" audioOutputDeviceName="system" audioDeviceRate="48000" audioDeviceBufferSize="512" audioDeviceInChans="11" audioDeviceOutChans="11"/>' "$@"

start_xvfb

spawn "$app" >"$SESSION_DIR/app.log" 2>&1
app_pid=$!
window=""
ready() {
    window="$(xdotool search --onlyvisible --name '^ZOZERAZ Zerizazu$' 2>/dev/null | head -n 1)" && [ -n "$window" ] &&
        jack_lsp | grep -q '^ZOZERAZ Zerizazu:in_2'
}
wait_for -p "$app_pid" 60 "window and JACK ports of the app" ready || { cat "$SESSION_DIR/app.log"; exit 1; }

spawn jack_metro -n metro -b 240 -f 220 -D 60 -A 0.6 >/dev/null 2>&1
click=""
metro_port() { click="$(jack_lsp | grep '^metro:' | head -n 1)" && [ -n "$click" ]; }
wait_for -p "$!" 30 "port of jack_metro" metro_port
jack_connect "$click" "ZOZERAZ Zerizazu:in_1"
jack_connect "$click" "ZOZERAZ Zerizazu:in_2"
# A few clicks' worth of audio, so that the meters and cables have levels to show.
sleep 3

eval "$(xdotool getwindowgeometry --shell "$window")"
xwd -root -silent | convert xwd:- -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out"
echo "wrote $out"
