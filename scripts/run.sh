#!/usr/bin/env bash
# Sets up what the build needs, builds and launches the desktop application.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-folder.sh

bash scripts/setup.sh build
# A new build folder leaves the tests out, as their tools are not set up here; a folder
# that scripts/test.sh made keeps them.
options=()
[ -f build/CMakeCache.txt ] || options=(-DZERIZAZU_TESTS=OFF)
configure_build build "${options[@]}"
cmake --build build --target Zerizazu_Standalone
exec "build/Zerizazu_artefacts/Release/Standalone/ZOZERAZ Zerizazu"
