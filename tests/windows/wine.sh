# Running the Windows build's programs under Wine, headless, asking nothing: sourced by
# the Windows tests and benchmark.
#   wine_environment PREFIX   exports what Wine needs to run in PREFIX, a prefix that
#                             make_wine_prefix made: no debug output, and no offer to
#                             install Mono or Gecko (nothing here uses .NET or HTML)
#   make_wine_prefix PREFIX   makes PREFIX anew (about 20 s), with Wine's audio driver off:
#                             the programs get no audio device, as on a machine without one

wine_environment() {
    export WINEPREFIX="$1" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
}

make_wine_prefix() {
    command -v wine >/dev/null || { echo "wine is missing: run scripts/setup.sh windows" >&2; return 1; }
    rm -rf "$1"
    mkdir -p "$(dirname "$1")"
    (
        wine_environment "$1"
        # No display: wineboot has nothing to show.
        unset DISPLAY
        wineboot -i
        wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /d '' /f >/dev/null
        # Until the prefix's own processes (wineboot's services) have ended and written it.
        wineserver -w
    )
}
