#!/usr/bin/python3
"""A draft page made in LibreOffice (data/tpl_import_draft.ods, written by
LibreOffice from the flat file beside it) becomes a template: LibreOffice
converts it to Excel 97, tplc --import turns that into source, the source
builds, and xlrd reads our Excel 97 copy as it reads LibreOffice's file:
values, number formats, fonts and their colours, fills, borders, alignment,
protection, merged areas, column widths and row heights.

usage: tpl_import_peer.py TPLC SOURCE_FOLDER DRAFT.ods WORK_FOLDER
"""
import os
import shutil
import subprocess
import sys

import xlrd

TPLC, SRC, DRAFT, WORK = (os.path.abspath(p) for p in sys.argv[1:5])
FAILURES = []


def run(command, **kwargs):
    result = subprocess.run(command, capture_output=True, text=True, timeout=600, **kwargs)
    if result.returncode != 0:
        sys.exit("%s: exit %d\n%s%s" % (" ".join(command), result.returncode, result.stdout, result.stderr))
    return result


def look(book, sheet, row, col):
    cell = sheet.cell(row, col)
    xf = book.xf_list[cell.xf_index]
    font = book.font_list[xf.font_index]
    colour = book.colour_map.get
    b = xf.border
    sides = (b.top_line_style, b.left_line_style, b.bottom_line_style, b.right_line_style)
    side_colours = tuple(colour(i) if s else None for s, i in zip(sides, (b.top_colour_index, b.left_colour_index,
                                                                          b.bottom_colour_index,
                                                                          b.right_colour_index)))
    return {
        "value": (cell.ctype if cell.ctype != xlrd.XL_CELL_BLANK else xlrd.XL_CELL_EMPTY, cell.value),
        "format": book.format_map[xf.format_key].format_str,
        "font": (font.name, font.height, font.weight, font.italic, font.underline_type, colour(font.colour_index)),
        "fill": (xf.background.fill_pattern,
                 colour(xf.background.pattern_colour_index) if xf.background.fill_pattern else None),
        "borders": (sides, side_colours),
        "alignment": (xf.alignment.hor_align, xf.alignment.vert_align, xf.alignment.text_wrapped),
        "protection": (xf.protection.cell_locked, xf.protection.formula_hidden),
    }


def main():
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)
    home = os.path.join(WORK, "home")
    os.makedirs(home)
    run(["soffice", "-env:UserInstallation=file://" + os.path.join(WORK, "profile"), "--headless", "--norestore",
         "--convert-to", "xls", "--outdir", WORK, DRAFT], env=dict(os.environ, HOME=home))
    theirs_path = os.path.join(WORK, os.path.basename(DRAFT)[:-4] + ".xls")
    tree = os.path.join(WORK, "src")
    shutil.copytree(SRC, tree)
    imported = run([TPLC, "--src", tree, "--import", theirs_path, "--form", "S50",
                    "--out", os.path.join(tree, "forms", "S50.tpl")])
    if imported.stderr:
        print("import said:", imported.stderr)
    ours_path = os.path.join(WORK, "ours.xls")
    run([TPLC, "--src", tree, "--xls", ours_path, "forms/S50.tpl"])
    theirs = xlrd.open_workbook(theirs_path, formatting_info=True)
    ours = xlrd.open_workbook(ours_path, formatting_info=True)
    if theirs.nsheets != ours.nsheets:
        FAILURES.append("%d sheets in LibreOffice's file, %d in ours" % (theirs.nsheets, ours.nsheets))
    a, b = theirs.sheet_by_index(0), ours.sheet_by_index(0)
    compared = 0
    for row in range(a.nrows):
        for col in range(a.ncols):
            if a.cell_type(row, col) == xlrd.XL_CELL_EMPTY and a.cell_xf_index(row, col) == 15:
                continue
            if row >= b.nrows or col >= b.ncols:
                FAILURES.append("%s: missing in ours" % xlrd.cellname(row, col))
                continue
            want, got = look(theirs, a, row, col), look(ours, b, row, col)
            for key in want:
                if want[key] != got[key]:
                    FAILURES.append("%s %s: LibreOffice %r, ours %r" % (xlrd.cellname(row, col), key, want[key],
                                                                         got[key]))
            compared += 1
    if a.merged_cells != b.merged_cells:
        FAILURES.append("merged areas: LibreOffice %r, ours %r" % (a.merged_cells, b.merged_cells))
    for col, info in a.colinfo_map.items():
        mine = b.colinfo_map.get(col)
        if mine is None or (mine.width, mine.hidden) != (info.width, info.hidden):
            FAILURES.append("column %d: LibreOffice %r, ours %r" % (col, (info.width, info.hidden),
                                                                   mine and (mine.width, mine.hidden)))
    for row, info in a.rowinfo_map.items():
        if not info.height_mismatch:
            continue
        mine = b.rowinfo_map.get(row)
        if mine is None or mine.height != info.height:
            FAILURES.append("row %d height: LibreOffice %d, ours %r" % (row, info.height, mine and mine.height))
    for failure in FAILURES:
        print(failure)
    print("%d cells compared, %d differences" % (compared, len(FAILURES)))
    return 1 if FAILURES or compared == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
