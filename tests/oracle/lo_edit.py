#!/usr/bin/python3
"""LibreOffice as the editing oracle: insert, delete, move and copy cells.

lo_edit.py cells.txt ops.txt [out.txt]

cells.txt: "A1<TAB>content" lines (a number, or "=" and a formula) for the
first sheet. ops.txt: one edit a line, 0-based rows and columns:
  insert_rows AT COUNT | delete_rows AT COUNT | insert_cols AT COUNT |
  delete_cols AT COUNT | insert_down R1 C1 R2 C2 | insert_right R1 C1 R2 C2 |
  delete_up R1 C1 R2 C2 | delete_left R1 C1 R2 C2 |
  move R1 C1 R2 C2 ROW COL | copy R1 C1 R2 C2 ROW COL
Each edit is applied to a fresh book made from the cells; then every formula
cell is printed as "EDIT<TAB>A1<TAB>formula" (EDIT counts from 0).

LibreOffice runs headless with a private profile and listens on a named pipe
only; the process it started is ended by its id.
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import uno
from com.sun.star.beans import PropertyValue
from com.sun.star.table import CellAddress, CellRangeAddress
from com.sun.star.sheet.CellInsertMode import DOWN, RIGHT
from com.sun.star.sheet.CellDeleteMode import UP, LEFT
from com.sun.star.table.CellContentType import FORMULA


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


def connect(pipe_name, process):
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    for _ in range(300):
        if process.poll() is not None:
            raise RuntimeError("soffice ended early")
        try:
            return resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe_name)
        except Exception:
            time.sleep(0.2)
    raise RuntimeError("no connection to soffice")


def area(sheet_index, r1, c1, r2, c2):
    a = CellRangeAddress()
    a.Sheet, a.StartRow, a.StartColumn, a.EndRow, a.EndColumn = sheet_index, r1, c1, r2, c2
    return a


def address(sheet_index, row, col):
    a = CellAddress()
    a.Sheet, a.Row, a.Column = sheet_index, row, col
    return a


def apply(sheet, op):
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
        sheet.insertCells(area(0, *n[:4]), DOWN if kind == "insert_down" else RIGHT)
    elif kind in ("delete_up", "delete_left"):
        sheet.removeRange(area(0, *n[:4]), UP if kind == "delete_up" else LEFT)
    elif kind == "move":
        sheet.moveRange(address(0, n[4], n[5]), area(0, *n[:4]))
    elif kind == "copy":
        sheet.copyRange(address(0, n[4], n[5]), area(0, *n[:4]))
    else:
        raise ValueError("unknown edit " + kind)


def formulas(sheet):
    cursor = sheet.createCursor()
    cursor.gotoEndOfUsedArea(False)
    end = cursor.getRangeAddress()
    for row in range(end.EndRow + 1):
        for col in range(end.EndColumn + 1):
            cell = sheet.getCellByPosition(col, row)
            if cell.getType() == FORMULA:
                yield column_name(col) + str(row + 1), cell.getFormula()


def main():
    cells = read_cells(sys.argv[1])
    ops = read_ops(sys.argv[2])
    folder = tempfile.mkdtemp(prefix="lo_edit_")
    pipe_name = "harbinlow_lo_edit_%d" % os.getpid()
    env = dict(os.environ, HOME=folder, TMPDIR=folder, XDG_CONFIG_HOME=folder, XDG_CACHE_HOME=folder)
    process = subprocess.Popen(
        ["soffice", "--headless", "--norestore", "--invisible", "--nologo", "--nodefault",
         "-env:UserInstallation=" + uno.systemPathToFileUrl(os.path.join(folder, "profile")),
         "--accept=pipe,name=%s;urp;" % pipe_name],
        env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    lines = []
    try:
        ctx = connect(pipe_name, process)
        desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
        hidden = PropertyValue()
        hidden.Name, hidden.Value = "Hidden", True
        for index, op in enumerate(ops):
            doc = desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, (hidden,))
            sheet = doc.Sheets.getByIndex(0)
            for (row, col), content in cells:
                cell = sheet.getCellByPosition(col, row)
                if content.startswith("="):
                    cell.setFormula(content)
                else:
                    cell.setValue(float(content))
            apply(sheet, op)
            for where, text in formulas(sheet):
                lines.append("%d\t%s\t%s" % (index, where, text))
            doc.close(True)
    finally:
        try:
            process.send_signal(signal.SIGTERM)
            process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
        shutil.rmtree(folder, ignore_errors=True)
    text = "".join(line + "\n" for line in lines)
    if len(sys.argv) > 3:
        tmp = sys.argv[3] + ".part"
        with open(tmp, "w", encoding="utf-8") as f:
            f.write(text)
        os.replace(tmp, sys.argv[3])
    else:
        sys.stdout.write(text)


if __name__ == "__main__":
    main()
