#!/usr/bin/python3
"""The loading benchmark's book.

Usage: make_load_book.py FOLDER

Writes FOLDER/load.gnumeric: one sheet of 50,000 rows × 6 columns: A an
integer, B a decimal, C one of ten repeated texts, D a text of its own, E a
date (yyyy-mm-dd), F a formula (=A*B+E of its row). ssconvert turns it into
FOLDER/load.xls (about 5 MB), and a one-cell book into FOLDER/one.xls for
the peers' start-up time. ssconvert runs with HOME, XDG_* and TMPDIR in
FOLDER."""
import sys
from xml.sax.saxutils import escape

from gnumeric_books import book_xml, write_books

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


def main():
    write_books(sys.argv[1], [("load", book_xml("".join(cells()), ROWS, 6, "Data")),
                              ("one", book_xml('<gnm:Cell Row="0" Col="0" ValueType="40">1</gnm:Cell>', 1, 1, "Data"))])


if __name__ == "__main__":
    main()
