#!/usr/bin/env bash
# The presets that lv2info lists for the plug-in are the renderer's presets, named as
# hosts show them (without the number), and nothing else.
#   lv2_presets.sh LV2INFO_OUTPUT RENDER_LIST_OUTPUT   (files, or <(command) pipes)
set -euo pipefail
listed="$(awk '/^\tPresets:/ { inside = 1; next } inside && /^\t  / { sub(/^\t +/, ""); print; next } inside { exit }' "$1" | LC_ALL=C sort)"
expected="$(sed -n '/^Presets/,$p' "$2" | tail -n +2 | sed -E 's/^ *[0-9]+ +//' | LC_ALL=C sort)"
[ -n "$expected" ] || { echo "the renderer lists no presets"; exit 1; }
[ "$listed" = "$expected" ] || { printf 'lv2info lists the presets:\n%s\nnot:\n%s\n' "$listed" "$expected"; exit 1; }
echo "lv2info lists the presets: $(echo "$listed" | paste -sd, | sed 's/,/, /g')"
