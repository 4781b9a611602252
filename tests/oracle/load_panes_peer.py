"""Workbooks whose sheets have split windows or frozen panes, written by
xlwt, LibreOffice and Gnumeric (tests/fixtures/panes/make_fixtures.sh),
loaded by the engine and held against xlrd on the same files.

usage: load_panes_peer.py LOAD_PROBE FIXTURE_FOLDER

- Every book loads (a split window keeps its split in twips; the engine
  takes nothing of it) and holds every cell xlrd reads, with the same kind
  and cached value.
- A split window leaves the sheet unfrozen; a frozen sheet has xlrd's
  frozen row and column counts, and the first row and column xlrd reads as
  visible below and right of the frozen part.
"""
import os
import sys

import xlrd

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from load_each import load_each  # noqa: E402

PROBE, FIXTURES = sys.argv[1], sys.argv[2]
ENV = dict(os.environ)
ENV["ASAN_OPTIONS"] = ENV.get("ASAN_OPTIONS", "") + ":exitcode=86"
ENV["UBSAN_OPTIONS"] = ENV.get("UBSAN_OPTIONS", "") + ":exitcode=86"
KINDS = {xlrd.XL_CELL_TEXT: "text", xlrd.XL_CELL_NUMBER: "number", xlrd.XL_CELL_BOOLEAN: "bool",
         xlrd.XL_CELL_ERROR: "error", xlrd.XL_CELL_BLANK: "empty"}
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def theirs(path):
    book = xlrd.open_workbook(path)
    sheets = []
    for sheet in book.sheets():
        cells = {}
        for r in range(sheet.nrows):
            for c in range(sheet.ncols):
                cell = sheet.cell(r, c)
                if cell.ctype != xlrd.XL_CELL_EMPTY:
                    cells[(r, c)] = (KINDS[cell.ctype], cell.value)
        sheets.append({"name": sheet.name, "cells": cells, "frozen": bool(sheet.panes_are_frozen),
                       "rows": sheet.horz_split_pos, "cols": sheet.vert_split_pos,
                       "top": sheet.horz_split_first_visible, "left": sheet.vert_split_first_visible})
    return sheets


names = sorted(n for n in os.listdir(FIXTURES) if n.endswith(".xls"))
check(len(names) >= 12, f"only {len(names)} fixtures in {FIXTURES}")
documents, load_failures = load_each(PROBE, [os.path.join(FIXTURES, name) for name in names], ENV)
failures += load_failures
for name, mine in zip(names, documents):
    if mine is None:
        continue
    path = os.path.join(FIXTURES, name)
    check(mine["error"] == 0 and mine["type"] == 11, f"{name}: error {mine['error']}, type {mine['type']}")
    expected = theirs(path)
    check([s["name"] for s in mine["sheets"]] == [s["name"] for s in expected], f"{name}: sheet names")
    for ours, want in zip(mine["sheets"], expected):
        where = f"{name}!{want['name']}"
        cells = {(c["row"], c["col"]): (c["kind"], c["value"]) for c in ours["cells"]}
        for at, value in want["cells"].items():
            check(cells.get(at) == value, f"{where} R{at[0]}C{at[1]}: {cells.get(at)} != {value}")
        window = ours["window"]
        check(window["frozen"] == want["frozen"], f"{where}: frozen {window['frozen']} != {want['frozen']}")
        if want["frozen"]:
            check(window["frozenRows"] == want["rows"] and window["frozenCols"] == want["cols"],
                  f"{where}: frozen counts {window['frozenRows']}x{window['frozenCols']} != {want['rows']}x{want['cols']}")
            if want["rows"]:
                check(window["topRow"] == want["top"], f"{where}: top row {window['topRow']} != {want['top']}")
            if want["cols"]:
                check(window["leftCol"] == want["left"], f"{where}: left column {window['leftCol']} != {want['left']}")
        else:
            check(window["frozenRows"] == 0 and window["frozenCols"] == 0, f"{where}: a split window froze {window}")

for failure in failures:
    print(failure)
print(f"{len(names)} books, {len(failures)} failures")
sys.exit(1 if failures else 0)
