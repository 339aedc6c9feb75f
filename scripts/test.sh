#!/usr/bin/env bash
# Sets up, builds everything and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)"
(cd build && ctest --output-on-failure -j"$(nproc)")

# The suite again under AddressSanitizer, UndefinedBehaviorSanitizer and
# ThreadSanitizer, and the fuzzers, each in a build folder of its own.
bash scripts/test-sanitizers.sh
