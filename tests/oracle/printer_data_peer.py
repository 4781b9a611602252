#!/usr/bin/python3
"""The printer data of an Excel 97 file, for the print job peer check.

  pls XLS        one line per sheet substream: the sheet's number of PLS
                 records and, for the first, its length and the device name
                 of its UTF-16 device mode
  values XLS     ssconvert's reading of the sheets, one after the other,
                 "ROW COL TEXT"
"""
import os
import struct
import subprocess
import sys
import tempfile

import olefile

BOF = 0x0809
EOF_RECORD = 0x000A
PLS = 0x004D


def pls(path):
    with olefile.OleFileIO(path) as ole:
        data = ole.openstream("Workbook").read()
    pos, depth, found = 0, 0, None
    sheets = []
    while pos + 4 <= len(data):
        kind, length = struct.unpack_from("<HH", data, pos)
        body = data[pos + 4:pos + 4 + length]
        if kind == BOF:
            sub = struct.unpack_from("<H", body, 2)[0]
            if sub == 0x0010:
                found = []
        elif kind == PLS and found is not None:
            found.append(body)
        elif kind == EOF_RECORD and found is not None:
            sheets.append(found)
            found = None
        pos += 4 + length
    for records in sheets:
        if not records:
            print(0)
            continue
        first = records[0]
        name = first[2:66].decode("utf-16-le").split("\0", 1)[0]
        print(len(records), len(first), name)


def values(path):
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "values.txt")
        subprocess.run(["ssconvert", "-T", "Gnumeric_stf:stf_assistant",
                        "-O", "separator=| quoting-mode=never", path, out],
                       check=True, capture_output=True)
        with open(out, encoding="utf-8") as lines:
            for row, line in enumerate(lines):
                for col, text in enumerate(line.rstrip("\n").split("|")):
                    if text:
                        print(row, col, text)


if __name__ == "__main__":
    {"pls": pls, "values": values}[sys.argv[1]](*sys.argv[2:])
