#!/usr/bin/env bash
# Checks the committed icons still show the drawing: scripts/make-icons makes them afresh into
# a temporary folder, and each committed file (each image of the Windows icon) must hold
# what the fresh one holds, compared pixel by pixel within a small tolerance (the tools'
# versions may round a level differently or dither a palette differently, but a changed
# drawing moves whole edges or colours). The Windows icon must hold 32-bit images of 16, 24,
# 32, 48 and 256 pixels.
# Usage: tests/icons_check.sh
set -euo pipefail
root=$(realpath "$(dirname "$0")/..")
committed=$root/res/icon
fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

"$root/scripts/make-icons" "$fresh"

# The root mean square difference, as a fraction of full scale: a palette or a tool's rounding
# stays well under it (0.0006), a band recoloured by 16 levels or a wall a pixel wider does
# not (0.0045, 0.028).
tolerance=0.002
# FILE FRESH: fails unless the two images are the same size and alike within the tolerance.
alike() {
    local size_a size_b difference
    size_a=$(identify -format '%wx%h' "$1")
    size_b=$(identify -format '%wx%h' "$2")
    [ "$size_a" = "$size_b" ] || fail "$1 is $size_a, the drawing $size_b"
    # compare prints "absolute (fraction)" on stderr and exits 1 when the images differ.
    difference=$(compare -metric RMSE "$1" "$2" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p') || true
    [ -n "$difference" ] || fail "could not compare $1"
    awk -v d="$difference" -v t="$tolerance" 'BEGIN { exit !(d <= t) }' ||
        fail "$1 differs from the drawing by $difference (root mean square, at most $tolerance)"
    echo "ok: $(basename "$1") $size_a, within $difference of the drawing"
}

for size in 32 48 64 128 192 256 512; do
    alike "$committed/drive-$size.png" "$fresh/drive-$size.png"
    echo "    $(stat -c %s "$committed/drive-$size.png") bytes"
done

expected=$(for size in 16 24 32 48 256; do
    echo "--width=$size --height=$size --bit-depth=32"
done)
got=$(icotool --list "$committed/drive.ico" | sed 's/.*\(--width=[0-9]* --height=[0-9]* --bit-depth=[0-9]*\).*/\1/')
[ "$got" = "$expected" ] || fail "drive.ico holds:"$'\n'"$got"
for index in 0 1 2 3 4; do
    alike "$committed/drive.ico[$index]" "$fresh/drive.ico[$index]"
done
echo "ok: the committed icons show drive.svg (drive.ico: $(stat -c %s "$committed/drive.ico") bytes)"
