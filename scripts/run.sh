#!/usr/bin/env bash
# Sets up, builds and launches the desktop application.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-folder.sh

bash scripts/setup.sh
configure_build build
cmake --build build --target Zerizazu_Standalone
exec "build/Zerizazu_artefacts/Release/Standalone/ZOZERAZ Zerizazu"
