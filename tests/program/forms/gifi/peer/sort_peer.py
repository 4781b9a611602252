#!/usr/bin/python3
"""The order of sorted GIFI lines against Python's stable sort.

The probe fills S100 page 1 with unsorted lines in both groups (a row
without a description, equal codes, a line without a code, amounts in the
thousands shown with separators), saves the book, sorts the page and saves
again. xlrd reads each group's records (description, code, amount, next
column) before; Python's sorted() with the code's leading-digits integer as
the key gives the order xlrd must read after, the rows without a
description staying where they were, and the amounts must be the same
numbers.

usage: sort_peer.py PROBE TEMPLATES WORK_FOLDER
"""
import os
import re
import shutil
import subprocess
import sys

import xlrd

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "..", "oracle", "calc"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "peer"))
import peer_calc  # noqa: E402
from sheet_map_peer import install  # noqa: E402

# Page 1 of S100: the groups' rows (1-based) and columns (0-based:
# description, code, amount, next), and the line-in-use column R.
GROUPS = [(15, 82, (1, 2, 3, 4)), (15, 86, (9, 10, 11, 12))]
IN_USE = 17


def cell(sheet, row, col):
    if row >= sheet.nrows or col >= sheet.ncols:
        return ""
    return sheet.cell_value(row, col)


def code_key(code):
    if isinstance(code, float):
        return int(code)
    digits = re.match(r"\s*(\d*)", code).group(1)
    return int(digits) if digits else 0


def records(sheet, first, last, cols):
    """[(row, record)] of the rows with a description, up to the first
    line-in-use 0; and every row's record."""
    kept, every = [], {}
    for row in range(first - 1, last):
        if cell(sheet, row, IN_USE) in (0, 0.0, ""):
            break
        record = tuple(cell(sheet, row, col) for col in cols)
        every[row] = record
        if record[0] != "":
            kept.append((row, record))
    return kept, every


def main():
    probe, templates, work = sys.argv[1], sys.argv[2], os.path.abspath(sys.argv[3])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    env = dict(peer_calc.private_env(work),
               ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0",
               HARBINLOW_INSTALL_DIR=install(work, templates))
    before_path, after_path = os.path.join(work, "before.xls"), os.path.join(work, "after.xls")
    subprocess.run([probe, "sort", before_path, after_path], check=True, env=env,
                   capture_output=True)
    before = xlrd.open_workbook(before_path).sheet_by_name("S100_1")
    after = xlrd.open_workbook(after_path).sheet_by_name("S100_1")
    failures = []
    moved = 0
    for first, last, cols in GROUPS:
        kept, every = records(before, first, last, cols)
        _, every_after = records(after, first, last, cols)
        expected = sorted((record for _, record in kept), key=lambda rec: code_key(rec[1]))
        for (row, _), record in zip(kept, expected):
            got = every_after.get(row)
            if got != record:
                failures.append("row %d: got %r, expected %r" % (row + 1, got, record))
            moved += 1
        for row, record in every.items():
            if record[0] == "" and every_after.get(row) != record:
                failures.append("row %d without a description moved: %r" % (row + 1,
                                                                            every_after.get(row)))
        if [rec for _, rec in kept] == expected:
            failures.append("the fixture's group at row %d was sorted already" % first)
    for failure in failures:
        print("FAIL", failure)
    if failures:
        sys.exit(1)
    print("ok: %d lines in the order of Python's stable sort" % moved)


if __name__ == "__main__":
    main()
