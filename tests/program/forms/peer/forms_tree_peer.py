#!/usr/bin/python3
"""The forms tree and the copies of forms as python3-xlrd and Gnumeric read
the saved workbook.

Order: the probe adds forms in a scrambled order and prints each folder's
forms in the tree's order. From the positions of their page-1 sheets in the
book xlrd reads, the placement rule gives each folder's order: CARRYFORWARD
(whose sheet is the book's last form sheet) first, any other form after the
last of its folder whose sheet comes before its own, or last when none
does; a form added between two others lands between them.

Copies: after a second and third S8 and a second S71, xlrd
(formatting_info) finds the copies' sheets at the end of the book, each
with the cells, row heights and column widths of the first copy's page,
which the same template filled. Once amounts are typed into every copy,
Gnumeric recalculates the book (a canary proves it did): "Ref"'s line-table
totals of S8 add the amounts of all three copies, and S73's summary rows
give each S71 copy's own figures.

usage: forms_tree_peer.py PROBE TEMPLATES WORK
"""
import os
import shutil
import subprocess
import sys

import xlrd

HERE = os.path.dirname(os.path.abspath(__file__))
ORACLE = os.path.join(HERE, "..", "..", "..", "oracle")
sys.path.insert(0, ORACLE)
sys.path.insert(0, os.path.join(ORACLE, "calc"))
sys.path.insert(0, HERE)
import peer_calc  # noqa: E402
from lines_peer import origin  # noqa: E402
from sheet_map_peer import install  # noqa: E402

COPY_SHEETS = ["S8__2_1", "S8__2_2", "S8__3_1", "S8__3_2", "S71__2"]


def run_probe(probe, args, env):
    out = subprocess.run([probe] + args, check=True, capture_output=True, env=env)
    return [line.split("\t") for line in out.stdout.decode("cp1252").splitlines()]


def placed(added, folder_of, position_of):
    """Each folder's forms as the placement rule puts them, adding in the
    probe's order: CARRYFORWARD first; any other form after the last form
    of its folder whose page-1 sheet comes before its own in the book, or
    last when there is none. S73 follows the first S71 or S72 at once."""
    folders = {}
    order = []
    for form in added:
        order.append(form)
        if form[0] in ("S71", "S72") and ("S73", "0") not in order:
            order.append(("S73", "0"))
    for form in order:
        items = folders.setdefault(folder_of[form], [])
        if form[0] == "CARRYFORWARD":
            items.insert(0, form)
            continue
        before = [i for i, item in enumerate(items) if position_of[item] < position_of[form]]
        items.insert(before[-1] + 1 if before else len(items), form)
    return folders


def check_order(probe, work, env, failures):
    book_path = os.path.join(work, "order.xls")
    added = []
    tree = {}
    folder_of = {}
    sheet_of = {}
    for fields in run_probe(probe, ["order", book_path], env):
        if fields[0] == "tree":
            form = (fields[2], fields[3])
            tree.setdefault(fields[1], []).append(form)
            folder_of[form] = fields[1]
            sheet_of[form] = fields[4]
        elif fields[0] == "added":
            added.append((fields[1], fields[2]))
    names = xlrd.open_workbook(book_path).sheet_names()
    checks = 1
    if len(added) < 8 or not set(added) <= set(folder_of):
        failures.append("the forms added %r are not all in the tree %r" % (added, tree))
        return checks
    position_of = {}
    for form, sheet in sheet_of.items():
        checks += 1
        if sheet not in names:
            failures.append("%r: page-1 sheet %r is not in the book" % (form, sheet))
            return checks
        position_of[form] = names.index(sheet)
    expected = placed(added, folder_of, position_of)
    for folder, items in tree.items():
        checks += 1
        if items != expected.get(folder):
            failures.append("folder %s: tree %r, the book's sheet order places %r"
                            % (folder, [(f, position_of[f]) for f in items], expected.get(folder)))
    # The order is the book's where no form came before all of its folder:
    # the GIFI folder took S101 between S100 and S125.
    checks += 1
    gifi = [position_of[f] for f in tree.get("0", [])]
    if len(gifi) != 3 or gifi != sorted(gifi):
        failures.append("folder 0 is not in the book's order: %r" % tree.get("0"))
    return checks


def same_page(book, copy, first, failures):
    """The copy's cells, row heights and column widths are the first copy's."""
    a, b = book.sheet_by_name(first), book.sheet_by_name(copy)
    checks = 0
    for row in range(max(a.nrows, b.nrows)):
        for col in range(max(a.ncols, b.ncols)):
            cell_a = (a.cell_type(row, col), a.cell_value(row, col)) \
                if row < a.nrows and col < a.ncols else (xlrd.XL_CELL_EMPTY, "")
            cell_b = (b.cell_type(row, col), b.cell_value(row, col)) \
                if row < b.nrows and col < b.ncols else (xlrd.XL_CELL_EMPTY, "")
            empty = (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK)
            if cell_a[0] in empty and cell_b[0] in empty:
                continue
            checks += 1
            if cell_a != cell_b:
                failures.append("%s row %d col %d: %r, %s has %r" % (copy, row + 1, col + 1, cell_b, first, cell_a))
    heights = lambda s: {r: (i.height, i.hidden) for r, i in s.rowinfo_map.items()}  # noqa: E731
    widths = lambda s: {c: i.width for c, i in s.colinfo_map.items()}  # noqa: E731
    checks += 2
    if heights(a) != heights(b):
        failures.append("%s row heights %r, %s has %r" % (copy, heights(b), first, heights(a)))
    if widths(a) != widths(b):
        failures.append("%s column widths %r, %s has %r" % (copy, widths(b), first, widths(a)))
    return checks


def check_copies(probe, work, env, failures):
    made_path = os.path.join(work, "copies.xls")
    typed_path = os.path.join(work, "typed.xls")
    inputs = [(f[1], int(f[2]), int(f[3]), float(f[4]))
              for f in run_probe(probe, ["copies", made_path, typed_path], env) if f[0] == "input"]
    book = xlrd.open_workbook(made_path, formatting_info=True)
    names = book.sheet_names()
    checks = 1
    if names[-len(COPY_SHEETS):] != COPY_SHEETS:
        failures.append("the book does not end with the copies' sheets: %r" % names[-8:])
        return checks
    for copy in COPY_SHEETS:
        first = copy.replace("__2", "").replace("__3", "")
        first = first if first in names else first + "_1"
        checks += same_page(book, copy, first, failures)
    # The fixture sets row 5 of S8's first page apart: the heights compared
    # above are not all the default.
    rows = book.sheet_by_name("S8__3_1").rowinfo_map
    checks += 1
    if 4 not in rows or 2 in rows and rows[2].height == rows[4].height:
        failures.append("S8__3_1 keeps no height of its own for row 5")

    canary = os.path.join(work, "canary.xls")
    planted = subprocess.run(["/usr/bin/python3", os.path.join(ORACLE, "plant_canary.py"), typed_path,
                              canary], check=True, capture_output=True, text=True).stdout.split("\t")
    canary_row, canary_col, right = int(planted[0]), int(planted[1]), planted[2]
    typed = xlrd.open_workbook(typed_path)
    names = typed.sheet_names()
    rows = peer_calc.gnumeric_values(canary, work, env)
    sheets = []
    for position, sheet_rows in enumerate(rows):
        top, left = origin(typed.sheet_by_index(position))
        sheets.append([[]] * top + [[""] * left + row for row in sheet_rows])
    ref = names.index("Ref")
    checks += 1
    text = peer_calc.peer_text(sheets, ref, canary_row, canary_col)
    if not peer_calc.same(["num", right], text, "gnumeric"):
        failures.append("gnumeric shows %s for the planted cell, not %s: it did not recalculate" % (text, right))

    def value(sheet, row, col):
        text = peer_calc.peer_text(sheets, names.index(sheet), row - 1, col - 1)
        try:
            return float(text.replace(",", "")) if text else 0.0
        except ValueError:
            return text

    def typed_sum(sheets_of, row, col):
        return sum(v for s, r, c, v in inputs if s in sheets_of and (r, c) == (row, col))

    # Ref's line table (E32 "S8" F32 line 100 of page 1, E33 F33 line 200 of
    # page 2) adds every copy.
    col_f = 6
    for row, page, cell in ((32, "1", (5, 2)), (33, "2", (7, 3))):
        pages = [n for n in names if n.startswith("S8") and n.endswith("_" + page)]
        expected = typed_sum(pages, *cell)
        checks += 1
        if len(pages) != 3 or value("Ref", row, col_f) != expected:
            failures.append("Ref F%d: gnumeric %r, the copies %r typed %r" % (row, value("Ref", row, col_f), pages,
                                                                           expected))
    # S73 page 1 column C: the template's rows 31 and 32, then one row a
    # copy of S71 adding its B5 and C5.
    col_c = 3
    summary = [value("S73_1", row, col_c) for row in range(31, 36)]
    expected = [1.0, 2.0] + [typed_sum([s], 5, 2) + typed_sum([s], 5, 3) for s in ("S71", "S71__2")] + [0.0]
    checks += 1
    if summary != expected:
        failures.append("S73_1 C31:C35: gnumeric %r, expected %r" % (summary, expected))
    return checks


def main():
    probe, templates, work = sys.argv[1], sys.argv[2], os.path.abspath(sys.argv[3])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    env = peer_calc.private_env(work)
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    env["HARBINLOW_INSTALL_DIR"] = install(work, templates)
    failures = []
    checks = check_order(probe, work, env, failures) + check_copies(probe, work, env, failures)
    for failure in failures:
        print("FAIL:", failure)
    print("%d checks, %d failures" % (checks, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
