#!/usr/bin/env bash
# Installs the Debian 12 packages that a purpose needs, only when they are missing.
# Safe to run again; works as root or via sudo.
#   scripts/setup.sh build   building the app, the plug-ins, the tools and the Debian
#                            package (scripts/run.sh, scripts/package.sh)
#   scripts/setup.sh windows building, and cross-building the Windows release with
#                            MinGW-w64 (scripts/package-windows.sh): the cross compilers,
#                            Wine, and the sources of the image codecs (see below)
#   scripts/setup.sh test    all of that, and what the tests, benchmarks and checks add
#   scripts/setup.sh         the same (scripts/test.sh)
#   scripts/setup.sh --list [build|windows|test]
#                            prints the packages instead (tests/setup/programs.py)
set -euo pipefail

build=(
  # toolchain
  g++ cmake ninja-build make pkg-config git
  # JUCE 7.0.5 as Debian packages it, and the libraries it is de-vendored against
  juce-modules-source juce-tools
  libflac-dev libvorbis-dev libogg-dev libpng-dev libjpeg-dev zlib1g-dev
  libasound2-dev libjack-jackd2-dev libfreetype-dev libfontconfig1-dev
  libx11-dev libxext-dev libxinerama-dev libxrandr-dev libxcursor-dev libxcomposite-dev
  # the renderer's audio files, command lines and level report
  libsndfile1-dev libcli11-dev libebur128-dev
  # the LV2 presets and the bundle's Turtle, written by lilv and serd (it pulls in libserd-dev)
  liblilv-dev
  # the manual page made from the renderer's --help, and CPack's Debian package
  # (dpkg-shlibdeps finds its dependencies; CPack picks the binaries with file)
  help2man dpkg-dev file
)

# Debian has MinGW builds of zlib, not of libpng and libjpeg: the Windows build makes
# those from Debian's own source packages, which fetch_windows_sources below puts into
# $windows_sources (the build reads them there: it fetches nothing itself).
windows=(
  g++-mingw-w64-x86-64-posix mingw-w64 libz-mingw-w64-dev
  # runs the Windows builds' tests and benchmark (the release's zip is CMake's own)
  wine wine64
)
windows_sources=/var/cache/zozeraz-zerizazu/windows-sources
windows_source_packages=(libpng1.6 libjpeg-turbo musl)

tests=(
  # tests and benchmarks
  libgtest-dev libgmock-dev googletest libbenchmark-dev valgrind
  # the sanitizer builds and libFuzzer; llvm-14 has llvm-symbolizer-14, without which
  # sanitizer reports have no function names and the suppressions cannot match
  clang-14 libclang-rt-14-dev lld llvm-14
  # the plug-in checks: LV2 hosts from outside JUCE (jalv runs under jackd's dummy driver)
  lv2file jalv
  # headless GUI checks; xsettingsd shows the window at a pixel scale of 2 under Xvfb
  xvfb xauth xdotool x11-apps x11-utils imagemagick fonts-dejavu-core python3 xsettingsd
  # the family that most desktops have (office suites, browsers and Wine pull it in), which
  # JUCE prefers to DejaVu Sans: with it here, every run shows that the stored pictures,
  # painted in DejaVu Sans, do not depend on the fonts installed
  fonts-liberation
  # the JACK end-to-end test: jackd with its dummy driver, jack_lsp, jack_metro, jack_rec, jack_cpu_load
  jackd2
  # the package checks: lintian, the desktop entry's validator, an LV2 host that searches LV2_PATH
  lintian desktop-file-utils lilv-utils
  # the package checks: appstreamcli validates the metadata that software centres read
  appstream
  # the by-hand checks on a bare Debian 12 (scripts/check-clean-install.sh,
  # scripts/check-bare-machine.sh)
  debootstrap
  # a by-hand check of the plug-ins' presets in a DAW: Ardour, driven headless by ardour7-lua
  ardour
  # the build's check for file-scope names that two sources of one target share
  universal-ctags
)

list=false
if [ "${1:-}" = --list ]; then
  list=true
  shift
fi
sources=false
case "${1:-}" in
  build) packages=("${build[@]}") ;;
  windows) packages=("${build[@]}" "${windows[@]}"); sources=true ;;
  test | "") packages=("${build[@]}" "${windows[@]}" "${tests[@]}"); sources=true ;;
  *) echo "usage: scripts/setup.sh [--list] [build|windows|test]" >&2; exit 2 ;;
esac
if $list; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

# The upstream tarballs (.orig) of the Windows codecs' Debian source packages, as the
# archive that this machine installs from has them. apt runs with a source list, lists
# and cache of our own, so the system's apt settings and package lists stay as they were.
# True when the upstream tarball of source package $1 is there (not only its signature).
have_source() {
  local f
  for f in "$windows_sources/${1}"_*.orig.tar.*; do
    [ -f "$f" ] && [ "${f%.asc}" = "$f" ] && return 0
  done
  return 1
}

fetch_windows_sources() {
  local have=true p
  for p in "${windows_source_packages[@]}"; do
    have_source "$p" || have=false
  done
  $have && return 0
  local work="$windows_sources/apt" list part
  "${sudo[@]}" mkdir -p "$work/parts" "$work/lists/partial" "$work/cache/archives/partial"
  # The machine's own archives, as deb-src: one-line lists and deb822 files alike.
  eval "$(apt-config shell list Dir::Etc::sourcelist/f parts Dir::Etc::sourceparts/d)"
  for part in "$list" "$parts"*.list "$parts"*.sources; do
    [ -f "$part" ] || continue
    sed -E -e 's/^([[:space:]]*)deb([[:space:]])/\1deb-src\2/' -e 's/^Types:.*/Types: deb-src/' "$part" |
      "${sudo[@]}" tee "$work/parts/$(basename "$part")" >/dev/null
  done
  local apt=(-o Dir::Etc::sourcelist=/dev/null -o Dir::Etc::sourceparts="$work/parts/"
             -o Dir::State::Lists="$work/lists" -o Dir::Cache="$work/cache" -o APT::Sandbox::User=root)
  echo "setup: fetching the sources of ${windows_source_packages[*]} into $windows_sources"
  # A source that has no deb-src half fails its update; the check below is what counts.
  "${sudo[@]}" apt-get "${apt[@]}" update -q || true
  (cd "$windows_sources" && "${sudo[@]}" apt-get "${apt[@]}" source --download-only -q "${windows_source_packages[@]}") || true
  for p in "${windows_source_packages[@]}"; do
    if ! have_source "$p"; then
      echo "setup: could not fetch the source of $p (its .orig tarball is not in $windows_sources)" >&2
      exit 1
    fi
  done
}

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  sudo=(false)
fi

if [ ${#missing[@]} -gt 0 ]; then
  if [ "${sudo[*]}" = false ]; then
    echo "setup: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
    exit 1
  fi
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -q
  "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
if $sources; then
  fetch_windows_sources
fi
