#!/usr/bin/env bash
# The real application's cost with its window showing and no audio: the share of one
# core that the app and the X server take over 20 s, under a private Xvfb, printed next
# to the engine's cost for 48 kHz stereo audio measured in the same run.
#   scripts/measure-cpu.sh [APP] [ENGINE_BENCH]
# Both default to this build folder's; give other builds' to compare them in one sitting.
set -euo pipefail
cd "$(dirname "$0")/.."

app="$(realpath "${1:-build/Zerizazu_artefacts/Release/Standalone/ZOZERAZ Zerizazu}")"
bench="$(realpath "${2:-build/bench/zerizazu_engine_bench}")"
seconds=20
source tests/support/session.sh

# A fresh settings folder: no audio device is chosen, so no audio runs.
export HOME="$SESSION_DIR"
mkdir -p "$HOME/.config"
start_xvfb

spawn "$app" >"$SESSION_DIR/app.log" 2>&1
app_pid=$!
shown() { xdotool search --onlyvisible --name '^ZOZERAZ Zerizazu$' >/dev/null 2>&1; }
wait_for -p "$app_pid" 60 "window of the app" shown || { cat "$SESSION_DIR/app.log"; exit 1; }

# Busy clock ticks (user + system) of a process, from /proc.
ticks() { local stat; read -r stat <"/proc/$1/stat"; stat="${stat##*) }"; set -- $stat; echo $(( ${12} + ${13} )); }
hz="$(getconf CLK_TCK)"

app_before="$(ticks "$app_pid")"; x_before="$(ticks "$session_xvfb_pid")"
start="$(session_now_us)"
sleep "$seconds"
app_after="$(ticks "$app_pid")"; x_after="$(ticks "$session_xvfb_pid")"
elapsed_us=$(( $(session_now_us) - start ))

share() { python3 -c "print(f'{100 * $1 / $hz / ($elapsed_us / 1e6):.1f} %')"; }
echo "app with its window showing: $(share $(( app_after - app_before ))) of one core"
echo "X server:                    $(share $(( x_after - x_before ))) of one core"

# The engine's speed in seconds of audio per second of one core (its x_real_time, the last
# column) for default settings in blocks of 512; its inverse is its share of one core.
rate="$("$bench" --benchmark_filter='^defaults/512$' 2>/dev/null | sed 's/\x1b\[[0-9;]*m//g' |
    awk '$1 == "defaults/512" { sub("/s$", "", $NF); print $NF }')"
python3 -c "print(f'engine, 48 kHz stereo:       {100 / $rate:.1f} % of one core ({$rate:.0f}x real time)')"
