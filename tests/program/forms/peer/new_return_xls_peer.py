#!/usr/bin/python3
"""Reads cells of a new return saved as Excel 97 with python3-xlrd.

Arguments: the .xls file, then one "SHEET!A1:kind" per cell, kind "date"
(the day the cell's number is, through xlrd.xldate_as_tuple, as
%Y/%m/%d) or "text" (the cell as text). Prints one line per cell,
"SHEET!A1=value"; a missing sheet or cell prints "SHEET!A1=?".
"""
import re
import sys

import xlrd


def cell_value(book, sheet_name, a1, kind):
    try:
        sheet = book.sheet_by_name(sheet_name)
    except xlrd.biffh.XLRDError:
        return "?"
    match = re.fullmatch(r"([A-Z]+)(\d+)", a1)
    col = 0
    for letter in match.group(1):
        col = col * 26 + ord(letter) - ord("A") + 1
    row = int(match.group(2))
    if row > sheet.nrows or col > sheet.ncols:
        return "?"
    value = sheet.cell_value(row - 1, col - 1)
    if kind == "date":
        if not isinstance(value, float):
            return "?"
        y, m, d, *_ = xlrd.xldate_as_tuple(value, book.datemode)
        return "%04d/%02d/%02d" % (y, m, d)
    if isinstance(value, float) and value == int(value):
        return str(int(value))
    return str(value)


def main():
    book = xlrd.open_workbook(sys.argv[1])
    for spec in sys.argv[2:]:
        place, kind = spec.rsplit(":", 1)
        sheet_name, a1 = place.split("!")
        print("%s=%s" % (place, cell_value(book, sheet_name, a1, kind)))


if __name__ == "__main__":
    main()
