#!/usr/bin/env bash
# Builds the Windows release, cross-built with MinGW-w64 in a build folder of its own:
#   bash scripts/package-windows.sh   ->   build-windows/zozeraz-zerizazu-0.1.0-win64.zip
# (the application, the VST3 bundle, the factory presets, the licences and a README.txt
# that says where each goes; cmake/windows/PackRelease.cmake lists them).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-folder.sh

bash scripts/setup.sh windows

# The factory presets come from the Linux preset tool, which writes them for the Linux
# VST3 that it loads: the Debian package's build folder, configured as scripts/package.sh
# does, builds that VST3 (and the tool) without the rest.
configure_build build-package -DZERIZAZU_PLUGIN_FORMATS="VST3;LV2" -DZERIZAZU_TESTS=OFF -DZERIZAZU_BENCHMARKS=OFF
cmake --build build-package --target Zerizazu_VST3

configure_build build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/windows/mingw-w64.cmake \
    -DZERIZAZU_PLUGIN_FORMATS=VST3 -DZERIZAZU_TESTS=OFF -DZERIZAZU_BENCHMARKS=OFF \
    -DZERIZAZU_LINUX_BUILD="$(pwd)/build-package"
cmake --build build-windows --target zerizazu_release
