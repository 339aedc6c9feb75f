#!/usr/bin/env bash
# The Debian package that `cpack -G DEB` makes in BUILD: its fields; dependencies that
# are all run-time libraries or data, found by dpkg-shlibdeps from the binaries (libc6
# among them) or opened by JUCE itself; the same files as an install; no lintian error,
# warning or hardening tag.
#   deb_package.sh BUILD
set -euo pipefail
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/expected.sh"

(cd "$build" && cpack -G DEB)
deb="$build/zozeraz-zerizazu_0.1.0_$(dpkg --print-architecture).deb"
dpkg-deb --info "$deb"

problems=""
for expected in Package=zozeraz-zerizazu Version=0.1.0 Section=sound Priority=optional; do
    got="$(dpkg-deb --field "$deb" "${expected%%=*}")"
    [ "$got" = "${expected#*=}" ] || problems+="${expected%%=*} is '$got', not '${expected#*=}'"$'\n'
done
description_lines="$(dpkg-deb --field "$deb" Description | wc -l)"
[ "$description_lines" -ge 4 ] || problems+="the description has no long part"$'\n'

depends="$(dpkg-deb --field "$deb" Depends | tr ',|' '\n\n' | sed 's/(.*)//; s/ //g' | grep -v '^$')"
grep -qx libc6 <<<"$depends" || problems+="no dependency on libc6: dpkg-shlibdeps did not run"$'\n'
# A run-time library ships a shared object; data (fonts, configuration) ships no program;
# a build or test tool ships programs and no shared object.
for package in $depends; do
    files="$(dpkg-query -L "$package" 2>/dev/null)" || { problems+="dependency $package is not installed here"$'\n'; continue; }
    grep -q '\.so\.[0-9]' <<<"$files" && continue
    ! grep -Eq '^(/usr)?/s?bin/.' <<<"$files" || problems+="dependency $package is a program, not a run-time library or data"$'\n'
done

dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./usr/||' >"$listed"
same_files "the package's files" || problems+="the package holds other files than an install"$'\n'

# Errors and warnings fail the check, and so does any hardening tag (a note); the other
# notes and pedantic tags are printed for the log.
tags="$(lintian --pedantic --display-info --fail-on error,warning "$deb")" ||
    problems+="lintian reports errors or warnings"$'\n'
printf '%s\n' "$tags"
! grep -q ': hardening-' <<<"$tags" || problems+="lintian finds binaries without Debian's hardening"$'\n'

[ -z "$problems" ] || { printf '%s' "$problems"; exit 1; }
echo "package $(basename "$deb"): fields, run-time dependencies, files and lintian as expected"
