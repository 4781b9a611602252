#!/usr/bin/python3
"""The recalculation benchmark's book for the peers.

Usage: make_recalc_book.py FOLDER

Writes FOLDER/recalc.gnumeric: one sheet of 50,000 rows, column A numbers
((n - 1) mod 7 in row n), B1 = A1 and Bn = B(n-1) + An, Cn = SUM(An:A(n+9))
(cut at the last row), as bench/recalc_bench.cpp builds it; then, through
ssconvert, FOLDER/recalc.xls, and a one-cell book FOLDER/one.xls for the
start-up time. ssconvert runs with HOME, XDG_* and TMPDIR in FOLDER."""
import os
import subprocess
import sys

ROWS = 50_000


def cells():
    for n in range(1, ROWS + 1):
        row = n - 1
        yield '<gnm:Cell Row="%d" Col="0" ValueType="40">%d</gnm:Cell>' % (row, row % 7)
        yield '<gnm:Cell Row="%d" Col="1">=%s</gnm:Cell>' % (row, "A1" if n == 1 else "B%d+A%d" % (n - 1, n))
        yield '<gnm:Cell Row="%d" Col="2">=SUM(A%d:A%d)</gnm:Cell>' % (row, n, min(n + 9, ROWS))


def book(body, rows):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<gnm:Workbook xmlns:gnm="http://www.gnumeric.org/v10.dtd"><gnm:SheetNameIndex>'
            "<gnm:SheetName>Sheet1</gnm:SheetName></gnm:SheetNameIndex><gnm:Sheets><gnm:Sheet>"
            "<gnm:Name>Sheet1</gnm:Name><gnm:MaxCol>3</gnm:MaxCol><gnm:MaxRow>%d</gnm:MaxRow>"
            "<gnm:Cells>%s</gnm:Cells></gnm:Sheet></gnm:Sheets></gnm:Workbook>\n" % (rows, body))


def main():
    folder = os.path.abspath(sys.argv[1])
    os.makedirs(folder, exist_ok=True)
    env = dict(os.environ)
    for var in ("HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "TMPDIR"):
        env[var] = os.path.join(folder, "home")
    os.makedirs(env["HOME"], exist_ok=True)
    for name, body, rows in (("recalc", "".join(cells()), ROWS),
                             ("one", '<gnm:Cell Row="0" Col="0">=1+1</gnm:Cell>', 1)):
        source = os.path.join(folder, name + ".gnumeric")
        with open(source + ".tmp", "w", encoding="utf-8") as out:
            out.write(book(body, rows))
        os.replace(source + ".tmp", source)
        subprocess.run(["ssconvert", source, os.path.join(folder, name + ".xls")], check=True, env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


if __name__ == "__main__":
    main()
