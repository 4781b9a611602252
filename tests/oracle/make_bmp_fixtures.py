#!/usr/bin/python3
"""Writes the BMP fixtures in tests/fuzz/bmp_reader with Python's struct
module, independently of the layer's own writer. Run it from the source
folder when the fixtures need to be made again."""
import os
import struct
import sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fuzz", "bmp_reader")


def bmp(info, table, rows, row_bytes):
    """rows are given top row first and stored bottom row first."""
    stride = (row_bytes + 3) // 4 * 4
    bits = b"".join(r.ljust(stride, b"\0") for r in reversed(rows))
    offset = 14 + len(info) + len(table)
    return struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset) + info + table + bits


def info40(width, height, bits, compression=0, used=0):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, 0, 3780, 3780, used, 0)


def quad(r, g, b):
    return bytes([b, g, r, 0])


def main():
    os.makedirs(OUT, exist_ok=True)
    red, green, blue, white = (255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255)
    files = {}
    # 3x2, 8 bits, four colours: top row red white white, bottom row white white blue.
    table = quad(*red) + quad(*green) + quad(*blue) + quad(*white)
    files["palette8.bmp"] = bmp(info40(3, 2, 8, used=4), table, [bytes([0, 3, 3]), bytes([3, 3, 2])], 3)
    # 2x2, 4 bits, the 12-byte core header with three-byte colours: green white / white white.
    core = struct.pack("<IHHHH", 12, 2, 2, 1, 4)
    triples = bytes([0, 255, 0]) + bytes([255, 255, 255]) + bytes(3 * 14)
    files["core4.bmp"] = bmp(core, triples, [bytes([0x01]), bytes([0x11])], 1)
    # 2x2, 24 bits: red green / blue white.
    px = lambda c: bytes([c[2], c[1], c[0]])
    files["rgb24.bmp"] = bmp(info40(2, 2, 24), b"", [px(red) + px(green), px(blue) + px(white)], 6)
    # 2x1, 16 bits with 5-6-5 masks after the header: red, blue.
    masks = struct.pack("<III", 0xF800, 0x07E0, 0x001F)
    files["bitfields16.bmp"] = bmp(info40(2, 1, 16, compression=3), masks, [struct.pack("<HH", 0xF800, 0x001F)], 4)
    # 9x1, 1 bit: black and white alternating.
    files["mono1.bmp"] = bmp(info40(9, 1, 1, used=2), quad(0, 0, 0) + quad(*white), [bytes([0x55, 0x00])], 2)
    # The 8-bit file cut inside its bits.
    files["truncated.bmp"] = files["palette8.bmp"][:-5]
    for name, data in files.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    sys.exit(main())
