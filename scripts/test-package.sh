#!/usr/bin/env bash
# The install and the Debian package, checked on the release build folder `build` that
# scripts/test.sh has built in full: `cmake --install` into a temporary prefix (the
# tree, the desktop entry, the LV2 in lv2ls and jalv, the VST3 and LV2 in the suite's
# host tests, the app's window), and `cpack -G DEB` with lintian (tests/package).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-folder.sh

stage "install and Debian package"

build="$(pwd)/build"
cmake -S tests/package -B build/package-tests -DZERIZAZU_BUILD="$build" >/dev/null
(cd build/package-tests && ctest --output-on-failure -j"$(nproc)")
