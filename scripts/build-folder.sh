# Sourced by the scripts that build: configure_build DIR [CMAKE ARGUMENTS...] configures
# a build folder with Ninja, which keeps both cores busy across targets. A folder
# configured earlier by another generator is made anew (CMake cannot switch one).
configure_build() {
    local dir="$1"; shift
    if [ -f "$dir/CMakeCache.txt" ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$dir/CMakeCache.txt"; then
        echo "build: $dir was configured for another generator; configuring it anew"
        rm -rf "$dir"
    fi
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@"
}

# stage NAME: a heading with the seconds since the first script began, so that a log
# shows what each stage cost.
export ZERIZAZU_STARTED="${ZERIZAZU_STARTED:-$(date +%s)}"
stage() {
    printf '\n== %s (at %d s)\n' "$1" "$(( $(date +%s) - ZERIZAZU_STARTED ))"
}

# beside NAME COMMAND...: runs COMMAND (a build) at low priority beside the stages that
# follow, which leave a core idle much of the time (waiting for windows, servers and
# child programs; one long test at the end), so the build takes only what they leave.
# Its output is kept and shown by `joined NAME`, which waits for it and fails if it
# failed. A script that ends early stops what still runs beside it.
declare -A beside_pids=() beside_logs=()
beside() {
    local name="$1"; shift
    beside_logs[$name]="$(mktemp)"
    printf '\n== %s: beside the next stages, at low priority (at %d s)\n' "$name" "$(( $(date +%s) - ZERIZAZU_STARTED ))"
    # A session of its own, so that stopping it stops the compilers it started.
    setsid nice -n 10 "$@" >"${beside_logs[$name]}" 2>&1 &
    beside_pids[$name]=$!
}
joined() {
    local name="$1" status=0
    printf '\n== %s: waiting for it (at %d s)\n' "$name" "$(( $(date +%s) - ZERIZAZU_STARTED ))"
    wait "${beside_pids[$name]}" || status=$?
    cat "${beside_logs[$name]}"
    rm -f "${beside_logs[$name]}"
    unset "beside_pids[$name]" "beside_logs[$name]"
    [ "$status" -eq 0 ] || printf '%s failed\n' "$name" >&2
    return "$status"
}
stop_beside() {
    local name
    for name in "${!beside_pids[@]}"; do
        kill -- "-${beside_pids[$name]}" 2>/dev/null || kill "${beside_pids[$name]}" 2>/dev/null || true
        rm -f "${beside_logs[$name]}"
    done
}
trap stop_beside EXIT
