#!/usr/bin/env bash
# Runs a plug-in host test under a virtual display of its own: the hosted editors open
# real windows, and no other run's windows share the display.
set -euo pipefail
source "$(dirname "$0")/../support/session.sh"
start_xvfb
setpriv --pdeathsig KILL -- "$@"
