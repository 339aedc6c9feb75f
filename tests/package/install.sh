#!/usr/bin/env bash
# Installs the build folder BUILD into PREFIX, afresh: the prefix the other checks read.
#   install.sh BUILD PREFIX
set -euo pipefail
build="$1" prefix="$2"
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" --strip
