#!/usr/bin/env bash
# The suite again under sanitizers, each in a build folder of its own, building only
# what each runs:
#   build-asan: clang with AddressSanitizer and UndefinedBehaviorSanitizer: every test
#               program, the app for its end-to-end runs, the VST3 and LV2 in the test
#               host, and the libFuzzer targets, both run at once for
#               ZERIZAZU_FUZZ_SECONDS (60);
#   build-tsan: clang with ThreadSanitizer over the thread stress test (clang builds it
#               in under half of gcc's time).
# Any sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-folder.sh

fuzz_seconds="${ZERIZAZU_FUZZ_SECONDS:-60}"
here="$(pwd)"

# The suppressions name functions and source files, which a report has only when the
# sanitizers can symbolize it; without llvm-symbolizer they match nothing, and reports
# that are suppressed on purpose fail the run. So name it, and stop without it.
symbolizer="$(command -v llvm-symbolizer-14 || true)"
if [ -z "$symbolizer" ]; then
    echo "sanitizers: llvm-symbolizer-14 is missing (Debian package llvm-14): run scripts/setup.sh" >&2
    exit 1
fi
export ASAN_SYMBOLIZER_PATH="$symbolizer" LSAN_SYMBOLIZER_PATH="$symbolizer" \
    UBSAN_SYMBOLIZER_PATH="$symbolizer" TSAN_SYMBOLIZER_PATH="$symbolizer"
symbolize="external_symbolizer_path=$symbolizer"

export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=0:$symbolize"
export LSAN_OPTIONS="suppressions=$here/tests/sanitizers/lsan.supp:print_suppressions=0:$symbolize"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$here/tests/sanitizers/ubsan.supp:$symbolize"

clang=(-DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14)

stage "AddressSanitizer + UndefinedBehaviorSanitizer build"
configure_build build-asan "${clang[@]}" -DZERIZAZU_BENCHMARKS=OFF \
    -DZERIZAZU_SANITIZE="address,undefined,fuzzer-no-link" -DZERIZAZU_FUZZ=ON \
    -DZERIZAZU_PLUGIN_FORMATS="VST3;LV2"
cmake --build build-asan

stage "AddressSanitizer + UndefinedBehaviorSanitizer tests"
# jalv is a host built without the sanitizers, which cannot load a sanitized plug-in;
# the release stage runs it.
(cd build-asan && ctest --output-on-failure -j"$(nproc)" -E '^plugins[.]jalv$')

stage "Fuzzing, ${fuzz_seconds} s, both fuzzers at once"
fuzz() {
    local fuzzer="$1" seeds="tests/fuzz/seeds/$2" corpus log status=0
    corpus="$(mktemp -d)"
    log="$corpus.log"
    "build-asan/tests/zerizazu_fuzz_${fuzzer}" -max_total_time="$fuzz_seconds" -print_final_stats=1 \
        -timeout=10 -rss_limit_mb=4096 -artifact_prefix="$corpus.found-" "$corpus" "$seeds" >"$log" 2>&1 || status=$?
    echo "fuzzer $fuzzer:"
    grep -E '^(stat::|#[0-9]+ +DONE)' "$log" || true
    if [ "$status" -ne 0 ]; then
        tail -n 60 "$log"
        # The input that broke it, so that a run elsewhere can be replayed here.
        for found in "$corpus".found-*; do [ -f "$found" ] && { echo "$found (base64):"; base64 "$found"; }; done
        echo "fuzzer $fuzzer failed"
    fi
    rm -rf "$corpus" "$log" "$corpus".found-*
    return "$status"
}
side_by_side "fuzz state state" "fuzz valuetext text"

stage "ThreadSanitizer build"
configure_build build-tsan "${clang[@]}" -DZERIZAZU_BENCHMARKS=OFF -DZERIZAZU_SANITIZE=thread
cmake --build build-tsan --target zerizazu_stress_tests
stage "ThreadSanitizer tests"
TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$here/tests/sanitizers/tsan.supp:$symbolize" \
    build-tsan/tests/zerizazu_stress_tests
