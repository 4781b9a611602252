#!/usr/bin/python3
"""The GIFI input forms' visible rows as python3-xlrd reads the saved books.

The probe adds an S125 to a return of the fixture templates, shows its
rows for all pages and saves the book; then it types codes into column C
of page 1 from row 25 on, committing each as a user would, and saves the
book again. xlrd reads each page's flag column (P on pages 1 and 2, O on
page 3, rows 24 to 89) from the saved values and its hidden rows:

- after all pages were shown, a row is hidden exactly when the whole part
  of its flag is 0;
- after the commits, the same holds; the first row below the last one
  committed whose flag is 2 is shown, and every row committed shows the
  description Vexa.dat gives its code (the text of message 682 for a code
  its section lacks).

usage: gifi_rows_peer.py PROBE TEMPLATES WORK
"""
import math
import os
import shutil
import subprocess
import sys

import xlrd

HERE = os.path.dirname(os.path.abspath(__file__))
ORACLE = os.path.join(HERE, "..", "..", "..", "..", "oracle")
sys.path.insert(0, ORACLE)
sys.path.insert(0, os.path.join(ORACLE, "calc"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "peer"))
import peer_calc  # noqa: E402
from sheet_map_peer import install  # noqa: E402

REVENUE = {"8091": "Interest from foreign sources", "8090": "Investment revenue"}
CODES = ["8091", "8090", "8091", "4242", "8090", "8091"]
INVALID = "Invalid Code entered in this section!"
FLAG_COLUMNS = {"S125_1": "P", "S125_2": "P", "S125_3": "O"}
FIRST_ROW, LAST_ROW = 24, 89


def column(letters):
    n = 0
    for c in letters:
        n = n * 26 + ord(c) - ord("A") + 1
    return n - 1


def hidden_row(sheet, row):
    info = sheet.rowinfo_map.get(row - 1)
    return bool(info and info.hidden)


def flag(sheet, row):
    col = column(FLAG_COLUMNS[sheet.name])
    if row - 1 >= sheet.nrows or col >= sheet.ncols:
        return 0
    value = sheet.cell_value(row - 1, col)
    return math.trunc(value) if isinstance(value, float) else 0


def check_flags(book, label, failures):
    checks = 0
    for name in FLAG_COLUMNS:
        sheet = book.sheet_by_name(name)
        for row in range(FIRST_ROW, LAST_ROW + 1):
            checks += 1
            if hidden_row(sheet, row) != (flag(sheet, row) == 0):
                failures.append("%s %s row %d: flag %d, hidden %r"
                                % (label, name, row, flag(sheet, row), hidden_row(sheet, row)))
    return checks


def main():
    probe, templates, work = sys.argv[1], sys.argv[2], os.path.abspath(sys.argv[3])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    env = peer_calc.private_env(work)
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    folder = install(work, templates)
    env["HARBINLOW_INSTALL_DIR"] = folder
    with open(os.path.join(folder, "T2Data", "Vexa.dat"), "w", encoding="cp1252",
              newline="\r\n") as f:
        f.write("[REVENUE]\n")
        for i, (code, text) in enumerate(sorted(REVENUE.items())):
            f.write("%d=%s:%s\n" % (i, code, text))
    out = os.path.join(work, "gifi")
    run = subprocess.run([probe, out] + CODES, capture_output=True, env=env)
    failures = []
    if run.returncode != 0:
        print(run.stderr.decode("cp1252", "replace"))
        print("FAIL: the probe ended with %d" % run.returncode)
        return 1
    committed = [line.split("\t") for line in run.stdout.decode("cp1252").splitlines()
                 if line.startswith("commit")]
    checks = 1
    if [c[2] for c in committed] != CODES:
        failures.append("the probe committed %r" % committed)

    shown_all = xlrd.open_workbook(out + "_all.xls", formatting_info=True)
    checks += check_flags(shown_all, "all pages", failures)
    page1 = shown_all.sheet_by_name("S125_1")
    checks += 1
    if sum(1 for r in range(FIRST_ROW, LAST_ROW + 1) if hidden_row(page1, r)) == 0:
        failures.append("a new S125 hides no row: the rule was not tried")

    after = xlrd.open_workbook(out + "_committed.xls", formatting_info=True)
    checks += check_flags(after, "committed", failures)
    page1 = after.sheet_by_name("S125_1")
    last = int(committed[-1][1]) if committed else FIRST_ROW
    offered = [r for r in range(last + 1, LAST_ROW + 1) if flag(page1, r) == 2]
    checks += 1
    if not offered or hidden_row(page1, offered[0]):
        failures.append("after row %d no later row flagged 2 is shown (%r)" % (last, offered))
    for _, row, code in committed:
        row = int(row)
        description = page1.cell_value(row - 1, column("B"))
        checks += 1
        if description != REVENUE.get(code, INVALID):
            failures.append("row %d, code %s: the description reads %r" % (row, code, description))
    for failure in failures:
        print("FAIL:", failure)
    print("%d checks, %d failures" % (checks, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
