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
script=$(realpath "$0")
here=$(dirname "$script")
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

# dpkg-query ends with 1 when it knows no such package; anything else it cannot answer (2)
# is a failure, never "not installed".
package_status() {
    local state status=0
    state=$(dpkg-query -W -f='${db:Status-Status}' drive 2>"$work/dpkg-query") || status=$?
    case $status in
        0) echo "$state" ;;
        1) echo not-installed ;;
        *) fail "dpkg-query failed (exit status $status): $(cat "$work/dpkg-query")" ;;
    esac
}

echo "--- the package"
fields=""
for field in Package Version Architecture Section Priority; do
    value=$(dpkg-deb -f "$deb" "$field")
    fields+="${fields:+$'\n'}$field: $value"
done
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
expected_licence=$(tail -n +5 "$here/../../LICENSE")
[ "$licence" = "$expected_licence" ] || fail "the copyright file lacks the licence"
echo "ok: the copyright file holds the MIT licence"

# Findings are read from the output; a tool that cannot run, or ends in its own error, is a
# failure of the test, never "no findings". With --fail-on none lintian's exit status says
# only whether it ran.
status=0
lintian --fail-on none --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
    sed 's/^/  lintian: /' "$work/lintian" >&2
    fail "lintian itself failed (exit status $status)"
fi
if grep -E '^[EW]: ' "$work/lintian" >&2; then
    fail "lintian reports errors or warnings"
fi
if grep -q '^[EWIPX]: \|^N: ' "$work/lintian"; then
    sed 's/^/  lintian: /' "$work/lintian"
fi
echo "ok: lintian ran and reports no errors and no warnings"

# appstreamcli ends with 0 and "Validation was successful", or with 3, "Validation failed"
# and the findings that failed it; anything else is the tool's own failure. The one finding
# kept: the id is the program's name, not a reverse domain name.
status=0
appstreamcli validate --no-net "$work/tree/usr/share/metainfo/drive.metainfo.xml" \
    >"$work/appstream" 2>&1 || status=$?
findings=$(grep -cE '^[EWIP]: ' "$work/appstream" || true)
if ! { [ "$status" -eq 0 ] && grep -q 'Validation was successful' "$work/appstream"; } &&
    ! { [ "$status" -eq 3 ] && [ "$findings" -gt 0 ] &&
        grep -q 'Validation failed' "$work/appstream"; }; then
    sed 's/^/  appstreamcli: /' "$work/appstream" >&2
    fail "appstreamcli itself failed (exit status $status, $findings findings)"
fi
if grep -E '^[EW]: ' "$work/appstream" | grep -v '^W: drive:3: cid-desktopapp-is-not-rdns drive$'; then
    fail "the metainfo does not validate"
fi
echo "ok: the AppStream metainfo validates (its id is not a reverse domain name)"

echo "--- installed with dpkg -i"
state=$(package_status)
[ "$state" = not-installed ] || fail "drive is installed already: remove it first"
[ ! -e /usr/games/drive ] || fail "/usr/games/drive exists already"
# The directories the package adds; the ones that exist already stay after removal.
awk '$1 == "d" {print $2}' "$work/listing" | while read -r dir; do
    [ -e "$dir" ] || echo "$dir"
done >"$work/new_dirs"
installed=yes
dpkg -i "$deb" >"$work/dpkg" 2>&1 || { cat "$work/dpkg" >&2; fail "dpkg -i failed"; }
state=$(package_status)
[ "$state" = installed ] || fail "drive is $state after dpkg -i"
while read -r file; do
    [ -f "$file" ] || fail "$file is not installed"
done <<<"$files"
echo "ok: installed"
"$here/command_line.sh" /usr/games/drive "$version"
"$here/linux_e2e.sh" /usr/games/drive

echo "--- removed with dpkg -r"
dpkg -r drive >"$work/dpkg" 2>&1 || { cat "$work/dpkg" >&2; fail "dpkg -r failed"; }
installed=no
state=$(package_status)
[ "$state" = not-installed ] || fail "drive is $state after dpkg -r"
while read -r path; do
    [ ! -e "$path" ] || fail "$path is left behind"
done < <(echo "$files"; cat "$work/new_dirs")
echo "ok: removed, nothing left behind"
echo "Debian package test passed."
