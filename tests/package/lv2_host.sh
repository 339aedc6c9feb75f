#!/usr/bin/env bash
# The installed LV2 as hosts that search LV2_PATH find it, with nothing but PREFIX's
# LV2 folder on that path: lv2ls lists its URI and nothing else, and jalv runs it with
# its twelve controls; lv2info lists its presets, the renderer's, and files it under the
# class Delay Plugin.
#   lv2_host.sh PREFIX URI
set -euo pipefail
prefix="$1" uri="$2"
here="$(cd "$(dirname "$0")" && pwd)"

listed="$(LV2_PATH="$prefix/lib/lv2" lv2ls)"
[ "$listed" = "$uri" ] || { echo "lv2ls under $prefix/lib/lv2 lists '$listed', not $uri"; exit 1; }
echo "lv2ls: $listed"
bash "$here/lv2_presets.sh" <(LV2_PATH="$prefix/lib/lv2" lv2info "$uri") <("$prefix/bin/zerizazu-render" --list)

# lv2info names a class from the LV2 core's own bundle (Debian's lv2-dev), beside the plug-in.
core="$(mktemp -d)"
ln -s /usr/lib/lv2/core.lv2 "$core/"
class="$(LV2_PATH="$prefix/lib/lv2:$core" lv2info "$uri" | sed -n 's/^\tClass: *//p' | head -n 1)"
rm -r "$core"
[ "$class" = "Delay Plugin" ] || { echo "lv2info files the plug-in under '$class', not Delay Plugin"; exit 1; }
echo "lv2info class: $class"
exec bash "$here/../plugins/jalv_controls.sh" "$prefix/lib/lv2/ZOZERAZ Zerizazu.lv2" "$uri"
