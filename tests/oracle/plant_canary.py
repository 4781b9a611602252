#!/usr/bin/python3
"""Plants a wrong cached result in an Excel 97 file.

Usage: plant_canary.py IN OUT

Copies IN to OUT and gives the first FORMULA record of the first sheet
whose cached result is a number a wrong one (the right one plus 1000.25),
with its "calculate always" bit cleared. A program that shows the right
value for that cell recalculated it. Prints one line: ROW<TAB>COL<TAB>the
right value<TAB>the planted value.
"""
import shutil
import struct
import sys

import olefile

BOF = 0x0809
FORMULA = 0x0006
OFFSET = 1000.25


def plant(data):
    """The stream with the canary in; (row, col, right, planted)."""
    out = bytearray(data)
    pos = 0
    sheet = -1
    while pos + 4 <= len(out):
        kind, length = struct.unpack_from("<HH", out, pos)
        body = pos + 4
        if kind == BOF and length >= 4 and struct.unpack_from("<H", out, body + 2)[0] == 0x10:
            sheet += 1
        elif kind == FORMULA and sheet == 0 and length >= 22 and out[body + 12:body + 14] != b"\xff\xff":
            row, col = struct.unpack_from("<HH", out, body)
            (right,) = struct.unpack_from("<d", out, body + 6)
            planted = right + OFFSET
            struct.pack_into("<d", out, body + 6, planted)
            (options,) = struct.unpack_from("<H", out, body + 14)
            struct.pack_into("<H", out, body + 14, options & ~0x0001)
            return bytes(out), (row, col, right, planted)
        pos = body + length
    raise SystemExit("no FORMULA record with a number result on the first sheet")


def main():
    source, target = sys.argv[1], sys.argv[2]
    with olefile.OleFileIO(source) as ole:
        data = ole.openstream("Workbook").read()
    changed, (row, col, right, planted) = plant(data)
    shutil.copyfile(source, target)
    # Same length: olefile rewrites the stream in place.
    with olefile.OleFileIO(target, write_mode=True) as ole:
        ole.write_stream("Workbook", changed)
    print("%d\t%d\t%r\t%r" % (row, col, right, planted))


if __name__ == "__main__":
    main()
