#!/usr/bin/env bash
# The end-to-end tests' picture checks, checked against pictures without running the game:
# each passes on a real screenshot of what it looks for (scene_pictures/, taken from the
# Linux program) and fails, for the reason it gives, on pictures where it must: another
# camera's view, an empty frame, a plain floor. Every expectation of the scene checks also
# fails alone on its own real picture with its region painted over. The pixel counts on a
# drawn picture of known pixels; the minimap's tile check and the window's icon check the
# same way. A check that passes on its wrong picture fails this test.
# Needs ImageMagick and python3.
# Usage: scene_checks_test.sh
set -euo pipefail
here=$(dirname "$(realpath "$0")")
root=$(realpath "$here/../..")
pictures=$here/scene_pictures
tracks=$root/res/tracks
# shellcheck source=scene_checks.sh
source "$here/scene_checks.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/drive-checks.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

wrong() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# passes CHECK ARGUMENT...: the check passes.
passes() {
    local said
    if said=$( ("$@") 2>&1); then
        echo "ok: passes: $*"
    else
        wrong "$* fails on a picture it must pass: $said"
    fi
}

# fails REASON CHECK ARGUMENT...: the check fails, and says REASON.
fails() {
    local reason=$1 said
    shift
    if said=$( ("$@") 2>&1); then
        wrong "$* passes on a picture it must fail (for \"$reason\"): $said"
    elif [[ $said != *"$reason"* ]]; then
        wrong "$* fails, but not for \"$reason\": $said"
    else
        echo "ok: fails for \"$reason\": $*"
    fi
}

# is COUNT COMMAND...: the command prints COUNT.
is() {
    local expected=$1 said
    shift
    said=$("$@" 2>&1) || true
    if [ "$said" = "$expected" ]; then
        echo "ok: $expected = $*"
    else
        wrong "$*: '$said', expected $expected"
    fi
}

real() { echo "$pictures/$1.png"; }

echo "--- pixel counts, by what the pixels are"
# 10x10: black, a 5x4 white block, a 3x3 block of floor, and single pixels near black, near
# the floor and a dark grey that is neither.
known=$work/known.png
convert -size 10x10 xc:black -fill white -draw 'rectangle 0,0 4,3' \
    -fill "$floor_blue" -draw 'rectangle 6,6 8,8' -fill 'rgb(4,4,4)' -draw 'point 9,0' \
    -fill 'rgb(0,0,70)' -draw 'point 9,1' -fill 'rgb(40,40,40)' -draw 'point 9,2' "$known"
is 69 scene_count "$known" 10x10+0+0 "$sky_black" 2
is 0 scene_count "$known" 5x4+0+0 "$sky_black" 2
is 20 scene_count "$known" 10x10+0+0 "$wall_white" 3
is 10 scene_count "$known" 10x10+0+0 "$floor_blue" 3
is 9 scene_count "$known" 3x3+6+6 "$floor_blue" 3
is 0 scene_count "$known" 10x10+0+0 "$minimap_yellow" 3
is 1 scene_count "$known" 1x1+9+2 'rgb(40,40,40)' 0
# The white block moved one pixel right: its first column and the column after it.
convert "$known" -fill black -draw 'rectangle 0,0 0,3' -fill white -draw 'rectangle 5,0 5,3' \
    "$work/known-moved.png"
is 8 python3 "$here/scene_pixels.py" changed "$known" "$work/known-moved.png" 10x10+0+0 \
    "$wall_white" 3
fails "cannot count" scene_expect "$known" 20x20+0+0 "$sky_black" 2 at-least 0 "outside"
fails "cannot count" scene_expect "$work/none.png" 10x10+0+0 "$sky_black" 2 at-least 0 "none"

echo "--- the scene checks on their pictures"
empty=$work/empty.png
floor=$work/floor.png
convert -size 800x600 xc:black "$empty"
convert -size 800x600 "xc:$floor_blue" "$floor"
passes scene_check "$(real follow)"
passes scene_check "$(real moved)"
fails "white wall tops" scene_check "$(real chase)"
fails "the car at the centre" scene_check "$(real overview)"
fails "dark blue floor" scene_check "$empty"
fails "white wall tops" scene_check "$floor"

passes scene_check_moved "$(real follow)" "$(real moved)"
fails "the view did not move" scene_check_moved "$(real follow)" "$(real follow)"
fails "the view did not move" scene_check_moved "$empty" "$floor"

passes scene_check_chase "$(real chase)"
fails "black sky at the top (Chase)" scene_check_chase "$(real follow)"
fails "black sky at the top (Chase)" scene_check_chase "$(real overview)"
fails "black sky at the top (Chase)" scene_check_chase "$floor"
fails "floor at the bottom (Chase)" scene_check_chase "$empty"

passes scene_check_overview "$(real overview)"
fails "black left of the floor (Overview)" scene_check_overview "$(real follow)"
fails "black left of the floor (Overview)" scene_check_overview "$(real chase)"
fails "black left of the floor (Overview)" scene_check_overview "$floor"
fails "the whole floor (Overview)" scene_check_overview "$empty"

echo "--- each expectation alone, its region painted over in its own picture"
# A grey that is none of the scene's colours; an at-most expectation gets its own colour.
grey="rgb(128,128,128)"
each_expectation() {
    local picture=$1 table=$2 region colour fuzz bound limit what paint w h x y painted
    while read -r region colour fuzz bound limit what; do
        [ -n "$region" ] || continue
        paint=$grey
        [ "$bound" = at-least ] || paint=$colour
        IFS='x+' read -r w h x y <<<"$region"
        painted=$work/painted.png
        convert "$picture" -fill "$paint" -draw "rectangle $x,$y $((x + w - 1)),$((y + h - 1))" \
            "$painted"
        fails "$what:" scene_expect "$painted" "$region" "$colour" "$fuzz" "$bound" "$limit" "$what"
    done <<<"$table"
}
each_expectation "$(real follow)" "$scene_start_view"
each_expectation "$(real chase)" "$scene_chase_view"
each_expectation "$(real overview)" "$scene_overview"

echo "--- the minimap, tile by tile"
minimap() { python3 "$here/minimap_tiles.py" "$@"; }
passes minimap "$(real octagon)" "$tracks/octagon.txt"
fails "does not show" minimap "$(real octagon)" "$tracks/original.txt"
fails "does not show" minimap "$(real follow)" "$tracks/octagon.txt"
fails "does not show" minimap "$empty" "$tracks/octagon.txt"
fails "does not show" minimap "$floor" "$tracks/octagon.txt"
fails "cannot read" minimap "$work/none.png" "$tracks/octagon.txt"
# A phone's picture, shown smaller and scaled back up (the web page's tracks test).
passes minimap "$(real speedway-phone)" "$tracks/speedway.txt" --scaled
fails "does not show" minimap "$(real speedway-phone)" "$tracks/octagon.txt" --scaled
fails "does not show" minimap "$empty" "$tracks/speedway.txt" --scaled
# The car's mark at the top of its pulse over the start tile's wall line (WebKitGTK's
# screenshot in the three engines' test): counted with --marker only.
fails "does not show" minimap "$(real speedway-marker)" "$tracks/speedway.txt"
passes minimap "$(real speedway-marker)" "$tracks/speedway.txt" --marker
fails "does not show" minimap "$(real speedway-marker)" "$tracks/octagon.txt" --marker
fails "does not show" minimap "$empty" "$tracks/speedway.txt" --marker

echo "--- the window's icon"
# The icon as xprop prints the window's _NET_WM_ICON: width, height, then ARGB pixels, for
# each PNG given (HOW: as it is, mirrored, or clear).
icon_property() {
    python3 - "$@" <<'END'
import subprocess
import sys
numbers = []
for argument in sys.argv[1:]:
    how, path = argument.split(":", 1)
    size = subprocess.run(["identify", "-format", "%w %h", path], check=True,
                          stdout=subprocess.PIPE).stdout.split()
    width, height = int(size[0]), int(size[1])
    data = subprocess.run(["convert", path, "-depth", "8", "rgba:-"], check=True,
                          stdout=subprocess.PIPE).stdout
    rows = [data[4 * width * y:4 * width * (y + 1)] for y in range(height)]
    numbers += [width, height]
    for row in rows:
        pixels = [tuple(row[4 * x:4 * x + 4]) for x in range(width)]
        if how == "mirrored":
            pixels.reverse()
        for r, g, b, a in pixels:
            numbers.append(0 if how == "clear" else a << 24 | r << 16 | g << 8 | b)
print("_NET_WM_ICON=" + ", ".join(map(str, numbers)))
END
}
icons=$root/res/icon
icon_check() {
    icon_property "$@" >"$work/icon"
    python3 "$here/window_icon_check.py" "$work/icon" "$icons/drive-32.png"
}
passes icon_check "plain:$icons/drive-48.png" "plain:$icons/drive-32.png"
fails "differs from" icon_check "mirrored:$icons/drive-32.png"
fails "differs from" icon_check "clear:$icons/drive-32.png"
fails "no 32x32 image" icon_check "plain:$icons/drive-48.png"
echo "_NET_WM_ICON:  not found." >"$work/no-icon"
fails "has no _NET_WM_ICON" python3 "$here/window_icon_check.py" "$work/no-icon" "$icons/drive-32.png"

if [ "$failures" -gt 0 ]; then
    echo "$failures picture check case(s) failed" >&2
    exit 1
fi
echo "Picture checks test passed."
