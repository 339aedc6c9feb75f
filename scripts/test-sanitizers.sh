#!/usr/bin/env bash
# The whole suite again under sanitizers, each in a build folder of its own:
#   build-asan: clang with AddressSanitizer and UndefinedBehaviorSanitizer, plus
#               the libFuzzer targets, each run for ZERIZAZU_FUZZ_SECONDS (60);
#   build-tsan: ThreadSanitizer over the thread stress test.
# Any sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="$(nproc)"
fuzz_seconds="${ZERIZAZU_FUZZ_SECONDS:-60}"
here="$(pwd)"

export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$here/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$here/tests/sanitizers/ubsan.supp"

echo "== AddressSanitizer + UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DZERIZAZU_SANITIZE="address,undefined,fuzzer-no-link" -DZERIZAZU_FUZZ=ON
cmake --build build-asan -j"$jobs"
(cd build-asan && ctest --output-on-failure -j"$jobs" -E '^e2e[.]')
# The application's own end-to-end runs: ASan still checks every memory access,
# but not leaks at exit, where the app still holds memory of system libraries it
# loaded at run time (libjack's device probe, the X11 and font stacks), which
# LeakSanitizer cannot even name once they are unloaded.
(cd build-asan && ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0" ctest --output-on-failure -R '^e2e[.]')

echo "== Fuzzing, ${fuzz_seconds} s each"
for fuzzer in state valuetext; do
    seeds="tests/fuzz/seeds/${fuzzer/valuetext/text}"
    corpus="$(mktemp -d)"
    log="$corpus.log"
    status=0
    "build-asan/tests/zerizazu_fuzz_${fuzzer}" -max_total_time="$fuzz_seconds" -print_final_stats=1 \
        -timeout=10 -rss_limit_mb=4096 -artifact_prefix="$corpus.found-" "$corpus" "$seeds" >"$log" 2>&1 || status=$?
    grep -E '^(stat::|#[0-9]+ +DONE)' "$log" || true
    if [ "$status" -ne 0 ]; then
        tail -n 60 "$log"
        # The input that broke it, so that a run elsewhere can be replayed here.
        for found in "$corpus".found-*; do [ -f "$found" ] && { echo "$found (base64):"; base64 "$found"; }; done
        echo "fuzzer $fuzzer failed"
        exit 1
    fi
    rm -rf "$corpus" "$log"
done

echo "== ThreadSanitizer"
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Release -DZERIZAZU_SANITIZE=thread
cmake --build build-tsan -j"$jobs" --target zerizazu_tests
TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$here/tests/sanitizers/tsan.supp" \
    build-tsan/tests/zerizazu_tests --gtest_filter='ThreadStress.*'
