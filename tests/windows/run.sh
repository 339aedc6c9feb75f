#!/usr/bin/env bash
# Runs a Windows test program under Wine, in the run's prefix (tests/windows/wine.sh) and
# under an X server of its own: the plug-in's editor opens a real window, which Wine
# draws through X, and no other test's windows share the display.
#   run.sh PREFIX PROGRAM.exe [ARGUMENTS...]
set -euo pipefail

prefix="$1"; shift
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/session.sh"
source "$here/wine.sh"

wine_environment "$prefix"
start_xvfb
setpriv --pdeathsig KILL -- wine "$@"
