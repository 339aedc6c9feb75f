#!/usr/bin/env bash
# Sets up, builds everything and runs the whole test suite, as CI does:
#   scripts/test.sh           the release build with the VST3 and LV2 and all its tests,
#                             its install and Debian package (scripts/test-package.sh),
#                             the Windows build and its tests under Wine
#                             (scripts/test-windows.sh), then the sanitizer builds and
#                             the fuzzers
#   scripts/test.sh --quick   for the edit loop: the release suite without the plug-in
#                             formats and their hosts, and without the sanitizers
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-folder.sh

quick=false
case "${1:-}" in
    "") ;;
    --quick) quick=true ;;
    *) echo "usage: scripts/test.sh [--quick]" >&2; exit 2 ;;
esac

bash scripts/setup.sh

# The suite's build also makes the VST3 and LV2 from the same shared code as the
# application, and loads them in hosts (tests/plugins); --quick builds the same
# folder, without them.
stage "release build"
# Tests on explicitly: scripts/run.sh makes a new build folder without them.
configure_build build -DZERIZAZU_PLUGIN_FORMATS="VST3;LV2" -DZERIZAZU_TESTS=ON -DZERIZAZU_BENCHMARKS=ON
if $quick; then
    cmake --build build --target zerizazu_quick
    stage "release tests"
    (cd build && ctest --output-on-failure -j"$(nproc)" -E '^plugins[.]|_NOT_BUILT$')
    stage "done"
    exit 0
fi
cmake --build build
# The release tests leave a core idle much of the time (the end-to-end runs wait on
# windows and JACK), which the install and package checks, mostly cpack and lintian on
# one core, and the Windows build, cross-compiled and then run under Wine, fill. The
# Windows release takes its presets from this build.
stage "release tests, and beside them the install and Debian package, and the Windows build and tests"
side_by_side "cd build && ctest --output-on-failure -j$(nproc)" "bash scripts/test-package.sh" "bash scripts/test-windows.sh"

# The suite again under AddressSanitizer, UndefinedBehaviorSanitizer and
# ThreadSanitizer, and the fuzzers, each in a build folder of its own.
bash scripts/test-sanitizers.sh
stage "done"
