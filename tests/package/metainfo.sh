#!/usr/bin/env bash
# The installed AppStream metadata under PREFIX as software centres read it:
# appstreamcli validates the tree (each metainfo file as `validate --pedantic` does,
# and that the desktop entry it launches is installed beside it). Offline: the
# screenshot's address is not fetched.
#   metainfo.sh PREFIX
set -euo pipefail
prefix="$1"

# validate-tree reads ROOT/usr/share: a root whose usr is the prefix.
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
ln -s "$(cd "$prefix" && pwd)" "$root/usr"
appstreamcli validate-tree --pedantic --no-net "$root"
