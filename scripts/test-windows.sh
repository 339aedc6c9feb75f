#!/usr/bin/env bash
# The Windows build and its tests under Wine, in the build folder build-windows: the
# application, the VST3 and the release zip cross-built with MinGW-w64, and the tests in
# tests/windows. The zip's presets come from the release build folder `build`, which
# scripts/test.sh has built in full (its Linux preset tool wrote them).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-folder.sh

stage "Windows build"
configure_build build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/windows/mingw-w64.cmake \
    -DZERIZAZU_PLUGIN_FORMATS=VST3 -DZERIZAZU_TESTS=ON -DZERIZAZU_BENCHMARKS=OFF \
    -DZERIZAZU_LINUX_BUILD="$(pwd)/build"
cmake --build build-windows --target all zerizazu_release

stage "Windows tests under Wine"
(cd build-windows && ctest --output-on-failure -j"$(nproc)")
