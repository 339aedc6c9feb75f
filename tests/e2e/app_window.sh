#!/usr/bin/env bash
# Launches the built application in a real window under Xvfb with a settings
# file that holds a saved state, checks the window's title and icon, closes it as a
# window manager does (or with --click, as the user does, from its title bar's close
# button), and checks that the state was restored and written back on close.
#   app_window.sh APP [--click]
set -euo pipefail

app="$1"
click="${2:-}"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/session.sh"

export HOME="$SESSION_DIR"
settings="$HOME/.config/ZOZERAZ Zerizazu.settings"
mkdir -p "$HOME/.config"
python3 "$here/juce_state.py" write "$settings" timeA=777 cutoff=1234 series=1

start_xvfb

spawn "$app" >"$SESSION_DIR/app.log" 2>&1
app_pid=$!

window=""
shown() { window="$(xdotool search --onlyvisible --name '^ZOZERAZ Zerizazu$' 2>/dev/null | head -n 1)" && [ -n "$window" ]; }
wait_for -p "$app_pid" 60 "window titled 'ZOZERAZ Zerizazu'" shown || { cat "$SESSION_DIR/app.log"; exit 1; }
echo "window $window: $(xdotool getwindowname "$window")"

# The window carries the application's icon, for the desktop's task bar and switcher.
has_icon() { xprop -id "$window" _NET_WM_ICON 2>/dev/null | grep -q 'Icon (64 x 64)'; }
wait_for -p "$app_pid" 10 "icon on the window" has_icon || { xprop -id "$window"; exit 1; }

if [ -n "${ZERIZAZU_SCREENSHOT:-}" ]; then
    xwd -root -silent | convert xwd:- "$ZERIZAZU_SCREENSHOT"
fi

if [ "$click" = --click ]; then
    # The user's way: JUCE draws its own title bar, 26 px high, with the close button at
    # its right end. A click can land while a busy app still sets up and be lost, or before
    # the app has placed its window, so it is aimed anew and repeated every 5 s, for up to
    # 40 s, while the window is up.
    for _ in 1 2 3 4 5 6 7 8; do
        geometry="$(xdotool getwindowgeometry --shell "$window" 2>/dev/null)" || break
        eval "$geometry"
        xdotool mousemove "$((X + WIDTH - 12))" "$((Y + 13))" click 1
        wait_for -q 5 "" session_stopped "$app_pid" && break
    done
else
    close_app "$app_pid" "$window" 40 || true
fi
if ! wait_for -q 20 "" session_stopped "$app_pid"; then
    echo "the application did not close"
    xdotool getwindowgeometry "$window" 2>&1 || true
    cat "$SESSION_DIR/app.log"; exit 1
fi
wait "$app_pid" && status=0 || status=$?
[ "$status" -eq 0 ] || { echo "the application exited with status $status"; cat "$SESSION_DIR/app.log"; exit 1; }

for check in timeA=777 cutoff=1234 series=1 timeB=510; do
    id="${check%%=*}"; want="${check#*=}"
    got="$(python3 "$here/juce_state.py" read "$settings" "$id")"
    python3 -c "import sys; sys.exit(0 if abs(float('$got') - float('$want')) < 1e-6 else 1)" \
        || { echo "$id: saved $got, expected $want"; exit 1; }
done
echo "state restored and written back on close"
