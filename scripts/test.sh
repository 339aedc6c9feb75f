#!/usr/bin/env bash
# Sets up, builds everything and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
# The suite's build also makes the VST3 and LV2 from the same shared code as the
# application, and loads them in hosts (tests/plugins).
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DZERIZAZU_PLUGIN_FORMATS="VST3;LV2"
cmake --build build -j"$(nproc)"
(cd build && ctest --output-on-failure -j"$(nproc)")

# The suite again under AddressSanitizer, UndefinedBehaviorSanitizer and
# ThreadSanitizer, and the fuzzers, each in a build folder of its own.
bash scripts/test-sanitizers.sh
