#!/usr/bin/python3
"""Display cells and their entry columns against Gnumeric's reading of the
formulas.

The test committed two values on S50's display cells and saved the book
twice as Excel 97: TYPED with the values in their entry cells, REMOVED once
Override had taken them back. The fixture's rows:

- D25 =IF(E25="",B24*2,E25), entry cell E25;
- D26 =IF(B24>0,IF(F26="",B24,F26),0), entry cell F26 (two IF().

Each book is copied with a wrong cached result in D25's and D26's FORMULA
records (so a missing formula or a peer that does not recalculate fails),
then ssconvert --recalc shows its values:

- TYPED: D25 and E25 are D25_VALUE, D26 and F26 are D26_VALUE;
- REMOVED: E25 and F26 are empty, D25 is Gnumeric's B24 times two and D26
  is Gnumeric's B24 (which is above 0).

usage: entry_column_peer.py TYPED REMOVED SHEET D25_VALUE D26_VALUE WORK_FOLDER
"""
import os
import sys

import xlrd

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "..", "oracle", "calc"))
import peer_calc  # noqa: E402
from committed_values_peer import cell_at, number, origin, plant  # noqa: E402

DISPLAY_CELLS = ("D25", "D26")


def gnumeric_sheet(book_path, sheet_name, work):
    """Gnumeric's texts of the sheet after a recalculation of a copy whose
    display cells carry wrong cached results, indexed as the book's rows
    and columns."""
    names = xlrd.open_workbook(book_path).sheet_names()
    if sheet_name not in names:
        raise SystemExit("no sheet %s in %s: %r" % (sheet_name, book_path, names))
    index = names.index(sheet_name)
    os.makedirs(work, exist_ok=True)
    source = book_path
    for step, name in enumerate(DISPLAY_CELLS):
        target = os.path.join(work, "canary%d.xls" % step)
        plant(source, target, index, *cell_at(name))
        source = target
    sheets = peer_calc.gnumeric_values(source, work, peer_calc.private_env(work))
    top, left = origin(xlrd.open_workbook(book_path).sheet_by_index(index))
    rows = sheets[index] if index < len(sheets) else []
    padded = [[]] * top + [[""] * left + row for row in rows]

    def text(name):
        row, col = cell_at(name)
        return peer_calc.peer_text([padded], 0, row, col)

    return text


def main():
    typed_path, removed_path, sheet = sys.argv[1], sys.argv[2], sys.argv[3]
    d25, d26 = float(sys.argv[4]), float(sys.argv[5])
    work = os.path.abspath(sys.argv[6])
    failures = []

    def expect(what, got, want):
        value = number(got)
        print("%s: Gnumeric shows %r" % (what, got))
        if value is None or abs(value - want) > 1e-9:
            failures.append("%s: Gnumeric shows %r, expected %r" % (what, got, want))

    typed = gnumeric_sheet(typed_path, sheet, os.path.join(work, "typed"))
    expect("typed D25", typed("D25"), d25)
    expect("typed E25 (D25's entry cell)", typed("E25"), d25)
    expect("typed D26", typed("D26"), d26)
    expect("typed F26 (D26's entry cell, two IF()", typed("F26"), d26)

    removed = gnumeric_sheet(removed_path, sheet, os.path.join(work, "removed"))
    base = number(removed("B24"))
    if base is None or base <= 0:
        failures.append("removed B24: Gnumeric shows %r, not a number above 0" % removed("B24"))
    else:
        expect("removed D25 (B24*2)", removed("D25"), base * 2)
        expect("removed D26 (B24)", removed("D26"), base)
    for name in ("E25", "F26"):
        if removed(name).strip():
            failures.append("removed %s: Gnumeric shows %r, expected empty" % (name, removed(name)))

    for failure in failures:
        print(failure)
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
