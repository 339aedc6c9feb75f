#!/usr/bin/env bash
# The engine's speed on Linux and under Wine in one sitting: runs the Linux and the
# Windows build of zerizazu_speed_bench in turn, ROUNDS times each, and prints each run
# and, per setting, the median "times real time" of each build and Linux's over Wine's.
#   bench/speed/compare.sh LINUX_BENCH WINDOWS_BENCH.exe [ROUNDS (5)] [SECONDS per setting (3)]
# Wine runs in a prefix of its own (tests/windows/wine.sh), made first and removed after.
set -euo pipefail

linux="$1" windows="$2" rounds="${3:-5}" seconds="${4:-3}"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../tests/support/session.sh"
source "$here/../../tests/windows/wine.sh"

make_wine_prefix "$SESSION_DIR/prefix"
wine_environment "$SESSION_DIR/prefix"
# A console program: no window, so no display.
no_display

results="$SESSION_DIR/results"
for ((round = 1; round <= rounds; round++)); do
    for build in linux wine; do
        if [ "$build" = linux ]; then out="$("$linux" "$seconds")"; else out="$(wine "$windows" "$seconds" | tr -d '\r')"; fi
        echo "round $round, $build:"
        echo "$out"
        awk -v b="$build" '{ print b, $1, $2 }' <<<"$out" >>"$results"
    done
done
# The prefix goes with the session: first its server, and with it every process in it.
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true

echo
echo "medians of $rounds runs, times real time:"
for setting in $(awk '{ print $2 }' "$results" | sort -u); do
    median() { awk -v b="$1" -v s="$setting" '$1 == b && $2 == s { print $3 }' "$results" | sort -g |
                 awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
    l="$(median linux)" w="$(median wine)"
    awk -v s="$setting" -v l="$l" -v w="$w" 'BEGIN { printf "%-9s Linux %7.1f   Wine %7.1f   Linux/Wine %.2f\n", s, l, w, l / w }'
done
