#!/usr/bin/python3
"""LibreOffice as the editing oracle: insert, delete, move and copy cells.

Two forms:

lo_edit.py cells.txt ops.txt [out.txt]
  cells.txt: "A1<TAB>content" lines (a number, or "=" and a formula) for the
  first sheet. ops.txt: one edit a line, 0-based rows and columns:
    insert_rows AT COUNT | delete_rows AT COUNT | insert_cols AT COUNT |
    delete_cols AT COUNT | insert_down R1 C1 R2 C2 | insert_right R1 C1 R2 C2 |
    delete_up R1 C1 R2 C2 | delete_left R1 C1 R2 C2 |
    move R1 C1 R2 C2 ROW COL | copy R1 C1 R2 C2 ROW COL
  Each edit is applied to a fresh book made from the cells; then every
  formula cell is printed as "EDIT<TAB>A1<TAB>formula" (EDIT counts from 0).

lo_edit.py book.xls ops.json out.json
  ops.json: {"cases": [{"name": ..., "ops": ["EDIT SHEET ...", ...]}, ...]},
  each edit as above with the 0-based sheet it works on after its name.
  Each case starts from a fresh load of the book and applies its edits in
  turn. out.json has one step for the book as loaded and one after each
  edit, each with getFormula() of every formula cell of every sheet
  ("formulas": {"Sheet!A1": text}) and the content of every defined name
  that is not built in ("names": {"Name" or "Sheet!Name" for a sheet's
  own: text}). Both are in LibreOffice's API form ("$Sheet2.A1", ";",
  "A#REF!" for a lost reference); the Excel form that its formula parser
  prints is not used, as it drops the lost mark.

LibreOffice runs headless with a private profile and listens on a named pipe
only (lo_recalc.office, which ends it and its pipe). The book is loaded from
a copy in that private folder, so no lock file lands beside it.
"""
import json
import os
import shutil
import sys
import tempfile

import uno
from com.sun.star.beans import PropertyValue
from com.sun.star.table import CellAddress, CellRangeAddress
from com.sun.star.sheet.CellInsertMode import DOWN, RIGHT
from com.sun.star.sheet.CellDeleteMode import UP, LEFT
from com.sun.star.sheet.CellFlags import FORMULA as FORMULA_CELLS

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lo_recalc import office  # noqa: E402


def column_name(col):
    name = ""
    col += 1
    while col:
        col, rest = divmod(col - 1, 26)
        name = chr(ord("A") + rest) + name
    return name


def parse_a1(text):
    letters = "".join(ch for ch in text if ch.isalpha())
    digits = "".join(ch for ch in text if ch.isdigit())
    col = 0
    for ch in letters.upper():
        col = col * 26 + ord(ch) - ord("A") + 1
    return int(digits) - 1, col - 1


def read_cells(path):
    cells = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            where, content = line.split("\t", 1)
            cells.append((parse_a1(where), content))
    return cells


def read_ops(path):
    with open(path, encoding="utf-8") as f:
        return [line.split() for line in f if line.strip() and not line.startswith("#")]


def area(sheet_index, r1, c1, r2, c2):
    a = CellRangeAddress()
    a.Sheet, a.StartRow, a.StartColumn, a.EndRow, a.EndColumn = sheet_index, r1, c1, r2, c2
    return a


def address(sheet_index, row, col):
    a = CellAddress()
    a.Sheet, a.Row, a.Column = sheet_index, row, col
    return a


def apply(sheet, sheet_index, op):
    kind, n = op[0], [int(x) for x in op[1:]]
    if kind == "insert_rows":
        sheet.Rows.insertByIndex(n[0], n[1])
    elif kind == "delete_rows":
        sheet.Rows.removeByIndex(n[0], n[1])
    elif kind == "insert_cols":
        sheet.Columns.insertByIndex(n[0], n[1])
    elif kind == "delete_cols":
        sheet.Columns.removeByIndex(n[0], n[1])
    elif kind in ("insert_down", "insert_right"):
        sheet.insertCells(area(sheet_index, *n[:4]), DOWN if kind == "insert_down" else RIGHT)
    elif kind in ("delete_up", "delete_left"):
        sheet.removeRange(area(sheet_index, *n[:4]), UP if kind == "delete_up" else LEFT)
    elif kind == "move":
        sheet.moveRange(address(sheet_index, n[4], n[5]), area(sheet_index, *n[:4]))
    elif kind == "copy":
        sheet.copyRange(address(sheet_index, n[4], n[5]), area(sheet_index, *n[:4]))
    else:
        raise ValueError("unknown edit " + kind)


def formula_cells(sheet):
    """(A1, formula) of every formula cell, in row order. The formulas come a
    block of cells at a time: each call is a round trip to LibreOffice."""
    found = []
    for a in sheet.queryContentCells(FORMULA_CELLS).getRangeAddresses():
        block = sheet.getCellRangeByPosition(a.StartColumn, a.StartRow, a.EndColumn, a.EndRow)
        for r, row in enumerate(block.getFormulaArray()):
            for c, formula in enumerate(row):
                found.append(((a.StartRow + r, a.StartColumn + c), formula))
    found.sort(key=lambda item: item[0])
    return [(column_name(col) + str(row + 1), formula) for (row, col), formula in found]


def hidden():
    prop = PropertyValue()
    prop.Name, prop.Value = "Hidden", True
    return (prop,)


def write_whole(path, text):
    tmp = path + ".part"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, path)


def cell_list_edits(desktop, cells_path, ops_path):
    cells = read_cells(cells_path)
    lines = []
    for index, op in enumerate(read_ops(ops_path)):
        doc = desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, hidden())
        sheet = doc.Sheets.getByIndex(0)
        for (row, col), content in cells:
            cell = sheet.getCellByPosition(col, row)
            if content.startswith("="):
                cell.setFormula(content)
            else:
                cell.setValue(float(content))
        apply(sheet, 0, op)
        for where, formula in formula_cells(sheet):
            lines.append("%d\t%s\t%s" % (index, where, formula))
        doc.close(True)
    return "".join(line + "\n" for line in lines)


def book_state(doc):
    formulas, names = {}, {}
    for index in range(doc.Sheets.Count):
        sheet = doc.Sheets.getByIndex(index)
        for where, formula in formula_cells(sheet):
            formulas[sheet.Name + "!" + where] = formula
        for text in sheet.NamedRanges.ElementNames:
            if not text.startswith("Excel_BuiltIn_"):
                names[sheet.Name + "!" + text] = sheet.NamedRanges.getByName(text).Content
    for text in doc.NamedRanges.ElementNames:
        if not text.startswith("Excel_BuiltIn_"):
            names[text] = doc.NamedRanges.getByName(text).Content
    return {"formulas": formulas, "names": names}


def book_edits(desktop, folder, book_path, ops_path):
    copy = os.path.join(folder, "book" + os.path.splitext(book_path)[1])
    shutil.copyfile(book_path, copy)
    with open(ops_path, encoding="utf-8") as f:
        cases = json.load(f)["cases"]
    out = []
    for case in cases:
        doc = desktop.loadComponentFromURL(uno.systemPathToFileUrl(copy), "_blank", 0, hidden())
        if doc is None:
            raise RuntimeError("LibreOffice did not load " + book_path)
        steps = [dict(book_state(doc), op="")]
        for text in case["ops"]:
            op = text.split()
            sheet_index = int(op[1])
            apply(doc.Sheets.getByIndex(sheet_index), sheet_index, [op[0]] + op[2:])
            steps.append(dict(book_state(doc), op=text))
        doc.close(True)
        out.append({"name": case["name"], "steps": steps})
    return json.dumps({"cases": out}, indent=1, sort_keys=True) + "\n"


def main():
    folder = tempfile.mkdtemp(prefix="lo_edit_")
    env = dict(os.environ, HOME=folder, TMPDIR=folder, XDG_CONFIG_HOME=folder, XDG_CACHE_HOME=folder)
    try:
        with office(os.path.join(folder, "profile"), env) as desktop:
            if sys.argv[1].lower().endswith(".xls"):
                text = book_edits(desktop, folder, sys.argv[1], sys.argv[2])
            else:
                text = cell_list_edits(desktop, sys.argv[1], sys.argv[2])
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    if len(sys.argv) > 3:
        write_whole(sys.argv[3], text)
    else:
        sys.stdout.write(text)


if __name__ == "__main__":
    main()
