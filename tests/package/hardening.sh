#!/usr/bin/env bash
# Every ELF file installed under PREFIX carries Debian's hardening, as lintian and
# hardening-check look for it: RELRO, immediate binding, a stack protector, and where
# it calls a libc function that glibc also has in a checked version (memcpy and
# __memcpy_chk), the checked versions (_FORTIFY_SOURCE; calls whose sizes the compiler
# proves safe stay unchecked, so one checked call is enough).
#   hardening.sh PREFIX
set -euo pipefail
prefix="$1"

# Each check reads the file's program headers, dynamic section and imported symbols from
# variables (a `grep -q` in a pipe would make pipefail report its writer's SIGPIPE).
relro() { grep -q GNU_RELRO <<<"$headers"; }
bind_now() { grep -Eq '\(BIND_NOW\)|\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*[[:space:]]NOW' <<<"$dynamic"; }
stack_protector() { grep -qx __stack_chk_fail <<<"$imports"; }
fortified() { ! grep -qxF "$checkable" <<<"$imports" || grep -q '^__.*_chk$' <<<"$imports"; }
checks=(relro bind_now stack_protector fortified)

problems="" count=0
while IFS= read -r -d '' file; do
    [ "$(od -An -tx1 -N4 "$file")" = " 7f 45 4c 46" ] || continue
    count=$((count + 1))
    headers="$(readelf -lW "$file")"
    dynamic="$(readelf -dW "$file")"
    imports="$(nm -D --undefined-only "$file" | awk '{ sub(/@.*/, "", $2); print $2 }')"
    libc="$(ldd "$file" | awk '$1 == "libc.so.6" { print $3 }')"
    # The functions that libc has a checked version of, by their plain names.
    checkable="$(nm -D --defined-only "$libc" | awk '{ sub(/@.*/, "", $3); print $3 }' |
        sed -n 's/^__\(.*\)_chk$/\1/p')"
    for check in "${checks[@]}"; do
        "$check" || problems+="${file#"$prefix"/}: no $check"$'\n'
    done
done < <(find "$prefix" -type f -print0)

[ "$count" -gt 0 ] || problems+="no ELF file under $prefix"$'\n'
[ -z "$problems" ] || { printf '%s' "$problems"; exit 1; }
echo "$count ELF files, each with: ${checks[*]}"
