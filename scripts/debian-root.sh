# Sourced by the by-hand checks on a bare Debian 12 (scripts/check-clean-install.sh,
# scripts/check-bare-machine.sh): a minimal Debian 12 made by debootstrap in a folder,
# from the mirror that this machine's own apt sources name, so that a local mirror or a
# proxy serves it as it serves this machine.

# debian_sources: a sources.list line ("deb URI SUITE COMPONENTS") for each Debian 12
# suite that this machine's apt sources name, from deb822 files (*.sources) and one-line
# files (sources.list, *.list) alike, where apt's configuration (APT_CONFIG too) finds them.
debian_sources() {
    local files=() list parts
    eval "$(apt-config shell list Dir::Etc::sourcelist/f parts Dir::Etc::sourceparts/d)"
    [ -f "$list" ] && files+=("$list")
    for f in "$parts"/*.list; do [ -f "$f" ] && files+=("$f"); done
    [ ${#files[@]} -eq 0 ] || awk '
        $1 == "deb" {
            i = 2
            if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
            uri = $(i); suite = $(i + 1); components = ""
            for (j = i + 2; j <= NF && $j !~ /^#/; j++) components = components " " $j
            if (suite ~ /^bookworm/) print "deb " uri " " suite components
        }' "${files[@]}"
    for f in "$parts"/*.sources; do
        [ -f "$f" ] || continue
        awk '
            function flush() {
                if (types ~ /(^| )deb( |$)/ && enabled !~ /^no$/)
                    for (u = 1; u <= nu; u++) for (s = 1; s <= ns; s++)
                        if (suites[s] ~ /^bookworm/) print "deb " uris[u] " " suites[s] " " components
                types = ""; enabled = ""; components = ""; nu = 0; ns = 0
            }
            /^#/ { next }
            /^[ \t]*$/ { flush(); next }
            {
                key = tolower($1); sub(/:$/, "", key); $1 = ""; sub(/^ +/, "")
                if (key == "types") types = $0
                else if (key == "uris") nu = split($0, uris, " ")
                else if (key == "suites") ns = split($0, suites, " ")
                else if (key == "components") components = $0
                else if (key == "enabled") enabled = $0
            }
            END { flush() }' "$f"
    done
}

# debian_mirror: the mirror of this machine's Debian 12 release suite.
debian_mirror() {
    debian_sources | awk '$3 == "bookworm" { print $2; exit }'
}

# make_debian_root DIR [PACKAGE...]: a minimal Debian 12 (debootstrap's minbase, plus the
# packages named) in DIR, whose apt uses this machine's Debian sources and proxy.
make_debian_root() {
    local root="$1" mirror include proxy
    shift
    mirror="$(debian_mirror)"
    if [ -z "$mirror" ]; then
        echo "no Debian 12 (bookworm) mirror in the apt sources of this machine (apt-config dump Dir::Etc shows where they are)" >&2
        return 1
    fi
    include=()
    [ $# -eq 0 ] || include=(--include="$(IFS=,; echo "$*")")
    proxy="$(apt-config shell proxy Acquire::http::Proxy | sed -n "s/^proxy='\(.*\)'$/\1/p")"
    echo "debootstrap from $mirror${proxy:+ through $proxy}"
    http_proxy="${proxy:-${http_proxy:-}}" debootstrap --variant=minbase "${include[@]}" bookworm "$root" "$mirror"
    debian_sources >"$root/etc/apt/sources.list"
    # This machine's apt settings for reaching its mirror (proxies, date checks of
    # snapshot mirrors), nothing else of its configuration.
    apt-config dump | grep -E '^Acquire::(https?::Proxy|Check-Valid-Until|Check-Date) ' \
        >"$root/etc/apt/apt.conf.d/90this-machine" || true
}
