#!/usr/bin/env bash
# The README's two commands on a bare Debian 12, as a new user meets them: a minimal
# system made by debootstrap (minbase, plus git) with a clone of this checkout's HEAD in
# /root/zerizazu. There `bash scripts/run.sh` must set up, build and open the app's window
# (shown on a private Xvfb of this machine), and then `CI=true bash .ci/run` must pass
# every stage; the stages' headings give their times. A package that only a provisioned
# machine had shows here.
# Needs root and the Debian mirror that this machine's apt sources name, and takes about
# half an hour: a check to run by hand, not in CI.
#   scripts/check-bare-machine.sh [TEMPLATE]
# TEMPLATE, a folder, keeps the debootstrap'd system between runs (made there when
# empty); each run works on a copy of it.
set -euo pipefail
cd "$(dirname "$0")/.."
template="${1:-}"
commit="$(git rev-parse HEAD)"
checkout="$(pwd)"
source tests/support/session.sh
source scripts/debian-root.sh

root="$(mktemp -d /var/tmp/zerizazu-bare-root.XXXXXX)"
mounted=()
finish() {
    local status=$? i p
    for (( i = ${#session_pids[@]} - 1; i >= 0; i-- )); do session_stop "${session_pids[i]}"; done
    # Whatever the runs left behind in the root (servers of a failed test) holds its mounts.
    for p in /proc/[0-9]*; do
        [ "$(readlink "$p/root" 2>/dev/null)" = "$root" ] && kill -KILL "${p#/proc/}" 2>/dev/null
    done
    for (( i = ${#mounted[@]} - 1; i >= 0; i-- )); do umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" || true; done
    # Never remove a tree that still has a file system mounted inside.
    grep -q " $root/" /proc/mounts || rm -rf --one-file-system "$root"
    (exit "$status"); session_end
}
trap finish EXIT

if [ -z "$template" ]; then
    make_debian_root "$root" git
else
    [ -x "$template/usr/bin/git" ] || make_debian_root "$template" git
    cp -a "$template/." "$root/"
fi
# What a booted system has and a chroot lacks: processes, devices' attributes, the
# shared memory that JACK's servers and clients meet in, and terminals.
mount -t proc proc "$root/proc" && mounted+=("$root/proc")
mount -t sysfs -o ro sysfs "$root/sys" && mounted+=("$root/sys")
mkdir -p "$root/dev/shm" "$root/dev/pts"
mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm" && mounted+=("$root/dev/shm")
# Terminals for the tests that run a program on one (script(1)).
mount --bind /dev/pts "$root/dev/pts" && mounted+=("$root/dev/pts")

git clone --quiet --no-local "$checkout" "$root/root/zerizazu"
git -C "$root/root/zerizazu" checkout --quiet --detach "$commit"
echo "checking $commit"

# A root login's environment, nothing of this shell's.
in_root=(chroot "$root" env -i HOME=/root USER=root LOGNAME=root SHELL=/bin/bash TERM=dumb
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)

echo "== bash scripts/run.sh"
start_xvfb
started=$SECONDS
spawn "${in_root[@]}" DISPLAY="$DISPLAY" bash -c 'cd /root/zerizazu && exec bash scripts/run.sh' >"$SESSION_DIR/run.log" 2>&1
run_pid=$!
shown() { xdotool search --onlyvisible --name '^ZOZERAZ Zerizazu$' >/dev/null 2>&1; }
wait_for -p "$run_pid" 3600 "window of the app from scripts/run.sh" shown || { tail -n 60 "$SESSION_DIR/run.log"; exit 1; }
echo "scripts/run.sh set up, built and opened the window in $(( SECONDS - started )) s"
session_stop "$run_pid"

echo "== CI=true bash .ci/run"
started=$SECONDS
status=0
"${in_root[@]}" CI=true bash -c 'cd /root/zerizazu && bash .ci/run' >"$SESSION_DIR/ci.log" 2>&1 || status=$?
elapsed=$(( SECONDS - started ))
cp "$SESSION_DIR/ci.log" "$root.ci.log"
echo "the whole log: $root.ci.log"
grep -E '^== |tests passed|tests failed|^fuzzer |[0-9]+ - .*\((Failed|Timeout|Subprocess)' "$SESSION_DIR/ci.log" || true
if [ "$status" -ne 0 ]; then
    tail -n 80 "$SESSION_DIR/ci.log"
    echo "CI failed on the bare machine after $elapsed s"
    exit 1
fi
echo "CI passed on the bare machine in $elapsed s"
