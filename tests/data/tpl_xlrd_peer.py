#!/usr/bin/python3
"""The Excel 97 copies (tplc --xls) of the test template sources, read by
xlrd with their formatting: sheets, values and texts, number-format texts,
fonts and their palette colours, fills, border sides, the locked and hidden
flags, merged areas, column widths and row heights, hidden rows and
columns, frozen panes, grid lines, zoom and names are what the sources
(tests/program/data/tpl_src) declare.

usage: tpl_xlrd_peer.py TPLC SOURCE_FOLDER WORK_FOLDER
"""
import os
import subprocess
import sys

import xlrd

FAILURES = []


def expect(what, got, want):
    if got != want:
        FAILURES.append("%s: xlrd reads %r, the source says %r" % (what, got, want))


def compile_xls(tplc, src, work, source):
    out = os.path.join(work, os.path.basename(source).replace(".tpl", ".xls"))
    subprocess.run([tplc, "--src", src, "--xls", out, source], check=True)
    return xlrd.open_workbook(out, formatting_info=True)


class Cells:
    def __init__(self, book, sheet):
        self.book = book
        self.sheet = sheet

    def cell(self, ref):
        row, col = xlrd.cellnameabs_to_rowcol(ref) if "$" in ref else self.rowcol(ref)
        return self.sheet.cell(row, col)

    @staticmethod
    def rowcol(ref):
        letters = "".join(c for c in ref if c.isalpha())
        col = 0
        for c in letters:
            col = col * 26 + ord(c) - ord("A") + 1
        return int(ref[len(letters):]) - 1, col - 1

    def xf(self, ref):
        return self.book.xf_list[self.cell(ref).xf_index]

    def font(self, ref):
        return self.book.font_list[self.xf(ref).font_index]

    def colour(self, index):
        return self.book.colour_map.get(index)

    def check(self, ref, value=None, fmt=None, colour="any", fill=None, pattern=None, locked=None, hidden=None,
              sides=None, side_colour=None, face=None, height=None, weight=None, italic=None, underline=None,
              wrap=None, halign=None, valign=None):
        where = "%s!%s" % (self.sheet.name, ref)
        cell = self.cell(ref)
        xf = self.xf(ref)
        font = self.font(ref)
        if value is not None:
            expect(where + " value", cell.value, value)
        if fmt is not None:
            expect(where + " number format", self.book.format_map[xf.format_key].format_str, fmt)
        if colour != "any":
            expect(where + " font colour", self.colour(font.colour_index), colour)
        if pattern is not None:
            expect(where + " fill pattern", xf.background.fill_pattern, pattern)
        if fill is not None:
            expect(where + " fill colour", self.colour(xf.background.pattern_colour_index), fill)
        if locked is not None:
            expect(where + " locked", xf.protection.cell_locked, locked)
        if hidden is not None:
            expect(where + " hidden", xf.protection.formula_hidden, hidden)
        if sides is not None:
            b = xf.border
            expect(where + " borders (top, left, bottom, right)",
                   (b.top_line_style, b.left_line_style, b.bottom_line_style, b.right_line_style), sides)
        if side_colour is not None:
            b = xf.border
            expect(where + " border colours", [self.colour(i) for i in (b.top_colour_index, b.left_colour_index,
                                                                       b.bottom_colour_index, b.right_colour_index)],
                   [side_colour] * 4)
        for name, got, want in (("face", font.name, face), ("height", font.height, height),
                                ("weight", font.weight, weight), ("italic", font.italic, italic),
                                ("underline", font.underline_type, underline),
                                ("wrap", xf.alignment.text_wrapped, wrap),
                                ("horizontal alignment", xf.alignment.hor_align, halign),
                                ("vertical alignment", xf.alignment.vert_align, valign)):
            if want is not None:
                expect(where + " " + name, got, want)


def check_s50(book):
    expect("S50.xls sheets", book.sheet_names(), ["S50"])
    s = book.sheet_by_index(0)
    c = Cells(book, s)
    white, blue = (255, 255, 255), (0, 0, 255)
    c.check("A1", value="Shareholder information \u00e9t\u00e9 \u20ac", face="Times New Roman", height=280,
            weight=700, halign=2)
    c.check("A3", value='Note: enter amounts "as filed"', italic=1, underline=1, colour=(128, 128, 128), wrap=1,
            valign=0)
    c.check("B5", value="", fmt="#,##0", pattern=1, fill=white, sides=(0, 0, 1, 0), locked=0, colour=None)
    c.check("C5", value=0.0, colour=blue, locked=1)
    c.check("B6", value=1234.5, fmt="#,##0.00")
    c.check("C6", value=411.5, colour=(0x2A, 0x6F, 0xF9))
    c.check("B7", value="small", colour=(0, 128, 0))
    c.check("C7", value=1234.5, colour=(0, 128, 128))
    c.check("E7", value="Go", colour=(128, 0, 128))
    c.check("B8", fmt="YYYY/MM/DD", pattern=1, fill=white, locked=0)
    c.check("C8", fmt="L0L 0L0")
    for ref in ("B9", "C9"):
        c.check(ref, sides=(2, 2, 2, 2), side_colour=(0, 0, 128), pattern=1, fill=(255, 255, 192))
    c.check("B10", value=2469.0, colour=blue, locked=0, hidden=1)
    c.check("A11", value="Band", pattern=3, fill=(255, 255, 0))
    c.check("D11", value=7.0)
    c.check("E14", value=-1234.5, fmt="#,##0.00")
    for ref, text in (("Q1", "R"), ("R1", "n"), ("R5", "B,100|C,105**"), ("Q13", "/B|B,S8_1!C5"), ("A21", "R")):
        c.check(ref, value=text)
    c.check("B13", value="", colour=blue)
    expect("merged areas", s.merged_cells, [(0, 1, 0, 5)])
    widths = {col: (info.width, info.hidden) for col, info in s.colinfo_map.items()}
    expect("column widths", [widths.get(i, (None, 0))[0] for i in (0, 1, 2, 4)], [24 * 256, 14 * 256, 14 * 256,
                                                                                     16 * 256])
    expect("hidden columns", [col for col, (w, h) in widths.items() if h], [3])
    expect("row heights", [s.rowinfo_map[r].height for r in (0, 2)], [600, 480])
    expect("hidden rows", sorted(r for r, info in s.rowinfo_map.items() if info.hidden), [11])
    expect("frozen panes", (s.panes_are_frozen, s.horz_split_pos, s.vert_split_pos), (1, 4, 0))
    expect("grid lines", s.show_grid_lines, 0)
    expect("zoom", s.scl_mag_factor, 90)
    names = {(n.name, n.scope): n for n in book.name_obj_list}
    expect("names", sorted(names), [("Print_Area", 0), ("RATE", 0), ("TemplateSource", -1)])
    expect("hidden names", sorted(k[0] for k, n in names.items() if n.hidden), ["TemplateSource"])
    area = names.get(("Print_Area", 0))
    if area is not None:
        expect("print area", area.area2d(), (s, 0, 20, 0, 6))


def check_s8(book):
    expect("S8.xls sheets", book.sheet_names(), ["S8_1", "S8_2"])
    first = Cells(book, book.sheet_by_index(0))
    second = Cells(book, book.sheet_by_index(1))
    first.check("B4", value="Class")
    first.check("C5", value=0.0, colour=(0, 0, 255))
    first.check("R5", value="B,200|C,201#")
    second.check("A1", value=0.5, fmt="0.00%")


def check_barcode(book):
    expect("barcode.xls sheets", book.sheet_names(), ["Pictures", "Summary"])
    Cells(book, book.sheet_by_index(0)).check("K22", value="HL31")
    Cells(book, book.sheet_by_index(1)).check("L49", value="HL31")


def main():
    tplc, src, work = sys.argv[1:4]
    os.makedirs(work, exist_ok=True)
    check_s50(compile_xls(tplc, src, work, "forms/S50.tpl"))
    check_s8(compile_xls(tplc, src, work, "forms/S8.tpl"))
    check_barcode(compile_xls(tplc, src, work, "barcode.tpl"))
    for failure in FAILURES:
        print(failure)
    print("%d differences" % len(FAILURES))
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
