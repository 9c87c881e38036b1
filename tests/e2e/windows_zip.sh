#!/usr/bin/env bash
# The Windows zip end to end: exactly drive.exe, README.txt and LICENSE.txt in one folder;
# the texts with Windows line ends; the program's version resource and icon group; unpacked
# into a fresh folder, its drive.exe shows the icon on its window under Wine and passes the
# Windows end-to-end test (each Wine run in a fresh prefix).
# Usage: windows_zip.sh path/to/drive-VERSION-windows-x64.zip VERSION
set -euo pipefail
zip=$(realpath "$1")
version=$2
script=$(realpath "$0")
here=$(dirname "$script")
source_root=$(realpath "$here/../..")
# shellcheck source=e2e_lib.sh
source "$here/e2e_lib.sh"
# shellcheck source=wine_session.sh
source "$here/wine_session.sh"

wine_session_begin
folder=drive-$version-windows-x64
unpacked=$e2e_work/unpacked

listing=$(unzip -Z1 "$zip" | sort)
expected=$(printf '%s\n' "$folder/LICENSE.txt" "$folder/README.txt" "$folder/drive.exe")
[ "$listing" = "$expected" ] || e2e_fail "the zip holds: ${listing//$'\n'/ }"
echo "ok: the zip holds drive.exe, README.txt and LICENSE.txt in $folder/"

unzip -q "$zip" -d "$unpacked"
exe=$unpacked/$folder/drive.exe
for text in README.txt LICENSE.txt; do
    crlf_lines=$(grep -c $'\r$' "$unpacked/$folder/$text" || true)
    lines=$(wc -l <"$unpacked/$folder/$text")
    [ "$crlf_lines" = "$lines" ] || e2e_fail "$text does not end every line with CR LF"
done
cmp -s <(tr -d '\r' <"$unpacked/$folder/LICENSE.txt") "$source_root/LICENSE" ||
    e2e_fail "LICENSE.txt is not the licence"
for line in "Drive $version" "  Up           accelerate" "  F12          quit" "  C            the next camera, round F1 to F4"; do
    grep -qxF "$line"$'\r' "$unpacked/$folder/README.txt" || e2e_fail "README.txt lacks \"$line\""
done
echo "ok: README.txt (version, keys) and LICENSE.txt, with Windows line ends"

# The version resource as Explorer shows it, and the icon group it shows for the file.
IFS=. read -r major minor patch <<<"$version"
copyright=$(sed -n 's/^Copyright (c) //p' "$source_root/LICENSE" | head -n 1)
expected_version=$(
    cat <<END
FILEVERSION $major.$minor.$patch.0
PRODUCTVERSION $major.$minor.$patch.0
040904B0 FileDescription=A small 3D driving toy
040904B0 FileVersion=$version
040904B0 InternalName=drive
040904B0 LegalCopyright=Copyright (c) $copyright. MIT License.
040904B0 OriginalFilename=drive.exe
040904B0 ProductName=Drive
040904B0 ProductVersion=$version
END
)
got=$(python3 "$here/pe_resources.py" --version "$exe")
[ "$got" = "$expected_version" ] || e2e_fail "version resource:"$'\n'"$got"
echo "ok: the version resource says $version"
got=$(python3 "$here/pe_resources.py" --icons "$exe")
expected_icons=$(for size in 16 24 32 48 256; do echo "group 1: ${size}x$size 32"; done)
[ "$got" = "$expected_icons" ] || e2e_fail "icon group:"$'\n'"$got"
echo "ok: icon group 1 holds the icon at 16, 24, 32, 48 and 256 pixels"

echo "--- the icon on the program's window"
wine_display_start 1024x768
wine_prefix_create
wine_program_start "$exe"
e2e_answer "Start FullScreen?" n 120
game=$(e2e_window Drive 60)
xprop -id "$game" -notype -f _NET_WM_ICON 32c '=$0+\n' _NET_WM_ICON >"$e2e_work/icon" ||
    e2e_fail "could not read the window's icon"
python3 "$here/window_icon_check.py" "$e2e_work/icon" "$source_root/res/icon/drive-32.png" ||
    e2e_fail "the window does not show the program's icon"
e2e_key "$game" F12
e2e_expect_exit 0 30 F12
wine_server_stop
x_display_stop

# The unpacked folder stays until this script ends.
echo "--- the Windows end-to-end test on the unpacked drive.exe"
"$here/windows_e2e.sh" "$exe"
echo "Windows zip test passed."
