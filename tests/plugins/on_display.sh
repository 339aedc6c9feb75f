#!/usr/bin/env bash
# Runs a plug-in host test on the display it was given, or under a virtual display of
# its own when there is none: the hosted editors open real windows.
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    exec "$@"
fi
exec xvfb-run -a "$@"
