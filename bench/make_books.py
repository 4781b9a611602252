#!/usr/bin/python3
"""The benchmark books, made with Gnumeric from its XML.

Usage: make_books.py FOLDER [NAME ...]

Writes FOLDER/NAME.gnumeric and, through ssconvert, FOLDER/NAME.xls for
each book below (all of them without names). A book of more than 50,000
rows spreads them over sheets of 50,000 (an Excel 97 sheet holds 65,536).

  load10k, load50k, load200k  the load shape: six columns per row, A an
      integer, B a decimal, C one of ten repeated texts, D a text of its
      own, E a date (yyyy-mm-dd), F the formula =A*B+E of its row
  heavy  the recalculation-heavy book, 50,000 rows: A numbers, B a running
      total (B1 = A1, Bn = B(n-1) + An), C = SUM(An:A(n+99)), E a key,
      D = VLOOKUP(En, $H$1:$I$1000, 2, FALSE) into a 1,000-row table of
      keys 1 to 1,000 in H and values in I, F = IF(Dn>Cn, Dn-Cn, Cn-Dn) and
      G = SUM(Fn:F(n+99)); windows are cut at the last row
  unsorted  heavy with its lookup table in no order: the keys 1 to 1,000
      stand in H in a scrambled order (row r holds key r * 389 mod 1,000
      + 1), each beside the value heavy gives it, so every formula has
      heavy's result while VLOOKUP's exact match cannot search by halves
  chain  recalc_bench's book, 50,000 rows: A numbers, B a running total,
      C = SUM(An:A(n+9)); for counting typed edits (callgrind_counts.sh)
  numbers10k, numbers50k, numbers200k  six columns of numbers per row
      (three whole, three with decimals), for memory per cell
  one  one number, the start-up figure of every program

Every book ends with a sheet "Tiny" holding one number: ssconvert writes
that sheet alone when it should load and recalculate without writing the
book out (compare_with_peers.sh). ssconvert runs with HOME, XDG_* and
TMPDIR in FOLDER/home."""
import sys
from xml.sax.saxutils import escape

from gnumeric_books import book_xml, sheet_xml, write_book

SHEET_ROWS = 50_000
WORDS = ["alpha", "bravo", "charlie", "delta", "echo", "foxtrot", "golf", "hotel", "india", "juliett"]
TABLE_ROWS = 1_000
WINDOW = 100


def number(row, col, value):
    return '<gnm:Cell Row="%d" Col="%d" ValueType="40">%r</gnm:Cell>' % (row, col, value)


def formula(row, col, text):
    return '<gnm:Cell Row="%d" Col="%d">=%s</gnm:Cell>' % (row, col, text)


def load_cells(first, rows):
    """Rows of the load shape; `first` numbers the book's rows across sheets."""
    for row in range(rows):
        n = first + row + 1
        r = row + 1
        yield number(row, 0, n * 37 % 100_003)
        yield number(row, 1, n * 1.25 + 0.01)
        yield '<gnm:Cell Row="%d" Col="2" ValueType="60">%s</gnm:Cell>' % (row, WORDS[n % len(WORDS)])
        yield '<gnm:Cell Row="%d" Col="3" ValueType="60">%s</gnm:Cell>' % (row, escape("item %07d" % n))
        yield ('<gnm:Cell Row="%d" Col="4" ValueType="40" ValueFormat="yyyy-mm-dd">%d</gnm:Cell>'
               % (row, 40_000 + n % 3_650))
        yield formula(row, 5, "A%d*B%d+E%d" % (r, r, r))


def number_cells(first, rows):
    for row in range(rows):
        n = first + row + 1
        yield number(row, 0, n)
        yield number(row, 1, n * 7 % 1_000)
        yield number(row, 2, n * 37 % 100_003)
        yield number(row, 3, n * 1.25 + 0.01)
        yield number(row, 4, n / 8.0 + 0.3)
        yield number(row, 5, (n % 977) * 3.75 - 11.5)


def table_key(row, scrambled):
    """The lookup table's key in 0-based `row`: 1 to 1,000 in order, or
    scrambled (389 and 1,000 have no common factor: every key once)."""
    return row * 389 % TABLE_ROWS + 1 if scrambled else row + 1


def heavy_cells(scrambled=False):
    rows = SHEET_ROWS
    for row in range(rows):
        r = row + 1
        last = min(r + WINDOW - 1, rows)
        yield number(row, 0, row % 7)
        yield formula(row, 1, "A1" if r == 1 else "B%d+A%d" % (r - 1, r))
        yield formula(row, 2, "SUM(A%d:A%d)" % (r, last))
        yield formula(row, 3, "VLOOKUP(E%d,$H$1:$I$%d,2,FALSE)" % (r, TABLE_ROWS))
        yield number(row, 4, r * 37 % TABLE_ROWS + 1)
        yield formula(row, 5, "IF(D%d>C%d,D%d-C%d,C%d-D%d)" % (r, r, r, r, r, r))
        yield formula(row, 6, "SUM(F%d:F%d)" % (r, last))
        if row < TABLE_ROWS:
            key = table_key(row, scrambled)
            yield number(row, 7, key)
            yield number(row, 8, key * 0.5 + 3)


def chain_cells():
    rows = SHEET_ROWS
    for row in range(rows):
        r = row + 1
        yield number(row, 0, row % 7)
        yield formula(row, 1, "A1" if r == 1 else "B%d+A%d" % (r - 1, r))
        yield formula(row, 2, "SUM(A%d:A%d)" % (r, min(r + 9, rows)))


def tiny():
    return ("Tiny", sheet_xml("Tiny", [number(0, 0, 1)], 1, 1))


def spread(name, rows, cols, cells):
    """A book of `rows` rows in sheets of SHEET_ROWS (named "Data" when
    there is one, "Data1", "Data2" ... otherwise), then the tiny sheet."""
    sheets = []
    count = (rows + SHEET_ROWS - 1) // SHEET_ROWS
    for i in range(count):
        first = i * SHEET_ROWS
        height = min(SHEET_ROWS, rows - first)
        sheet = "Data" if count == 1 else "Data%d" % (i + 1)
        sheets.append((sheet, sheet_xml(sheet, cells(first, height), height, cols)))
    return book_xml(sheets + [tiny()])


# Cells of each book, the tiny sheet's included.
CELLS = {
    "load10k": 10_000 * 6 + 1,
    "load50k": 50_000 * 6 + 1,
    "load200k": 200_000 * 6 + 1,
    "heavy": SHEET_ROWS * 7 + TABLE_ROWS * 2 + 1,
    "unsorted": SHEET_ROWS * 7 + TABLE_ROWS * 2 + 1,
    "chain": SHEET_ROWS * 3 + 1,
    "numbers10k": 10_000 * 6 + 1,
    "numbers50k": 50_000 * 6 + 1,
    "numbers200k": 200_000 * 6 + 1,
    "one": 2,
}

BOOKS = {
    "load10k": lambda: spread("load10k", 10_000, 6, load_cells),
    "load50k": lambda: spread("load50k", 50_000, 6, load_cells),
    "load200k": lambda: spread("load200k", 200_000, 6, load_cells),
    "heavy": lambda: book_xml([("Data", sheet_xml("Data", heavy_cells(), SHEET_ROWS, 9)), tiny()]),
    "unsorted": lambda: book_xml([("Data", sheet_xml("Data", heavy_cells(True), SHEET_ROWS, 9)), tiny()]),
    "chain": lambda: book_xml([("Data", sheet_xml("Data", chain_cells(), SHEET_ROWS, 3)), tiny()]),
    "numbers10k": lambda: spread("numbers10k", 10_000, 6, number_cells),
    "numbers50k": lambda: spread("numbers50k", 50_000, 6, number_cells),
    "numbers200k": lambda: spread("numbers200k", 200_000, 6, number_cells),
    "one": lambda: book_xml([("Data", sheet_xml("Data", [number(0, 0, 1)], 1, 1)), tiny()]),
}


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    names = sys.argv[2:] or list(BOOKS)
    for name in names:
        if name not in BOOKS:
            sys.exit("unknown book %s; books: %s" % (name, " ".join(BOOKS)))
        write_book(sys.argv[1], name, BOOKS[name]())


if __name__ == "__main__":
    main()
