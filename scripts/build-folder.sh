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
