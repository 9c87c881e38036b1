#!/usr/bin/env python3
"""Checks an indexed icon shows the same picture as the full colour one it was cut down
from: same size, every channel of every pixel within 2 levels, decoded with Python's own
zlib. Usage: icon_palette_check.py FULL.png INDEXED.png"""
import sys

from icon_files_check import png_pixels


def main(full_path, indexed_path):
    with open(full_path, "rb") as f:
        full = png_pixels(f.read(), full_path)
    with open(indexed_path, "rb") as f:
        indexed = png_pixels(f.read(), indexed_path)
    if full[:2] != indexed[:2]:
        sys.exit("FAIL: %s is %dx%d, %s is %dx%d" % ((full_path,) + full[:2] + (indexed_path,) + indexed[:2]))
    worst = max(abs(a - b) for want, got in zip(full[2], indexed[2]) for a, b in zip(want, got))
    if worst > 2:
        sys.exit("FAIL: %s differs from %s by up to %d levels" % (indexed_path, full_path, worst))
    print("ok: %s shows %s's picture (within %d levels)" % (indexed_path, full_path, worst))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
