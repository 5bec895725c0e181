#!/usr/bin/env python3
"""Writes large PNG pictures of a quickly compressed pattern, to try decodes and memory by hand:
    scripts/write_large_pngs.py FOLDER [COUNT [SIDE [--alpha]]]
writes COUNT (default 6) pictures of SIDE x SIDE pixels (default 20000) named large-N.png, each
with its own colours, so that no two share their bytes. A 20000 x 20000 picture takes a few
seconds and about 20 MB."""
import os
import struct
import sys
import zlib


def chunk(kind, payload):
    return struct.pack(">I", len(payload)) + kind + payload + struct.pack(">I", zlib.crc32(kind + payload))


def write_png(path, side, index, alpha):
    channels = 4 if alpha else 3
    period = 256 * channels
    # One stretch of 256 pixels repeated along each row, shifted from row to row: deflate finds it
    # again at once. Each quarter of the rows has a colour of its own, so that the picture still
    # shows four bands when it is seen whole and its fine stripes blend.
    lines = []
    for band in range(4):
        stretch = bytearray()
        for x in range(256):
            pixel = [(x // 4 + 64 * band + 40 * index) % 256, (255 - x) // 2 + 32 * band, (x // 2 + 90 * index) % 256]
            if alpha:
                pixel.append(255 if x < 192 else 128)
            stretch += bytes(pixel)
        lines.append(bytes(stretch) * ((side * channels) // period + 2))
    compressor = zlib.compressobj(1)
    parts = []
    for y in range(side):
        shift = ((y // 64) * channels * 7) % period
        line = lines[min(3, y * 4 // side)]
        parts.append(compressor.compress(b"\x00" + line[shift:shift + side * channels]))
    parts.append(compressor.flush())
    header = struct.pack(">IIBBBBB", side, side, 8, 6 if alpha else 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", header))
        data = b"".join(parts)
        # Chunks of 1 MiB, as writers commonly split the picture's data.
        for start in range(0, len(data), 1 << 20):
            out.write(chunk(b"IDAT", data[start:start + (1 << 20)]))
        out.write(chunk(b"IEND", b""))


def main(argv):
    if len(argv) < 2:
        sys.stderr.write(__doc__)
        return 2
    folder = argv[1]
    count = int(argv[2]) if len(argv) > 2 else 6
    side = int(argv[3]) if len(argv) > 3 else 20000
    alpha = "--alpha" in argv
    os.makedirs(folder, exist_ok=True)
    for index in range(count):
        path = os.path.join(folder, "large-%d.png" % (index + 1))
        write_png(path, side, index, alpha)
        print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
