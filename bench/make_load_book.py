#!/usr/bin/python3
"""The loading benchmark's book.

Usage: make_load_book.py FOLDER

Writes FOLDER/load.gnumeric: one sheet of 50,000 rows × 6 columns: A an
integer, B a decimal, C one of ten repeated texts, D a text of its own, E a
date (yyyy-mm-dd), F a formula (=A*B+E of its row). ssconvert turns it into
FOLDER/load.xls (about 5 MB), and a one-cell book into FOLDER/one.xls for
the peers' start-up time. ssconvert runs with HOME, XDG_* and TMPDIR in
FOLDER."""
import os
import subprocess
import sys
from xml.sax.saxutils import escape

ROWS = 50_000
WORDS = ["alpha", "bravo", "charlie", "delta", "echo", "foxtrot", "golf", "hotel", "india", "juliett"]


def cells():
    for row in range(ROWS):
        n = row + 1
        yield '<gnm:Cell Row="%d" Col="0" ValueType="40">%d</gnm:Cell>' % (row, n * 37 % 100_003)
        yield '<gnm:Cell Row="%d" Col="1" ValueType="40">%r</gnm:Cell>' % (row, n * 1.25 + 0.01)
        yield '<gnm:Cell Row="%d" Col="2" ValueType="60">%s</gnm:Cell>' % (row, WORDS[row % len(WORDS)])
        yield '<gnm:Cell Row="%d" Col="3" ValueType="60">%s</gnm:Cell>' % (row, escape("item %06d" % n))
        yield ('<gnm:Cell Row="%d" Col="4" ValueType="40" ValueFormat="yyyy-mm-dd">%d</gnm:Cell>'
               % (row, 40_000 + n % 3_650))
        yield '<gnm:Cell Row="%d" Col="5">=A%d*B%d+E%d</gnm:Cell>' % (row, n, n, n)


def book(body, rows):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<gnm:Workbook xmlns:gnm="http://www.gnumeric.org/v10.dtd"><gnm:SheetNameIndex>'
            "<gnm:SheetName>Data</gnm:SheetName></gnm:SheetNameIndex><gnm:Sheets><gnm:Sheet>"
            "<gnm:Name>Data</gnm:Name><gnm:MaxCol>6</gnm:MaxCol><gnm:MaxRow>%d</gnm:MaxRow>"
            "<gnm:Cells>%s</gnm:Cells></gnm:Sheet></gnm:Sheets></gnm:Workbook>\n" % (rows, body))


def main():
    folder = os.path.abspath(sys.argv[1])
    os.makedirs(folder, exist_ok=True)
    env = dict(os.environ)
    for var in ("HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "TMPDIR"):
        env[var] = os.path.join(folder, "home")
    os.makedirs(env["HOME"], exist_ok=True)
    for name, body, rows in (("load", "".join(cells()), ROWS),
                             ("one", '<gnm:Cell Row="0" Col="0" ValueType="40">1</gnm:Cell>', 1)):
        source = os.path.join(folder, name + ".gnumeric")
        with open(source + ".tmp", "w", encoding="utf-8") as out:
            out.write(book(body, rows))
        os.replace(source + ".tmp", source)
        subprocess.run(["ssconvert", "-T", "Gnumeric_Excel:excel_biff8", source, os.path.join(folder, name + ".xls")],
                       check=True, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


if __name__ == "__main__":
    main()
