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

# side_by_side COMMAND... runs the commands (each one string) at once, each into a log of
# its own, then prints the logs in the order given, so that a stage's log reads as if they
# had run one after the other. Fails when any of them failed.
side_by_side() {
    local logs status=0 command i pids=()
    logs="$(mktemp -d)"
    for command in "$@"; do
        (eval "$command") >"$logs/${#pids[@]}" 2>&1 &
        pids+=("$!")
    done
    for i in "${!pids[@]}"; do
        wait "${pids[$i]}" || status=1
        cat "$logs/$i"
    done
    rm -rf "$logs"
    return "$status"
}
