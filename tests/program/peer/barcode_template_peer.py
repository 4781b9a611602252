#!/usr/bin/python3
"""The bar-code template as an Excel 97 reader sees it.

tplc --xls saves the compiled "barcode" template as an Excel 97 workbook;
python3-xlrd reads it back: twelve sheets, eleven picture pages that each
leave K22 (the page line) and the picture rows empty, and the summary page
last, whose cells the program fills are empty and labelled.

usage: barcode_template_peer.py TPLC SOURCE_FOLDER WORK_FOLDER
"""
import os
import shutil
import subprocess
import sys

import xlrd


def main():
    tplc, source, work = sys.argv[1:4]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    xls = os.path.join(work, "barcode.xls")
    subprocess.run([tplc, "--src", source, "--out", os.path.join(work, "barcode.t"), "--xls", xls,
                    "barcode.tpl"], check=True)
    book = xlrd.open_workbook(xls)
    failures = []
    if book.nsheets != 12:
        failures.append("%d sheets, not 12" % book.nsheets)
    names = book.sheet_names()
    if names[-1] != "Summary":
        failures.append("the last sheet is %r" % names[-1])

    def text(sheet, cell):
        col = ord(cell[0]) - ord("A")
        row = int(cell[1:]) - 1
        if row >= sheet.nrows or col >= sheet.ncols:
            return ""
        return str(sheet.cell_value(row, col))

    for index in range(book.nsheets - 1):
        sheet = book.sheet_by_index(index)
        # Page 1's pictures take rows 14 to 19, later pages' rows 11 to 18.
        rows = range(14, 20) if index == 0 else range(11, 19)
        for cell in ["K22"] + ["%s%d" % (c, r) for c in "AFK" for r in rows]:
            if text(sheet, cell):
                failures.append("%s!%s holds %r" % (names[index], cell, text(sheet, cell)))
    first = book.sheet_by_index(0)
    for label, cell in (("Name", "A3"), ("Business number", "A6"), ("Tax year start", "A7"),
                        ("Tax year end", "A8"), ("Schedules", "F13")):
        if text(first, cell) != label:
            failures.append("page 1 %s is %r, not %r" % (cell, text(first, cell), label))
    summary = book.sheet_by_index(book.nsheets - 1)
    filled = ["L49", "D14", "I40", "L40", "C43", "I43", "L43"] + ["L%d" % r for r in range(23, 36)]
    for cell in filled:
        if text(summary, cell):
            failures.append("Summary!%s holds %r" % (cell, text(summary, cell)))
    for row in range(23, 36):
        if text(summary, "A%d" % row) != "Summary amount %d" % (row - 22):
            failures.append("Summary!A%d is not labelled" % row)
    for cell in ("A14", "A40", "J40", "A43", "J43"):
        if not text(summary, cell):
            failures.append("Summary!%s has no label" % cell)
    for failure in failures:
        print(failure)
    shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
