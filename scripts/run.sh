#!/usr/bin/env bash
# Sets up, builds and launches the desktop application.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build --target Zerizazu_Standalone -j"$(nproc)"
exec "build/Zerizazu_artefacts/Release/Standalone/ZOZERAZ Zerizazu"
