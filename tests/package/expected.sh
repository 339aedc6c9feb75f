# Sourced by the package checks that compare file lists: `listed`, a temporary file for
# a list, removed at exit, and same_files WHAT, which compares the sorted list of
# installed files (paths below the prefix) in "$listed" with installed.txt and names
# every difference.
listed="$(mktemp)"
trap 'rm -f "$listed" "$listed.diff"' EXIT

same_files() {
    local expected
    expected="$(dirname "${BASH_SOURCE[0]}")/installed.txt"
    if ! diff <(LC_ALL=C sort "$expected") <(LC_ALL=C sort "$listed") >"$listed.diff"; then
        echo "$1 differs from installed.txt ('<' missing, '>' not expected):"
        grep '^[<>]' "$listed.diff"
        return 1
    fi
}
