#!/usr/bin/env bash
# Builds the Debian package in a build folder of its own, with the app, both plug-in
# formats and the renderer, and without the tests:
#   bash scripts/package.sh   ->   build-package/zozeraz-zerizazu_0.1.0_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-folder.sh

bash scripts/setup.sh build
configure_build build-package -DZERIZAZU_PLUGIN_FORMATS="VST3;LV2" -DZERIZAZU_TESTS=OFF -DZERIZAZU_BENCHMARKS=OFF
cmake --build build-package
(cd build-package && cpack -G DEB)
