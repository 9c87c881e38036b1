#!/usr/bin/env bash
# The Debian package end to end, as root: its fields and files, lintian with no errors or
# warnings, the AppStream metainfo; installed with dpkg -i, the command-line table and the
# Linux end-to-end test against /usr/games/drive; removed with dpkg -r, nothing it installed
# left behind. It refuses to run where drive is installed already, and removes what it
# installed on any failure.
# Usage: deb_package.sh path/to/drive_VERSION_amd64.deb VERSION
set -euo pipefail
deb=$(realpath "$1")
version=$2
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d "${TMPDIR:-/tmp}/drive-deb.XXXXXX")
installed=no

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cleanup() {
    [ "$installed" = yes ] && dpkg -r drive >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT

package_status() {
    dpkg-query -W -f='${db:Status-Status}' drive 2>/dev/null || echo not-installed
}

echo "--- the package"
fields=$(
    for field in Package Version Architecture Section Priority; do
        echo "$field: $(dpkg-deb -f "$deb" "$field")"
    done
)
expected_fields=$(printf '%s\n' "Package: drive" "Version: $version" "Architecture: amd64" \
    "Section: games" "Priority: optional")
[ "$fields" = "$expected_fields" ] || fail "control fields:"$'\n'"$fields"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libsdl2-2.0-0 libstdc++6; do
    grep -q "\b$library\b" <<<"$depends" || fail "Depends lacks $library: $depends"
done
echo "ok: drive $version, amd64, section games; Depends computed: $depends"

dpkg-deb -c "$deb" | awk '{print substr($1, 1, 1), substr($6, 2)}' >"$work/listing"
files=$(awk '$1 != "d" {print $2}' "$work/listing" | sort)
expected_files=$(
    {
        echo /usr/games/drive
        echo /usr/share/applications/drive.desktop
        echo /usr/share/doc/drive/changelog.gz
        echo /usr/share/doc/drive/copyright
        for size in 32 48 64 128 256; do
            echo "/usr/share/icons/hicolor/${size}x$size/apps/drive.png"
        done
        echo /usr/share/icons/hicolor/scalable/apps/drive.svg
        echo /usr/share/man/man6/drive.6.gz
        echo /usr/share/metainfo/drive.metainfo.xml
    } | sort
)
[ "$files" = "$expected_files" ] || fail "the package's files:"$'\n'"$files"
echo "ok: the program, desktop entry, icons, metainfo, manual page, copyright and changelog"

dpkg-deb -x "$deb" "$work/tree"
# The licence paragraph (the second "License: Expat"), with Debian's indents and " ." undone.
licence=$(awk 'seen == 2 {print} /^License: Expat$/ {seen++}' \
    "$work/tree/usr/share/doc/drive/copyright" | sed -e 's/^ \.$//' -e 's/^ //')
[ "$licence" = "$(tail -n +5 "$here/../../LICENSE")" ] || fail "the copyright file lacks the licence"
echo "ok: the copyright file holds the MIT licence"

lintian --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1 || true
if grep -E '^[EW]: ' "$work/lintian" >&2; then
    fail "lintian reports errors or warnings"
fi
grep -q '^[EWIPX]: \|^N: ' "$work/lintian" && sed 's/^/  lintian: /' "$work/lintian"
echo "ok: lintian reports no errors and no warnings"

# The one finding kept: the id is the program's name, not a reverse domain name.
appstreamcli validate --no-net "$work/tree/usr/share/metainfo/drive.metainfo.xml" \
    >"$work/appstream" 2>&1 || true
if grep -E '^[EW]: ' "$work/appstream" | grep -v '^W: drive:3: cid-desktopapp-is-not-rdns drive$'; then
    fail "the metainfo does not validate"
fi
echo "ok: the AppStream metainfo validates (its id is not a reverse domain name)"

echo "--- installed with dpkg -i"
[ "$(package_status)" = not-installed ] || fail "drive is installed already: remove it first"
[ ! -e /usr/games/drive ] || fail "/usr/games/drive exists already"
# The directories the package adds; the ones that exist already stay after removal.
awk '$1 == "d" {print $2}' "$work/listing" | while read -r dir; do
    [ -e "$dir" ] || echo "$dir"
done >"$work/new_dirs"
installed=yes
dpkg -i "$deb" >"$work/dpkg" 2>&1 || { cat "$work/dpkg" >&2; fail "dpkg -i failed"; }
[ "$(package_status)" = installed ] || fail "drive is $(package_status) after dpkg -i"
while read -r file; do
    [ -f "$file" ] || fail "$file is not installed"
done <<<"$files"
echo "ok: installed"
"$here/command_line.sh" /usr/games/drive "$version"
"$here/linux_e2e.sh" /usr/games/drive

echo "--- removed with dpkg -r"
dpkg -r drive >"$work/dpkg" 2>&1 || { cat "$work/dpkg" >&2; fail "dpkg -r failed"; }
installed=no
[ "$(package_status)" = not-installed ] || fail "drive is $(package_status) after dpkg -r"
while read -r path; do
    [ ! -e "$path" ] || fail "$path is left behind"
done < <(echo "$files"; cat "$work/new_dirs")
echo "ok: removed, nothing left behind"
echo "Debian package test passed."
