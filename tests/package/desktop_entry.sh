#!/usr/bin/env bash
# The installed desktop entry under PREFIX: valid, starting the program installed
# beside it, and naming an icon that the prefix's icon theme holds.
#   desktop_entry.sh PREFIX
set -euo pipefail
prefix="$1"
entry="$prefix/share/applications/zerizazu.desktop"

desktop-file-validate "$entry"
exec_line="$(grep '^Exec=' "$entry")"
[ "$exec_line" = "Exec=$prefix/bin/zerizazu" ] || { echo "the entry starts '${exec_line#Exec=}', not $prefix/bin/zerizazu"; exit 1; }
[ -x "$prefix/bin/zerizazu" ] || { echo "$prefix/bin/zerizazu is missing"; exit 1; }
grep -qx 'Categories=AudioVideo;Audio;' "$entry" || { echo "the entry's categories are not AudioVideo;Audio;"; exit 1; }
icon="$(sed -n 's/^Icon=//p' "$entry")"
ls "$prefix"/share/icons/hicolor/*/apps/"$icon.png" >/dev/null || { echo "no icon named $icon"; exit 1; }
echo "desktop entry valid: $exec_line, Icon=$icon"
