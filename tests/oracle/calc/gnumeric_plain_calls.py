#!/usr/bin/python3
"""IF and CHOOSE as Gnumeric writes them into an Excel 97 file.

Usage: gnumeric_plain_calls.py WORK_FOLDER

Builds a Gnumeric sheet with A2 = 4, B2 = "abc" and one formula per row of
column C, has ssconvert write it as an Excel 97 file and recalculate it as
text, and prints one line per FORMULA record of the file:
ROW<TAB>COL<TAB>token bytes in hex (the file's form)<TAB>Gnumeric's value.
ssconvert runs with HOME, XDG_* and TMPDIR in the work folder.
"""
import os
import struct
import subprocess
import sys
from xml.sax.saxutils import escape

import olefile

FORMULAS = [
    'CHOOSE(2,"p","q","r")',
    'IF(A2>3,B2&"x",1/0)',
    'IF(A2<3,B2&"x")',
    'CHOOSE(4,"p","q","r")',
    'IF(A2>3,CHOOSE(1,A2*2,1/0),"no")',
]
FORMULA_COL = 2
FORMULA = 0x0006


def private_env(work):
    env = dict(os.environ)
    for key in ("HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "TMPDIR"):
        env[key] = work
    env["LC_ALL"] = "C.UTF-8"
    return env


def formula_tokens(path):
    with olefile.OleFileIO(path) as ole:
        data = ole.openstream("Workbook").read()
    pos = 0
    while pos + 4 <= len(data):
        kind, length = struct.unpack_from("<HH", data, pos)
        body = data[pos + 4:pos + 4 + length]
        if kind == FORMULA and len(body) >= 22:
            row, col = struct.unpack_from("<HH", body, 0)
            (count,) = struct.unpack_from("<H", body, 20)
            yield row, col, body[22:22 + count]
        pos += 4 + length


def main():
    work = sys.argv[1]
    cells = ['<gnm:Cell Row="1" Col="0" ValueType="40">4</gnm:Cell>',
             '<gnm:Cell Row="1" Col="1" ValueType="60">abc</gnm:Cell>']
    for row, formula in enumerate(FORMULAS):
        cells.append(f'<gnm:Cell Row="{row}" Col="{FORMULA_COL}">={escape(formula)}</gnm:Cell>')
    sheet = (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        '<gnm:Workbook xmlns:gnm="http://www.gnumeric.org/v10.dtd">'
        "<gnm:SheetNameIndex><gnm:SheetName>Sheet1</gnm:SheetName></gnm:SheetNameIndex>"
        "<gnm:Sheets><gnm:Sheet><gnm:Name>Sheet1</gnm:Name>"
        f"<gnm:MaxCol>{FORMULA_COL + 1}</gnm:MaxCol><gnm:MaxRow>{len(FORMULAS)}</gnm:MaxRow>"
        f"<gnm:Cells>{''.join(cells)}</gnm:Cells>"
        "</gnm:Sheet></gnm:Sheets></gnm:Workbook>\n")
    source = os.path.join(work, "plain.gnumeric")
    book = os.path.join(work, "plain.xls")
    text = os.path.join(work, "plain.txt")
    with open(source, "w", encoding="utf-8") as f:
        f.write(sheet)
    for path in (book, text):
        if os.path.exists(path):
            os.remove(path)
    quiet = {"env": private_env(work), "check": True,
             "stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}
    subprocess.run(["ssconvert", "-T", "Gnumeric_Excel:excel_biff8", source, book], **quiet)
    subprocess.run(["ssconvert", "--recalc", "-T", "Gnumeric_stf:stf_assistant", "-O",
                    "format=raw separator=| quoting-mode=never", source, text], **quiet)
    with open(text, encoding="utf-8", newline="\n") as f:
        rows = f.read().split("\n")
    for row, col, tokens in formula_tokens(book):
        fields = rows[row].split("|")
        print(f"{row}\t{col}\t{tokens.hex()}\t{fields[col] if col < len(fields) else ''}")


if __name__ == "__main__":
    main()
