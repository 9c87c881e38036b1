#!/usr/bin/env python3
"""Checks the icon an X window shows: the 32x32 image of its _NET_WM_ICON (as printed by
xprop -notype -f _NET_WM_ICON 32c '=$0+\\n' _NET_WM_ICON) must be the given 32x32 PNG,
within 2 levels a channel (straight alpha; colour only where the pixel is not clear).
Usage: window_icon_check.py XPROP_OUTPUT PNG"""
import subprocess
import sys


def png_rgba(path):
    """The 32x32 PNG's pixels, 4 bytes each (straight alpha), as ImageMagick decodes them."""
    data = subprocess.run(["convert", path, "-depth", "8", "rgba:-"], check=True,
                          stdout=subprocess.PIPE).stdout
    if len(data) != 32 * 32 * 4:
        sys.exit("FAIL: %s is not 32x32 (%d bytes of pixels)" % (path, len(data)))
    return data


def images(numbers):
    at = 0
    while at + 2 <= len(numbers):
        width, height = numbers[at], numbers[at + 1]
        yield width, height, numbers[at + 2 : at + 2 + width * height]
        at += 2 + width * height


def main(xprop_path, png_path):
    text = open(xprop_path).read()
    if "=" not in text:
        sys.exit("FAIL: the window has no _NET_WM_ICON")
    numbers = [int(n) for n in text.split("=", 1)[1].replace(",", " ").split()]
    shown = {(w, h): pixels for w, h, pixels in images(numbers)}
    if (32, 32) not in shown:
        sys.exit("FAIL: the window's icon has no 32x32 image (sizes %s)" % sorted(shown))
    pixels = png_rgba(png_path)
    worst = 0
    for y in range(32):
        for x in range(32):
            argb = shown[(32, 32)][y * 32 + x]
            got = ((argb >> 16) & 255, (argb >> 8) & 255, argb & 255, argb >> 24)
            want = tuple(pixels[4 * (y * 32 + x) : 4 * (y * 32 + x) + 4])
            channels = range(4) if want[3] > 0 else [3]
            worst = max([worst] + [abs(got[c] - want[c]) for c in channels])
    if worst > 2:
        sys.exit("FAIL: the window's 32x32 icon differs from %s by up to %d levels" % (png_path, worst))
    print("ok: the window shows the program's icon (32x32 within %d levels)" % worst)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
