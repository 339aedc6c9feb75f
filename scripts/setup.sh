#!/usr/bin/env bash
# Installs the Debian 12 packages that a purpose needs, only when they are missing.
# Safe to run again; works as root or via sudo.
#   scripts/setup.sh build   building the app, the plug-ins, the tools and the Debian
#                            package (scripts/run.sh, scripts/package.sh)
#   scripts/setup.sh test    that, and what the tests, benchmarks and checks add
#   scripts/setup.sh         the same (scripts/test.sh)
#   scripts/setup.sh --list [build|test]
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
case "${1:-}" in
  build) packages=("${build[@]}") ;;
  test | "") packages=("${build[@]}" "${tests[@]}") ;;
  *) echo "usage: scripts/setup.sh [--list] [build|test]" >&2; exit 2 ;;
esac
if $list; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "setup: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
