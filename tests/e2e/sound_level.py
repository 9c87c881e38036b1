#!/usr/bin/env python3
"""The level of what the program last played, from the raw file SDL's disk audio driver
writes (signed 16-bit mono, native byte order, 48 kHz).

    sound_level.py FILE SECONDS   prints the RMS of the last SECONDS of samples (0 when
                                  the file holds fewer), and the number of samples read
"""
import array
import math
import os
import sys

RATE = 48000


def main():
    path, seconds = sys.argv[1], float(sys.argv[2])
    wanted = int(RATE * seconds)
    try:
        size = os.path.getsize(path)
    except OSError:
        print("0 0")
        return
    count = min(size // 2, wanted)
    samples = array.array("h")
    if count > 0:
        with open(path, "rb") as f:
            f.seek((size // 2 - count) * 2)
            samples.frombytes(f.read(count * 2))
    if len(samples) < wanted:
        print("0 %d" % len(samples))
        return
    rms = math.sqrt(sum(s * s for s in samples) / len(samples))
    print("%.1f %d" % (rms, len(samples)))


main()
