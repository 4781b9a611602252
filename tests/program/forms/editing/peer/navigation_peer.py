#!/usr/bin/python3
"""Tab and Enter against the input cells an Excel 97 reader sees.

The GUI test pressed Tab (row order) or Enter (down a column, on a vertical
form) from the first input cell of each page until the selection stayed,
logging each cell selected, and saved the book. Here python3-xlrd reads the
book with its formatting and judges each cell as the template checker's
contract_xlrd_peer.py does (fill, border, frozen panes, the "R" column,
reserved texts), leaving out formula cells, formula-hidden ones and hidden
rows. The logged cells must be exactly those, in reading order from the
first, or down the first cell's column for a vertical form.

usage: navigation_peer.py BOOK SELECTIONS_TSV
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "..", "data"))
from contract_xlrd_peer import Book  # noqa: E402


def name(row, col):
    letters = ""
    while col:
        col, rest = divmod(col - 1, 26)
        letters = chr(65 + rest) + letters
    return "%s%d" % (letters, row)


def input_cells(book, sheet):
    """1-based (row, col) of the cells that take typing, in reading order."""
    out = []
    for row in range(sheet.nrows):
        info = sheet.rowinfo_map.get(row)
        if info is not None and info.hidden:
            continue
        for col in range(sheet.ncols):
            if (sheet.name, row, col) in book.formulas:
                continue
            if book.xf(sheet, row, col).protection.formula_hidden:
                continue
            if book.takes_typing(sheet, row, col):
                out.append((row + 1, col + 1))
    return out


def main():
    book = Book(sys.argv[1], {})
    logged = {}
    for line in open(sys.argv[2], encoding="utf-8"):
        sheet, order, row, col = line.rstrip("\n").split("\t")
        logged.setdefault((sheet, order), []).append((int(row), int(col)))
    failures = []
    for (name_of_sheet, order), visited in logged.items():
        sheet = book.sheet(name_of_sheet)
        if sheet is None:
            failures.append("no sheet %s in the saved book" % name_of_sheet)
            continue
        cells = input_cells(book, sheet)
        first = visited[0]
        if order == "column":
            cells = sorted(c for c in cells if c[1] == first[1])
        expected = cells[cells.index(first):] if first in cells else cells
        if visited != expected:
            failures.append("%s (%s): visited %s, the reader's input cells %s"
                            % (name_of_sheet, order, " ".join(name(*c) for c in visited),
                               " ".join(name(*c) for c in expected)))
        elif len(expected) < 2:
            failures.append("%s: too few input cells to judge a move" % name_of_sheet)
    for failure in failures:
        print(failure)
    print("%d pages, %d failures" % (len(logged), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
