#!/usr/bin/python3
"""Prints the cached result of every FORMULA record in the "Workbook"
stream of an Excel 97 file: row, column and the 8 result bytes in hex."""
import struct
import sys

import olefile

FORMULA = 0x0006


def formula_results(path):
    with olefile.OleFileIO(path) as ole:
        data = ole.openstream("Workbook").read()
    pos = 0
    while pos + 4 <= len(data):
        kind, length = struct.unpack_from("<HH", data, pos)
        body = data[pos + 4:pos + 4 + length]
        if kind == FORMULA and len(body) >= 14:
            row, col = struct.unpack_from("<HH", body, 0)
            yield row, col, body[6:14]
        pos += 4 + length


if __name__ == "__main__":
    for row, col, result in formula_results(sys.argv[1]):
        print(row, col, result.hex())
