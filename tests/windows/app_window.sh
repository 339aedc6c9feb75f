#!/usr/bin/env bash
# The Windows application under Wine, in a real window under Xvfb: the window opens with
# the product's name as its title and the editor's size inside JUCE's frame, and its
# panel paints and animates: a picture of it is not one flat colour, and a later one
# differs from it. Then the window is closed as a window manager does, and the app ends.
#   app_window.sh PREFIX APP.exe WIDTH HEIGHT [SCREENSHOT.png]
# PREFIX: the run's Wine prefix (tests/windows/wine.sh); WIDTH x HEIGHT: the editor's size.
set -euo pipefail

prefix="$1" app="$2" width="$3" height="$4" screenshot="${5:-}"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/session.sh"
source "$here/wine.sh"

wine_environment "$prefix"
start_xvfb

spawn wine "$app" >"$SESSION_DIR/app.log" 2>&1
app_pid=$!

window=""
shown() { window="$(xdotool search --onlyvisible --name '^ZOZERAZ Zerizazu$' 2>/dev/null | head -n 1)" && [ -n "$window" ]; }
wait_for -p "$app_pid" 120 "window titled 'ZOZERAZ Zerizazu'" shown || { cat "$SESSION_DIR/app.log"; exit 1; }
echo "window $window: $(xdotool getwindowname "$window")"

# JUCE's standalone window around the editor: a 1 px frame, its own title bar (26 px)
# and the notice that the input is muted (30 px), which a first start shows.
frame=1 title_bar=26 notice=30
eval "$(xdotool getwindowgeometry --shell "$window")"
echo "window size ${WIDTH}x${HEIGHT}"
want_width=$((width + 2 * frame)) want_height=$((height + title_bar + notice + 2 * frame))
if [ "$WIDTH" -ne "$want_width" ] || [ "$HEIGHT" -ne "$want_height" ]; then
    echo "expected ${want_width}x${want_height}: the ${width}x${height} editor in JUCE's window"; exit 1
fi

# The panel alone.
panel() {
    import -silent -window "$window" -crop "${width}x${height}+${frame}+$((frame + title_bar + notice))" +repage "$1" 2>/dev/null
}
colours() { identify -format '%k' "$1"; }
first="$SESSION_DIR/first.png" later="$SESSION_DIR/later.png"

# Painted: more than a handful of colours (an unpainted window is one).
painted() { panel "$first" && [ "$(colours "$first")" -gt 50 ]; }
wait_for -p "$app_pid" 60 "painted panel" painted || { echo "the panel has $(colours "$first") colours"; exit 1; }
echo "panel painted: $(colours "$first") colours"

# Animated: a later picture differs from the first in some pixels.
moved() { panel "$later" && [ "$(compare -metric AE "$first" "$later" null: 2>&1 || true)" != 0 ]; }
wait_for -p "$app_pid" 30 "change in the panel" moved || { echo "the panel did not change"; exit 1; }
echo "panel animates: $(compare -metric AE "$first" "$later" null: 2>&1 || true) pixels changed"
[ -z "$screenshot" ] || import -silent -window root "$screenshot"

close_app "$app_pid" "$window" 40 || { echo "the application did not close"; cat "$SESSION_DIR/app.log"; exit 1; }
wait "$app_pid" && status=0 || status=$?
[ "$status" -eq 0 ] || { echo "the application exited with status $status"; cat "$SESSION_DIR/app.log"; exit 1; }
echo "closed"
