#!/usr/bin/python3
"""Walks the "Workbook" stream of an Excel 97 file.

Without options it prints the cached result of every FORMULA record: row,
column and the 8 result bytes in hex. With --json it prints every FORMULA
(sheet, row, column, token and result bytes, and the bytes after the
tokens), every NAME (options, sheet, text, tokens), SUPBOOK and EXTERNSHEET
as one JSON document."""
import json
import struct
import sys

import olefile

FORMULA = 0x0006
NAME = 0x0018
CONTINUE = 0x003C
BOF = 0x0809
BOUNDSHEET = 0x0085
SUPBOOK = 0x01AE
EXTERNSHEET = 0x0017


def records(path):
    with olefile.OleFileIO(path) as ole:
        data = ole.openstream("Workbook").read()
    pos = 0
    while pos + 4 <= len(data):
        kind, length = struct.unpack_from("<HH", data, pos)
        yield kind, data[pos + 4:pos + 4 + length]
        pos += 4 + length


def formula_results(path):
    for kind, body in records(path):
        if kind == FORMULA and len(body) >= 14:
            row, col = struct.unpack_from("<HH", body, 0)
            yield row, col, body[6:14]


def biff8_string(body, pos, count):
    """A string of count characters with its option byte; (text, end)."""
    option = body[pos]
    pos += 1
    runs = ext = 0
    if option & 0x08:
        runs = struct.unpack_from("<H", body, pos)[0]
        pos += 2
    if option & 0x04:
        ext = struct.unpack_from("<I", body, pos)[0]
        pos += 4
    if option & 0x01:
        text = body[pos:pos + 2 * count].decode("utf-16-le")
        pos += 2 * count
    else:
        text = body[pos:pos + count].decode("latin-1")
        pos += count
    return text, pos + 4 * runs + ext


def supbook(body):
    count = struct.unpack_from("<H", body, 0)[0]
    if body[2:4] == b"\x01\x04":
        return {"kind": "self", "sheets": count}
    if body[2:4] == b"\x01\x3a":
        return {"kind": "addin"}
    length = struct.unpack_from("<H", body, 2)[0]
    name, pos = biff8_string(body, 4, length)
    sheets = []
    for _ in range(count):
        n = struct.unpack_from("<H", body, pos)[0]
        text, pos = biff8_string(body, pos + 2, n)
        sheets.append(text)
    return {"kind": "external", "name": name, "sheets": sheets}


def dump(path):
    out = {"sheets": [], "formulas": [], "names": [], "supbooks": [], "externsheet": []}
    sheet = -1
    last = None
    for kind, body in records(path):
        if kind == CONTINUE and last is not None:
            body = last[1] + body
            kind = last[0]
            out[last[2]].pop()
        last = None
        if kind == BOF and len(body) >= 4 and struct.unpack_from("<H", body, 2)[0] == 0x10:
            sheet += 1
        elif kind == BOUNDSHEET:
            text, _ = biff8_string(body, 7, body[6])
            out["sheets"].append(text)
        elif kind == FORMULA and len(body) >= 22:
            row, col = struct.unpack_from("<HH", body, 0)
            length = struct.unpack_from("<H", body, 20)[0]
            # extra: what follows the tokens (array values, area caches).
            out["formulas"].append({"sheet": sheet, "row": row, "col": col, "result": body[6:14].hex(),
                                    "tokens": body[22:22 + length].hex(), "extra": body[22 + length:].hex()})
        elif kind == NAME:
            options, key, name_len, fmla_len, _, tab = struct.unpack_from("<HBBHHH", body, 0)
            text, pos = biff8_string(body, 14, name_len)
            if options & 0x20:
                text = "builtin:%02x" % ord(text[0])
            out["names"].append({"options": options, "sheet": tab, "text": text,
                                 "tokens": body[pos:pos + fmla_len].hex()})
            last = (NAME, body, "names")
        elif kind == SUPBOOK:
            out["supbooks"].append(supbook(body))
        elif kind == EXTERNSHEET:
            count = struct.unpack_from("<H", body, 0)[0]
            out["externsheet"] = [list(struct.unpack_from("<Hhh", body, 2 + 6 * i)) for i in range(count)]
    return out


if __name__ == "__main__":
    if sys.argv[1] == "--json":
        json.dump(dump(sys.argv[2]), sys.stdout, indent=1)
        print()
    else:
        for row, col, result in formula_results(sys.argv[1]):
            print(row, col, result.hex())
