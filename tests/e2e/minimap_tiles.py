#!/usr/bin/env python3
"""Checks that a screenshot's minimap shows a track file's track: every road tile of the
file has yellow wall lines inside it on the minimap, and every empty tile has none.

The minimap maps world (x, y) to the eye-space point (21 + 0.2 x, 15.75 + 0.2 y, -50) under
the 45-degree, 4:3 projection of the 800x600 view, so a tile is about 7.6 pixels across.

A picture shown smaller than 800x600 and scaled back up (a phone's page) has its one-pixel
wall lines blurred and half lost: with --scaled a dimmer yellow counts, and so does the car's
green mark, which may hide the one wall line left on its tile. With --marker the car's green
mark counts too, at full size: at the top of its pulse it hides a wall line, and a picture
taken seldom (a slow browser's screenshots) may catch it there every time.

Usage: minimap_tiles.py CLIENT_AREA.png TRACK.txt [--scaled | --marker]
Exit code 0 when it shows the track, 1 when it does not, 2 when a file cannot be read (never
taken for either answer).
"""
import math
import subprocess
import sys

REGION = (630, 0, 170, 150)  # x, y, width, height of the minimap corner
SCALE = 400 / (50 * math.tan(math.radians(22.5)) * 4 / 3)  # pixels per eye-space unit
TILE = 2.625


def screen(x, y):
    return 400 + (21 + 0.2 * x) * SCALE, 300 - (15.75 + 0.2 * y) * SCALE


class Unreadable(Exception):
    pass


def read_region(image):
    x, y, w, h = REGION
    done = subprocess.run(['convert', image, '-crop', f'{w}x{h}+{x}+{y}', '+repage',
                           '-alpha', 'off', '-depth', '8', 'ppm:-'], capture_output=True)
    # P6, width, height, max value, then the pixels
    fields = done.stdout.split(maxsplit=4)
    if done.returncode != 0 or len(fields) < 5 or (fields[1], fields[2]) != (b'%d' % w, b'%d' % h):
        raise Unreadable(f'cannot read the minimap of {image}: '
                         + done.stderr.decode(errors='replace').strip())
    return w, h, fields[4]


def map_lines(path):
    with open(path, encoding='utf-8') as track:
        lines = [line.rstrip('\r\n') for line in track if not line.startswith('#')]
    return [(line + '.' * 16)[:16] for line in lines[:16]]


def main():
    image, track = sys.argv[1:3]
    scaled = sys.argv[3:] == ['--scaled']
    marker = scaled or sys.argv[3:] == ['--marker']
    bright, dark = (160, 80) if scaled else (240, 40)
    try:
        width, height, pixels = read_region(image)
        tiles = map_lines(track)
    except (Unreadable, OSError) as error:
        print(f'minimap_tiles.py: {error}', file=sys.stderr)
        return 2

    def yellow(px, py):
        at = 3 * (py * width + px)
        r, g, b = pixels[at], pixels[at + 1], pixels[at + 2]
        return (r >= bright and g >= bright and b <= dark or
                marker and r <= dark and g >= bright and b <= dark)

    wrong = []
    for line, text in enumerate(tiles):
        row = 15 - line
        for column, tile in enumerate(text):
            left, bottom = -21 + TILE * column, -21 + TILE * row
            # The middle of the tile, clear of its neighbours' walls.
            x0, y0 = screen(left + 0.2 * TILE, bottom + 0.8 * TILE)
            x1, y1 = screen(left + 0.8 * TILE, bottom + 0.2 * TILE)
            count = sum(yellow(px - REGION[0], py - REGION[1])
                        for px in range(math.ceil(x0), math.floor(x1) + 1)
                        for py in range(math.ceil(y0), math.floor(y1) + 1))
            road = tile not in '. '
            if road != (count >= 3):
                wrong.append(f'line {line + 1}, column {column + 1} ({tile!r}): {count} yellow')
    if wrong:
        print(f'the minimap does not show {track}: ' + '; '.join(wrong[:8]), file=sys.stderr)
        return 1
    print(f'ok: the minimap shows the track of {track}, tile by tile')
    return 0


if __name__ == '__main__':
    sys.exit(main())
