#!/usr/bin/env bash
# The Debian package on a clean machine: a minimal Debian 12 made by debootstrap in a
# folder, where `apt-get install ./PACKAGE.deb` must pull in only run-time libraries;
# then `zerizazu` from the PATH opens its window on a private Xvfb of this machine, the
# desktop entry is in place for the menus, lv2ls lists the plug-in's URI, lv2info its
# presets, and `apt-get remove` takes every installed file away again.
# Needs root and the Debian mirror that this machine's apt sources name, and takes
# minutes: a check to run by hand, not in CI.
#   scripts/check-clean-install.sh PACKAGE.deb [TEMPLATE]
# TEMPLATE, a folder, keeps the debootstrap'd system between runs (made there when
# empty); each run works on a copy of it. The chroot mounts only its own /proc; the app
# reaches the X server through its abstract socket, which a chroot does not hide.
set -euo pipefail
cd "$(dirname "$0")/.."
deb="$(realpath "$1")"
template="${2:-}"
source tests/support/session.sh
source scripts/debian-root.sh

root="$(mktemp -d /var/tmp/zerizazu-clean-root.XXXXXX)"
finish() {
    local status=$? i
    # The programs started in the chroot first: they hold its /proc.
    for (( i = ${#session_pids[@]} - 1; i >= 0; i-- )); do session_stop "${session_pids[i]}"; done
    if mountpoint -q "$root/proc"; then umount "$root/proc" || true; fi
    # Never remove a tree that still has a file system mounted inside.
    grep -q " $root/" /proc/mounts || rm -rf --one-file-system "$root"
    (exit "$status"); session_end
}
trap finish EXIT
debian() { make_debian_root "$1"; }
if [ -z "$template" ]; then
    debian "$root"
else
    [ -x "$template/usr/bin/apt-get" ] || debian "$template"
    cp -a "$template/." "$root/"
fi
in_root() { chroot "$root" env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }
# The chroot has no /dev/pts for apt's log of dpkg's terminal.
root_apt() { in_root apt-get -o Dpkg::Use-Pty=0 -y -q "$@"; }

mount -t proc proc "$root/proc"
cp "$deb" "$root/root/"
root_apt update

echo "== install"
in_root dpkg-query -W -f '${Package}\n' | sort >"$SESSION_DIR/before"
root_apt install "./root/$(basename "$deb")"
in_root dpkg-query -W -f '${Package}\n' | sort >"$SESSION_DIR/after"
added="$(comm -13 "$SESSION_DIR/before" "$SESSION_DIR/after")"
echo "apt installed: $(echo $added)"
# Every package that came with it ships a shared library, or no program at all (data,
# configuration, fonts), never a build tool or a test tool; ucf, which installs
# fontconfig's configuration file, is the one helper program.
unexpected=""
for package in $added; do
    [ "$package" != zozeraz-zerizazu ] && [ "$package" != ucf ] || continue
    in_root dpkg -L "$package" | grep -q '\.so\.[0-9]' && continue
    ! in_root dpkg -L "$package" | grep -Eq '^(/usr)?/s?bin/.' || unexpected+="$package "
done
[ -z "$unexpected" ] || { echo "apt installed more than run-time libraries and data: $unexpected"; exit 1; }
# The package's files, without the folders it shares with others (/usr, /usr/bin...).
in_root dpkg -L zozeraz-zerizazu | while IFS= read -r path; do [ ! -f "$root$path" ] || echo "$path"; done >"$SESSION_DIR/files"

echo "== the window"
start_xvfb
spawn chroot "$root" env -i HOME=/root PATH=/usr/bin:/bin DISPLAY="$DISPLAY" zerizazu >"$SESSION_DIR/app.log" 2>&1
app_pid=$!
shown() { xdotool search --onlyvisible --name '^ZOZERAZ Zerizazu$' >/dev/null 2>&1; }
wait_for -p "$app_pid" 60 "window of zerizazu" shown || { cat "$SESSION_DIR/app.log"; exit 1; }
echo "zerizazu from the PATH opened its window"
session_stop "$app_pid"

echo "== the menu entry and the LV2"
# A desktop's menu, as freedesktop.org menus build it (LXDE's menu file,
# read by python3-xdg), and an LV2 host's search of its default folders.
root_apt install --no-install-recommends desktop-file-utils lilv-utils python3-xdg lxmenu-data >/dev/null
in_root desktop-file-validate /usr/share/applications/zerizazu.desktop
placed="$(in_root python3 - <<'PY'
import xdg.Menu
def walk(menu, path):
    for entry in menu.getEntries():
        if isinstance(entry, xdg.Menu.Menu):
            walk(entry, path + [entry.getName()])
        elif isinstance(entry, xdg.Menu.MenuEntry) and entry.DesktopFileID == "zerizazu.desktop":
            print(" > ".join(path + [entry.DesktopEntry.getName()]))
walk(xdg.Menu.parse("/etc/xdg/menus/lxde-applications.menu"), [])
PY
)"
[ -n "$placed" ] || { echo "no menu lists zerizazu.desktop"; exit 1; }
echo "menu: $placed"
in_root lv2ls | tee "$SESSION_DIR/lv2ls"
grep -qx 'https://zozeraz.example/plugins/zerizazu' "$SESSION_DIR/lv2ls"
in_root lv2info https://zozeraz.example/plugins/zerizazu >"$SESSION_DIR/lv2info"
sed -n '/^\tPresets:/,/^$/p' "$SESSION_DIR/lv2info"
bash tests/package/lv2_presets.sh "$SESSION_DIR/lv2info" <(in_root zerizazu-render --list)

echo "== remove"
root_apt remove zozeraz-zerizazu
left=""
while IFS= read -r file; do
    [ ! -e "$root$file" ] || left+="$file"$'\n'
done <"$SESSION_DIR/files"
for folder in "/usr/lib/lv2/ZOZERAZ Zerizazu.lv2" "/usr/lib/vst3/ZOZERAZ Zerizazu.vst3" /usr/share/doc/zozeraz-zerizazu; do
    [ ! -e "$root$folder" ] || left+="$folder"$'\n'
done
[ -z "$left" ] || { printf 'left after apt-get remove:\n%s' "$left"; exit 1; }
echo "apt-get remove took all $(wc -l <"$SESSION_DIR/files") files away"
echo "clean install checked"
