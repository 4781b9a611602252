#!/usr/bin/python3
"""The template checker's verdicts on the forms that ship (toy, draft and
complete, "Ref" among them), judged again from an Excel 97 reader's view.

The probe runs the checker and saves the assembled return (and the bar-code
template) as Excel 97. For every row of kind page, input, check and value
of a form with a template, the verdict is made again from what xlrd reads
with its formatting (the locked and hidden flags, fill colour, top and
bottom border, frozen panes, text) and from the file's FORMULA records
(formula or not; a value the program writes sits on none).
Both verdicts must agree with the checker's template-contract-rows.tsv.

usage: contract_xlrd_peer.py PROBE SOURCE_FOLDER TEMPLATE_FOLDER WORK_FOLDER
"""
import csv
import os
import shutil
import subprocess
import sys

import xlrd

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "oracle"))
import biff_dump  # noqa: E402

KINDS = ("page", "input", "check", "value")
# Fills that take typing (COLORREF white, the comment and override marks) as
# RGB.
INPUT_FILLS = ((255, 255, 255), (0xE0, 0xFF, 0xE0), (0x00, 0xFF, 0xFF))
RESERVED = ("%", "+", "-", "$", "=", "x")
# Pages on which a cell takes typing without a border.
FREE_ENTRY = {("S502", 3), ("S515", 1), ("S507", 1), ("S507", 2), ("S13", 1), ("AS12", 1), ("S22", 1),
              ("S34", 2), ("S38", 3), ("AS21", 3), ("AS21", 4), ("S46", 1), ("INVOICE", 1), ("T1197", 1),
              ("CBC", 4), ("T106SLIP", 1), ("T1134", 1), ("T1134SUPP", 1)}


def column(letters):
    col = 0
    for c in letters:
        col = col * 26 + ord(c) - 64
    return col


def cells(place):
    """The 0-based (row, col) of a cell or range."""
    corners = []
    for ref in place.split(":"):
        letters = "".join(c for c in ref if c.isalpha())
        corners.append((int(ref[len(letters):]) - 1, column(letters) - 1))
    (r1, c1), (r2, c2) = corners[0], corners[-1]
    return [(r, c) for r in range(r1, r2 + 1) for c in range(c1, c2 + 1)]


class Book:
    """One workbook as xlrd and its FORMULA records show it."""

    def __init__(self, path, pages):
        self.book = xlrd.open_workbook(path, formatting_info=True)
        dump = biff_dump.dump(path)
        self.formulas = {(dump["sheets"][f["sheet"]], f["row"], f["col"]) for f in dump["formulas"]}
        self.names = self.book.sheet_names()
        self.free = {sheet for sheet, page in pages.items() if page in FREE_ENTRY}

    def sheet(self, name):
        return self.book.sheet_by_name(name) if name in self.names else None

    def xf(self, sheet, row, col):
        try:
            return self.book.xf_list[sheet.cell_xf_index(row, col)]
        except IndexError:
            # Beyond the used area: the row's or the column's format.
            info = sheet.rowinfo_map.get(row)
            if info is not None and info.has_default_xf_index:
                return self.book.xf_list[info.xf_index]
            info = sheet.colinfo_map.get(col)
            return self.book.xf_list[info.xf_index if info is not None else 15]

    @staticmethod
    def value(sheet, row, col):
        if row >= sheet.nrows or col >= sheet.ncols:
            return xlrd.XL_CELL_EMPTY, ""
        return sheet.cell_type(row, col), sheet.cell_value(row, col)

    def line_column(self, sheet):
        for col in range(1, min(99, sheet.ncols)):
            kind, text = self.value(sheet, 0, col)
            if kind == xlrd.XL_CELL_TEXT and text.upper() == "R":
                return col
        return -1

    def takes_typing(self, sheet, row, col):
        frozen_rows = sheet.horz_split_pos if sheet.panes_are_frozen else 0
        frozen_cols = sheet.vert_split_pos if sheet.panes_are_frozen else 0
        if row < frozen_rows or col < frozen_cols:
            return False
        r = self.line_column(sheet)
        if r >= 0 and col >= r:
            return False
        xf = self.xf(sheet, row, col)
        fill = self.book.colour_map.get(xf.background.pattern_colour_index) if xf.background.fill_pattern else None
        if not (frozen_rows or frozen_cols) and fill not in INPUT_FILLS:
            return False
        if not (xf.border.top_line_style or xf.border.bottom_line_style) and sheet.name not in self.free:
            return False
        kind, text = self.value(sheet, row, col)
        return not (kind == xlrd.XL_CELL_TEXT and text in RESERVED)

    def backed(self, kind, sheet, place, written=False):
        """Whether the page's cells give what the kind asks for; a value the
        program writes sits on no formula."""
        for row, col in cells(place):
            formula = (sheet.name, row, col) in self.formulas
            if written and kind == "value" and formula:
                return False
            if kind == "check" and not formula:
                return False
            if kind == "input" and (formula or self.xf(sheet, row, col).protection.formula_hidden):
                return False
            if kind == "value":
                filled = self.value(sheet, row, col)[0] not in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK)
                if not (formula or filled or self.takes_typing(sheet, row, col)):
                    return False
        return True


def pages_of(source):
    """Each form's sheets in page order, and each sheet's (form, page)."""
    sheets, pages = {"Ref": ["Ref"]}, {}
    with open(os.path.join(source, "forms.tsv"), encoding="utf-8") as f:
        for row in csv.DictReader(f, delimiter="\t"):
            count = int(row["pages"])
            names = [row["code"]] if count == 1 else ["%s_%d" % (row["code"], p) for p in range(1, count + 1)]
            sheets[row["code"]] = names
            for page, name in enumerate(names, 1):
                pages[name] = (row["code"], page)
    return sheets, pages


def verdict(book, sheets, row):
    """Our verdict for one row, by its page spec."""
    page = row["page"]
    names = sheets
    if page.isdigit() and page != "0":
        names = sheets[int(page) - 1:int(page)]
    elif page == "last":
        names = sheets[-1:]
    candidates = [book.sheet(name) for name in names if book.sheet(name) is not None]
    if page == "0" or row["kind"] == "page":
        return bool(candidates)
    written = row["access"] == "write"
    if page == "1..n":
        pictures = [book.sheet(name) for name in sheets[:-1]]
        return all(book.backed(row["kind"], s, row["cell_or_line"], written) for s in pictures)
    return any(book.backed(row["kind"], s, row["cell_or_line"], written) for s in candidates)


def main():
    probe, source, templates, work = sys.argv[1:5]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    subprocess.run([probe, source, templates, work], check=True, stdout=subprocess.DEVNULL,
                   env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0"))
    sheets, pages = pages_of(source)
    contract = {}
    with open(os.path.join(source, "contract", "cell-contract.tsv"), encoding="utf-8") as f:
        for row in csv.DictReader(f, delimiter="\t"):
            contract[row["id"]] = row
    books = {"return": Book(os.path.join(work, "assembled-return.xls"), pages),
             "barcode": Book(os.path.join(work, "barcode.xls"), {})}
    sheets["barcode"] = books["barcode"].names
    failures, judged = [], 0
    with open(os.path.join(work, "template-contract-rows.tsv"), encoding="utf-8") as f:
        for row in csv.DictReader(f, delimiter="\t", quoting=csv.QUOTE_NONE):
            if row["template"] not in ("toy", "draft", "complete") or row["kind"] not in KINDS:
                continue
            full = dict(contract[row["id"]])
            book = books["barcode" if row["form"] == "barcode" else "return"]
            ours = verdict(book, sheets[row["form"]], full)
            theirs = row["verdict"] == "backed"
            judged += 1
            if ours != theirs:
                failures.append("%s %s page %s %s %s: xlrd's view says %s, the checker %s (%s)"
                                % (row["id"], row["form"], full["page"], row["cell_or_line"], row["kind"],
                                   "backed" if ours else "missing", row["verdict"], row["why"]))
    for failure in failures:
        print(failure)
    print("%d rows judged again, %d disagree" % (judged, len(failures)))
    return 1 if failures or judged == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
