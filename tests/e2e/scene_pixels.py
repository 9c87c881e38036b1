#!/usr/bin/env python3
"""Counts pixels of a screenshot by what they are: the pixels of a region that lie within a
fuzz of a colour, whatever that colour is (black and white as much as any other).

A pixel is the colour when its distance from it, the root mean square of the differences of
red, green and blue (each 0 to 255), is at most FUZZ percent of 255: the measure of
ImageMagick's -fuzz, which the checks' fuzzes were chosen with.

    scene_pixels.py count IMAGE REGION COLOUR FUZZ
        how many pixels of REGION (WxH+X+Y) in IMAGE are COLOUR (rgb(R,G,B))
    scene_pixels.py changed BEFORE AFTER REGION COLOUR FUZZ
        how many pixels of REGION are COLOUR in one of the two images and not in the other

Prints the number. A region that is not wholly inside the image, an image that cannot be
read or a colour that cannot be parsed is an error (exit code 2), never a count.
"""
import collections
import re
import subprocess
import sys

REGION = re.compile(r"(\d+)x(\d+)\+(\d+)\+(\d+)$")
COLOUR = re.compile(r"rgb\((\d+),(\d+),(\d+)\)$")


class Unusable(Exception):
    pass


def parse(pattern, text, what):
    match = pattern.match(text.replace(" ", ""))
    if not match:
        raise Unusable(f"not a {what}: {text!r}")
    return tuple(int(number) for number in match.groups())


def region_pixels(image, region):
    """The region's pixels as 8-bit RGB bytes, three to a pixel."""
    width, height, _, _ = parse(REGION, region, "region WxH+X+Y")
    done = subprocess.run(["convert", image, "-crop", region, "+repage", "-alpha", "off",
                           "-depth", "8", "ppm:-"], capture_output=True)
    if done.returncode != 0:
        raise Unusable(f"cannot read {image}: {done.stderr.decode(errors='replace').strip()}")
    # P6, width, height, largest value, then the pixels row by row. A region partly outside
    # the picture comes out smaller.
    fields = done.stdout.split(maxsplit=4)
    if len(fields) < 5 or fields[0] != b"P6" or fields[3] != b"255":
        raise Unusable(f"cannot read {image}: not an 8-bit picture")
    if (int(fields[1]), int(fields[2])) != (width, height) or len(fields[4]) != 3 * width * height:
        raise Unusable(f"{region} is not inside {image}")
    return fields[4]


def matches(colour, fuzz):
    """A test of (r, g, b) against the colour within fuzz percent."""
    limit = 3 * (float(fuzz) / 100 * 255) ** 2
    return lambda pixel: sum((a - b) ** 2 for a, b in zip(pixel, colour)) <= limit


def colour_mask(pixels, colour, fuzz):
    """For each pixel, whether it is the colour."""
    near = matches(colour, fuzz)
    seen = {}
    mask = []
    for pixel in zip(pixels[0::3], pixels[1::3], pixels[2::3]):
        if pixel not in seen:
            seen[pixel] = near(pixel)
        mask.append(seen[pixel])
    return mask


def count(image, region, colour, fuzz):
    pixels = region_pixels(image, region)
    near = matches(parse(COLOUR, colour, "colour rgb(R,G,B)"), fuzz)
    # A screenshot has few distinct colours: each is measured once.
    kinds = collections.Counter(zip(pixels[0::3], pixels[1::3], pixels[2::3]))
    return sum(number for pixel, number in kinds.items() if near(pixel))


def changed(before, after, region, colour, fuzz):
    wanted = parse(COLOUR, colour, "colour rgb(R,G,B)")
    first = colour_mask(region_pixels(before, region), wanted, fuzz)
    second = colour_mask(region_pixels(after, region), wanted, fuzz)
    return sum(a != b for a, b in zip(first, second))


def main(argv):
    try:
        if len(argv) == 5 and argv[0] == "count":
            print(count(*argv[1:]))
        elif len(argv) == 6 and argv[0] == "changed":
            print(changed(*argv[1:]))
        else:
            raise Unusable("usage: scene_pixels.py count IMAGE REGION COLOUR FUZZ | "
                           "changed BEFORE AFTER REGION COLOUR FUZZ")
    except (Unusable, ValueError) as error:
        print(f"scene_pixels.py: {error}", file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
