#!/usr/bin/env bash
# The desktop integration of a build: the menu entry passes desktop-file-validate, the
# metainfo passes appstreamcli's pedantic validation without a single remark, the version in
# CMake, the metainfo's newest release and the Debian changelog agree, and `cmake --install`
# under a fresh prefix puts every file where desktops look for it, with "varnel" and
# "varnel-desklink" commands that lead to the installed programs.
# Usage: desktop_integration_test.sh BUILD_DIR SOURCE_DIR APP_ID VERSION BINDIR
# (BINDIR: where the command goes, relative to the prefix)
set -u
build=$1
source=$2
id=$3
version=$4
bindir=$5

passed=0
failed=0
check() {  # check NAME COMMAND...: one named check, its output shown when it fails
    local name=$1 output
    shift
    if output=$("$@" 2>&1); then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAIL: $name"
        [[ -n "$output" ]] && printf '%s\n' "$output" | sed 's/^/    /'
    fi
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# desktop-file-validate prints nothing for a clean entry.
validate_entry() {
    local output
    output=$(desktop-file-validate "$1" 2>&1) && [[ -z "$output" ]] || { echo "$output"; return 1; }
}
# appstreamcli lists every remark, pedantic ones included, one per line before its summary.
validate_metainfo() {
    local output
    output=$(appstreamcli validate --pedantic --no-net --no-color "$1" 2>&1)
    local status=$?
    if ((status != 0)) || grep -q '^[EWIP]: ' <<<"$output"; then
        echo "$output"
        return 1
    fi
}
check "the built menu entry is valid" validate_entry "$build/data/$id.desktop"
check "the built metainfo is valid" validate_metainfo "$build/data/$id.metainfo.xml"

newest_release() { sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$1" | head -n 1; }
changelog_version() { sed -n '1s/^varnel (\([^)]*\)).*/\1/p' "$source/debian/changelog"; }
same_version() { [[ "$1" == "$2" ]] || { echo "expected $2, found '$1'"; return 1; }; }
check "the metainfo's newest release is the project version" \
    same_version "$(newest_release "$build/data/$id.metainfo.xml")" "$version"
check "the Debian changelog names the project version" same_version "$(changelog_version)" "$version"

# The install under a prefix other than the configured one.
prefix=$work/prefix
if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
    echo "FAIL: cmake --install"
    cat "$work/install.log"
    exit 1
fi
app_dir=$(dirname "$(find "$prefix/lib" -path '*/varnel/varnel' -type f | head -n 1)")

has_files() {
    local missing=0 file
    for file in "$@"; do
        [[ -e "$file" ]] || { echo "missing: ${file#"$prefix"/}"; missing=1; }
    done
    return $missing
}
check "the programs, the icon and the card pictures share the app directory" \
    has_files "$app_dir/varnel" "$app_dir/desklink" "$app_dir/varnel.png" \
    "$app_dir/cards/b.gif" "$app_dir/cards/14s.gif" "$app_dir/cards/2h.gif"
check "the desktop files carry the application ID" \
    has_files "$prefix/share/applications/$id.desktop" "$prefix/share/metainfo/$id.metainfo.xml" \
    "$prefix/share/icons/hicolor/scalable/apps/$id.svg" "$prefix/share/man/man6/varnel.6" \
    "$prefix/share/man/man6/varnel-desklink.6"

# A PNG's width and height are the big-endian numbers at bytes 16 and 20.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }'; }
icon_sizes() {
    local size file bad=0
    for size in 48 64 128 256; do
        file=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
        [[ -f "$file" ]] || { echo "missing: $file"; bad=1; continue; }
        [[ "$(head -c 8 "$file" | od -An -tx1 | tr -d ' ')" == 89504e470d0a1a0a ]] ||
            { echo "not a PNG: $file"; bad=1; continue; }
        [[ "$(png_size "$file")" == "${size}x${size}" ]] ||
            { echo "$file is $(png_size "$file"), not ${size}x${size}"; bad=1; }
    done
    return $bad
}
check "the PNG icons have their sizes" icon_sizes

installed_entry() {
    validate_entry "$prefix/share/applications/$id.desktop" || return 1
    grep -qx "Exec=$app_dir/varnel" "$prefix/share/applications/$id.desktop" ||
        { echo "Exec does not name $app_dir/varnel"; return 1; }
}
check "the installed menu entry is valid and starts the installed program" installed_entry

# A command leads to its installed program.
leads_to_program() {
    [[ "$(readlink -f "$1")" == "$2" ]] || { echo "$1 leads to '$(readlink -f "$1")'"; return 1; }
}
check "the varnel command leads to the installed game" \
    leads_to_program "$prefix/$bindir/varnel" "$app_dir/varnel"
check "the varnel-desklink command leads to the installed Desklink" \
    leads_to_program "$prefix/$bindir/varnel-desklink" "$app_dir/desklink"

echo "$passed passed, $failed failed"
((failed == 0))
