#!/usr/bin/env bash
# Launches the built application in a real window under Xvfb with a settings
# file that holds a saved state, checks the window's title, closes it from its
# title bar, and checks that the state was restored and written back on close.
set -euo pipefail

app="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'kill "${xvfb_pid:-}" "${app_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

export HOME="$work"
settings="$HOME/.config/ZOZERAZ Zerizazu.settings"
mkdir -p "$HOME/.config"
python3 "$here/juce_state.py" write "$settings" timeA=777 cutoff=1234 series=1

display=":$(( 90 + RANDOM % 400 ))"
Xvfb "$display" -screen 0 1400x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY="$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done 2>/dev/null || sleep 1

"$app" >"$work/app.log" 2>&1 &
app_pid=$!

window=""
for _ in $(seq 100); do
    window="$(xdotool search --name '^ZOZERAZ Zerizazu$' 2>/dev/null | head -n 1 || true)"
    [ -n "$window" ] && break
    sleep 0.2
done
[ -n "$window" ] || { echo "no window titled 'ZOZERAZ Zerizazu' appeared"; cat "$work/app.log"; exit 1; }
echo "window $window: $(xdotool getwindowname "$window")"
sleep 1

if [ -n "${ZERIZAZU_SCREENSHOT:-}" ]; then
    xwd -root -silent | convert xwd:- "$ZERIZAZU_SCREENSHOT"
fi

# JUCE draws its own title bar, 26 px high, with the close button at its right end.
# A click can land while a slow (sanitized, busy) app still sets up and be lost, so
# it is repeated, up to three times, while the app still runs.
eval "$(xdotool getwindowgeometry --shell "$window")"
for _ in 1 2 3; do
    xdotool mousemove "$((X + WIDTH - 12))" "$((Y + 13))" click 1
    for _ in $(seq 50); do
        kill -0 "$app_pid" 2>/dev/null || break 2
        sleep 0.1
    done
done
if kill -0 "$app_pid" 2>/dev/null; then
    echo "the application did not close from its title bar"; exit 1
fi
wait "$app_pid" && status=0 || status=$?
[ "$status" -eq 0 ] || { echo "the application exited with status $status"; cat "$work/app.log"; exit 1; }

for check in timeA=777 cutoff=1234 series=1 timeB=510; do
    id="${check%%=*}"; want="${check#*=}"
    got="$(python3 "$here/juce_state.py" read "$settings" "$id")"
    python3 -c "import sys; sys.exit(0 if abs(float('$got') - float('$want')) < 1e-6 else 1)" \
        || { echo "$id: saved $got, expected $want"; exit 1; }
done
echo "state restored and written back on close"
