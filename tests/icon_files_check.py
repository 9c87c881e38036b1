#!/usr/bin/env python3
"""Checks the committed icon files decode as what they claim: each PNG's chunks, CRCs and
compressed rows (with Python's own zlib), its size; the Windows icon's directory and images,
whose 32x32 bitmap must hold the same pixels as the 32x32 PNG, and whose 256x256 entry is
that PNG. Usage: icon_files_check.py res/icon"""
import os
import struct
import sys
import zlib


def fail(message):
    sys.exit("FAIL: " + message)


def unfilter(raw, height, stride, pixel, name):
    """The rows of filtered PNG data (each row's filter byte first), as bytes."""
    rows, above = [], bytes(stride - 1)
    for y in range(height):
        kind, row = raw[y * stride], bytearray(raw[y * stride + 1 : (y + 1) * stride])
        for x in range(len(row)):
            left = row[x - pixel] if x >= pixel else 0
            up = above[x]
            up_left = above[x - pixel] if x >= pixel else 0
            if kind == 0:
                guess = 0
            elif kind == 1:
                guess = left
            elif kind == 2:
                guess = up
            elif kind == 3:
                guess = (left + up) // 2
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                guess = left if pa <= pb and pa <= pc else up if pb <= pc else up_left
            else:
                fail("%s: row %d has filter %d" % (name, y, kind))
            row[x] = (row[x] + guess) & 0xFF
        rows.append(bytes(row))
        above = row
    return rows


def png_pixels(data, name):
    """The RGBA rows of an 8-bit RGBA or 8-bit indexed, non-interlaced PNG."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail(name + ": no PNG signature")
    at, chunks = 8, []
    while at < len(data):
        length, kind = struct.unpack_from(">I4s", data, at)
        body = data[at + 8 : at + 8 + length]
        (crc,) = struct.unpack_from(">I", data, at + 8 + length)
        if zlib.crc32(kind + body) != crc:
            fail("%s: bad CRC in %s" % (name, kind))
        chunks.append((kind, body))
        at += 12 + length
    if chunks[0][0] != b"IHDR" or chunks[-1][0] != b"IEND":
        fail(name + ": chunks out of order")
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[0][1])
    if depth != 8 or colour not in (3, 6) or interlace != 0:
        fail(name + ": not 8-bit RGBA or indexed without interlace")
    raw = zlib.decompress(b"".join(body for kind, body in chunks if kind == b"IDAT"))
    pixel = 4 if colour == 6 else 1
    stride = 1 + pixel * width
    if len(raw) != stride * height:
        fail("%s: %d bytes of rows, expected %d" % (name, len(raw), stride * height))
    rows = unfilter(raw, height, stride, pixel, name)
    if colour == 6:
        return width, height, rows
    found = dict(chunks)
    if b"PLTE" not in found or len(found[b"PLTE"]) % 3 != 0:
        fail(name + ": indexed without a palette")
    palette, alphas = found[b"PLTE"], found.get(b"tRNS", b"")
    entries = len(palette) // 3
    if len(alphas) > entries:
        fail(name + ": more alphas than palette entries")
    alphas = alphas + b"\xff" * (entries - len(alphas))
    rgba = [palette[3 * i : 3 * i + 3] + alphas[i : i + 1] for i in range(entries)]
    out = []
    for y, row in enumerate(rows):
        if max(row) >= entries:
            fail("%s: row %d uses an entry past the palette's %d" % (name, y, entries))
        out.append(b"".join(rgba[i] for i in row))
    return width, height, out


def ico_images(data):
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if (reserved, kind) != (0, 1):
        fail("drive.ico: not an icon file")
    images = {}
    for i in range(count):
        w, h, _, _, planes, bits, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        images[w or 256] = (h or 256, planes, bits, data[offset : offset + size])
    return images


def dib_rgba_rows(image, size):
    header = struct.unpack_from("<IiiHHI", image, 0)
    if header != (40, size, 2 * size, 1, 32, 0):
        fail("drive.ico: %dx%d bitmap header %s" % (size, size, header))
    colours = image[40 : 40 + 4 * size * size]
    mask_row = (size + 31) // 32 * 4
    if len(image) != 40 + 4 * size * size + mask_row * size:
        fail("drive.ico: %dx%d bitmap has %d bytes" % (size, size, len(image)))
    rows = []
    for y in range(size - 1, -1, -1):  # stored bottom row first
        row = bytearray()
        for x in range(size):
            b, g, r, a = colours[4 * (y * size + x) : 4 * (y * size + x) + 4]
            row += bytes((r, g, b, a))
        rows.append(bytes(row))
    return rows


def main(folder):
    pngs = {}
    for size in (32, 48, 64, 128, 192, 256, 512):
        name = "drive-%d.png" % size
        with open(os.path.join(folder, name), "rb") as f:
            data = f.read()
        width, height, rows = png_pixels(data, name)
        if (width, height) != (size, size):
            fail("%s is %dx%d" % (name, width, height))
        if rows[0][3] != 0 or rows[size // 2][4 * (size // 2) + 3] != 255:
            fail(name + ": corners should be clear and the middle opaque")
        pngs[size] = (data, rows)
    with open(os.path.join(folder, "drive.ico"), "rb") as f:
        images = ico_images(f.read())
    if sorted(images) != [16, 24, 32, 48, 256]:
        fail("drive.ico holds sizes %s" % sorted(images))
    for size, (height, planes, bits, image) in images.items():
        if (height, planes, bits) != (size, 1, 32):
            fail("drive.ico: %d entry is %dx%d, %d planes, %d bits" % (size, size, height, planes, bits))
        if size < 256:
            dib_rgba_rows(image, size)
    if dib_rgba_rows(images[32][3], 32) != pngs[32][1]:
        fail("drive.ico: the 32x32 bitmap differs from drive-32.png")
    if images[256][3] != pngs[256][0]:
        fail("drive.ico: the 256x256 image is not drive-256.png")
    print("ok: the icon files decode, and the Windows icon matches the PNGs")


if __name__ == "__main__":
    main(sys.argv[1])
