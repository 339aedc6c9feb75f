#!/usr/bin/env bash
# Builds the VST3 and LV2 in a folder of their own and loads them as hosts do:
# through JUCE's hosting classes (under a virtual display, for their editors),
# through lv2file and through jalv. Only the targets these tests need are built.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build-plugins -DCMAKE_BUILD_TYPE=Release -DZERIZAZU_PLUGIN_FORMATS="VST3;LV2"
cmake --build build-plugins -j"$(nproc)" --target zerizazu_plugin_tests
(cd build-plugins && xvfb-run -a ctest --output-on-failure -R '^plugins\.')
