#!/usr/bin/python3
"""The recalculation benchmark's book for the peers.

Usage: make_recalc_book.py FOLDER

Writes FOLDER/recalc.gnumeric: one sheet of 50,000 rows, column A numbers
((n - 1) mod 7 in row n), B1 = A1 and Bn = B(n-1) + An, Cn = SUM(An:A(n+9))
(cut at the last row), as bench/recalc_bench.cpp builds it; then, through
ssconvert, FOLDER/recalc.xls, and a one-cell book FOLDER/one.xls for the
start-up time. ssconvert runs with HOME, XDG_* and TMPDIR in FOLDER."""
import sys

from gnumeric_books import book_xml, write_books

ROWS = 50_000


def cells():
    for n in range(1, ROWS + 1):
        row = n - 1
        yield '<gnm:Cell Row="%d" Col="0" ValueType="40">%d</gnm:Cell>' % (row, row % 7)
        yield '<gnm:Cell Row="%d" Col="1">=%s</gnm:Cell>' % (row, "A1" if n == 1 else "B%d+A%d" % (n - 1, n))
        yield '<gnm:Cell Row="%d" Col="2">=SUM(A%d:A%d)</gnm:Cell>' % (row, n, min(n + 9, ROWS))


def main():
    write_books(sys.argv[1], [("recalc", book_xml("".join(cells()), ROWS, 3)),
                              ("one", book_xml('<gnm:Cell Row="0" Col="0">=1+1</gnm:Cell>', 1, 3))])


if __name__ == "__main__":
    main()
