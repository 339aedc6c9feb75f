#!/usr/bin/env bash
# Runs the built application as a JACK client: a private jackd with the dummy
# driver (48 kHz, 512 frames), the app under Xvfb with a settings file that
# selects JACK and unmutes the input. Checks its ports, sends jack_metro clicks
# through it, records its output with jack_rec and finds the dry click and the
# echoes at the default Delay A and Delay B times. Prints the JACK DSP load
# that jack_cpu_load reports while the app runs.
set -euo pipefail

app="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/session.sh"

rate=48000
period=512
client="ZOZERAZ Zerizazu"

for tool in jackd jack_lsp jack_connect jack_metro jack_rec jack_cpu_load Xvfb; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/setup.sh"; exit 1; }
done

# A server of our own, never one that a client would start by itself.
start_jackd "$rate" "$period" || { echo "SKIP: jackd cannot run on this machine"; exit 77; }
echo "JACK server $JACK_DEFAULT_SERVER"

export HOME="$SESSION_DIR"
mkdir -p "$HOME/.config"
device="<DEVICESETUP deviceType=\"JACK\" audioInputDeviceName=\"system\" audioOutputDeviceName=\"system\""
device+=" audioDeviceRate=\"$rate\" audioDeviceBufferSize=\"$period\" audioDeviceInChans=\"11\" audioDeviceOutChans=\"11\"/>"
python3 "$here/juce_state.py" write "$HOME/.config/$client.settings" --unmuted --audio-setup "$device"

start_xvfb

spawn "$app" >"$SESSION_DIR/app.log" 2>&1
app_pid=$!

ports() { jack_lsp -p 2>/dev/null | awk -v c="$client:" -v d="$1" 'index($0, c) == 1 { port = $0; next } port != "" && /properties:/ { if (index($0, d)) n++; port = "" } END { print n + 0 }'; }
registered() { [ "$(ports output)" -ge 2 ]; }
wait_for -p "$app_pid" 60 "output ports of '$client'" registered || true
inputs="$(ports input)"; outputs="$(ports output)"
echo "JACK ports of '$client': $inputs inputs, $outputs outputs"
if [ "$inputs" != 2 ] || [ "$outputs" != 2 ]; then
    jack_lsp; cat "$SESSION_DIR/app.log"; echo "expected 2 inputs and 2 outputs"; exit 1
fi

spawn jack_cpu_load >"$SESSION_DIR/load.txt" 2>&1
load_pid=$!

# One 10 ms click every two seconds into the app, and 4 s of its output recorded: at
# least one whole click with both its echoes, wherever the recording starts.
spawn jack_metro -n metro -b 30 -f 1000 -D 10 -A 0.5 >/dev/null 2>&1
click=""
metro_port() { click="$(jack_lsp | grep '^metro:' | head -n 1)" && [ -n "$click" ]; }
wait_for -p "$!" 30 "port of jack_metro" metro_port

# jack_connect makes the connection, then waits for the server's word that it was made;
# on a busy machine that word can fail to arrive, and jack_connect then waits forever.
# So each attempt has a time limit, and the connection itself is what is checked.
connected() {
    jack_lsp -c "$2" 2>/dev/null | grep -Fqx "   $1" && return 0
    timeout 5 jack_connect "$1" "$2" >/dev/null 2>&1 || true
    return 1
}
wait_for 60 "connection from $click to $client:in_1" connected "$click" "$client:in_1"
wait_for 60 "connection from $click to $client:in_2" connected "$click" "$client:in_2"

# jack_rec's process callback drops the frames that its ring buffer has no room for,
# and its disk thread, which empties it, may wait long on a busy machine: a buffer
# that holds the whole recording never drops one.
spawn jack_rec -f "$SESSION_DIR/out.wav" -d 4 -b 32 -B 262144 "$client:out_1" "$client:out_2" >"$SESSION_DIR/rec.log" 2>&1
rec_pid=$!
recording() { jack_lsp -c "$client:out_1" | grep -q jackrec && jack_lsp -c "$client:out_2" | grep -q jackrec; }
wait_for -p "$rec_pid" 30 "jack_rec's connections" recording
wait "$rec_pid"
if grep -q overrun "$SESSION_DIR/rec.log"; then cat "$SESSION_DIR/rec.log"; echo "jack_rec lost frames"; exit 1; fi

kill -INT "$load_pid"; wait "$load_pid" 2>/dev/null || true
load="$(awk '/DSP load/ { sum += $NF; n++ } END { if (n) printf "%.1f %% (mean of %d readings, max %.1f %%)", sum / n, n, max; }
             /DSP load/ { if ($NF > max) max = $NF }' "$SESSION_DIR/load.txt")"
echo "JACK DSP load while the app runs: $load"

session_running "$app_pid" || { echo "the application quit"; cat "$SESSION_DIR/app.log"; exit 1; }

# The echoes of the default settings: Delay A at 340 ms and Delay B at 510 ms after the dry click.
python3 - "$SESSION_DIR/out.wav" "$rate" "$period" <<'EOF'
import struct, sys, wave

path, rate, block = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
with wave.open(path) as w:
    width, channels, frames = w.getsampwidth(), w.getnchannels(), w.readframes(w.getnframes())
assert width == 4 and channels == 2, (width, channels)
ints = struct.unpack(f"<{len(frames) // 4}i", frames)
level = [max(abs(ints[i]), abs(ints[i + 1])) / 2**31 for i in range(0, len(ints), 2)]

peak = max(level)
assert peak > 0.01, f"the recording is silent (peak {peak})"

# Within two periods: an echo may start up to a period early (delays change within a
# block), and a slow app (one built with sanitizers) can lose one cycle between the
# click and its echo, which moves the echo a period early in the recording.
slack = 2 * block
delays = (("Delay A", 340), ("Delay B", 510))
before = slack + 4 * block                      # quiet room checked before an echo
after = rate * max(ms for _, ms in delays) // 1000 + slack + rate // 100

# The first click that starts inside the recording, with room before it and its echoes
# after it: the recording may begin in the middle of a click or of its echoes.
threshold = 0.25 * peak
dry = next((i for i in range(before, len(level) - after)
            if level[i] > threshold and max(level[i - before:i]) <= threshold), None)
assert dry is not None, f"no whole click with room for its echoes in {len(level) / rate:.2f} s (peak {peak:.3f})"
print(f"dry click at {dry / rate:.3f} s, peak {peak:.3f}")

def loudest(start, end):
    return max(level[start:end])

for name, ms in delays:
    expected = dry + rate * ms // 1000
    echo = loudest(expected - slack, expected + slack + rate // 100)
    quiet = loudest(expected - before, expected - slack)
    onset = next(i for i in range(expected - slack, expected + slack + rate // 100) if level[i] > 0.5 * echo)
    print(f"{name}: echo {echo:.4f} starting {(onset - dry) * 1000 / rate:.1f} ms after the dry click; just before it {quiet:.4f}")
    assert echo > 4 * quiet and abs(onset - expected) <= slack, f"no echo at {ms} ms (within {slack} samples)"
print("dry click and both echoes where the default delays put them")
EOF

# The app quits as from its window's close button, and leaves JACK as a client should.
window="$(xdotool search --onlyvisible --name "^$client\$" 2>/dev/null | head -n 1)"
[ -n "$window" ] || { echo "no window titled '$client'"; exit 1; }
close_app "$app_pid" "$window" 40 || { echo "the application did not close"; cat "$SESSION_DIR/app.log"; exit 1; }
wait "$app_pid" && status=0 || status=$?
[ "$status" -eq 0 ] || { echo "the application exited with status $status"; cat "$SESSION_DIR/app.log"; exit 1; }
echo "closed from its window"
