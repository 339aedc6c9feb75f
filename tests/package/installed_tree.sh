#!/usr/bin/env bash
# The installed tree under PREFIX: exactly the files of installed.txt, the programs
# executable and nothing else, every icon as large as its folder says, and the
# renderer's manual page made from its real --help.
#   installed_tree.sh PREFIX
set -euo pipefail
prefix="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/expected.sh"
cd "$prefix"

find . -type f -printf '%P\n' >"$listed"
same_files "the tree under $prefix"

problems=""
while IFS= read -r file; do
    case "$file" in
        bin/*) [ -x "$file" ] || problems+="$file is not executable"$'\n' ;;
        *) [ ! -x "$file" ] || problems+="$file is executable"$'\n' ;;
    esac
done <"$listed"

for png in share/icons/hicolor/*/apps/zerizazu.png; do
    size="$(basename "$(dirname "$(dirname "$png")")")"
    file -b "$png" | grep -q "^PNG image data, ${size/x/ x }," || problems+="$png is not a ${size} PNG: $(file -b "$png")"$'\n'
done

# An option of the renderer's own, in help2man's escaping.
zcat share/man/man1/zerizazu-render.1.gz | grep -q '^\\fB\\-\\-tail\\fR' ||
    problems+="the renderer's manual page does not document --tail"$'\n'

[ -z "$problems" ] || { printf '%s' "$problems"; exit 1; }
echo "$(wc -l <"$listed") files, as expected"
