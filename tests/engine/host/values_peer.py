#!/usr/bin/python3
"""Values of a workbook read through GRX's exports, held against Gnumeric
and xlrd. The committed Gnumeric file becomes an Excel 97 file
(ssconvert); the host probe loads it with Load and prints what
GetCellValue, GetWSName and GetCellFormula give. Then:
- every numeric cell equals the raw value ssconvert exports for its sheet;
- every text cell reads the text ssconvert exports;
- the sheet names equal xlrd's sheet_names();
- a cell has a formula exactly where the Gnumeric file holds one ("=").

    values_peer.py PROBE values.gnumeric OUT_DIR
"""
import glob
import math
import os
import subprocess
import sys
import xml.etree.ElementTree as ET

import xlrd

ROWS, COLS = 30, 12
GNM = "{http://www.gnumeric.org/v10.dtd}"


def run(command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit("%s failed: %s" % (command[0], result.stderr))
    return result.stdout


def gnumeric_formulas(path):
    """(sheet number, row, col) of every cell whose content starts with "=", 1-based."""
    cells = set()
    sheets = ET.parse(path).getroot().find(GNM + "Sheets")
    for number, sheet in enumerate(sheets.findall(GNM + "Sheet"), 1):
        for cell in sheet.iter(GNM + "Cell"):
            if (cell.text or "").startswith("="):
                cells.add((number, int(cell.get("Row")) + 1, int(cell.get("Col")) + 1))
    return cells


def exported_values(xls, out_dir):
    """Per sheet number (1-based), {(row, col): field} of ssconvert's raw export."""
    pattern = os.path.join(out_dir, "values.%n.txt")
    run(["ssconvert", "-S", "-T", "Gnumeric_stf:stf_assistant", "-O",
         "separator=| format=raw quoting-mode=never", xls, pattern])
    sheets = {}
    for path in glob.glob(os.path.join(out_dir, "values.*.txt")):
        number = int(path.rsplit(".", 2)[1]) + 1
        fields = {}
        with open(path, encoding="utf-8") as text:
            for row, line in enumerate(text.read().splitlines(), 1):
                for col, field in enumerate(line.split("|"), 1):
                    if field:
                        fields[(row, col)] = field
        sheets[number] = fields
    return sheets


def probe_output(probe, xls):
    names, cells = [], {}
    for line in run([probe, xls, str(ROWS), str(COLS)]).splitlines():
        parts = line.split("\t")
        if parts[0] == "sheet":
            names.append(parts[2])
        elif parts[0] == "cell":
            sheet, row, col = (int(p) for p in parts[1:4])
            cells[(sheet, row, col)] = (float(parts[4]), parts[5], parts[6])
    return names, cells


def as_number(field):
    try:
        return float(field)
    except ValueError:
        return None


def main():
    probe, gnumeric, out_dir = sys.argv[1:4]
    os.makedirs(out_dir, exist_ok=True)
    for old in glob.glob(os.path.join(out_dir, "values.*")):
        os.remove(old)
    xls = os.path.join(out_dir, "values.xls")
    run(["ssconvert", "-T", "Gnumeric_Excel:excel_biff8", gnumeric, xls])
    names, cells = probe_output(probe, xls)
    problems = []

    xlrd_names = xlrd.open_workbook(xls).sheet_names()
    if names != xlrd_names:
        problems.append("sheet names %r, xlrd %r" % (names, xlrd_names))

    checked = 0
    for sheet, fields in sorted(exported_values(xls, out_dir).items()):
        for (row, col), field in sorted(fields.items()):
            number, text, _ = cells.get((sheet, row, col), (0.0, "", ""))
            expected = as_number(field)
            checked += 1
            if expected is None:
                if text != field:
                    problems.append("%d!R%dC%d: text %r, Gnumeric %r" % (sheet, row, col, text, field))
            elif not math.isclose(number, expected, rel_tol=1e-12, abs_tol=1e-300):
                problems.append("%d!R%dC%d: %r, Gnumeric %r" % (sheet, row, col, number, expected))

    formulas = {key for key, (_, _, formula) in cells.items() if formula}
    expected_formulas = gnumeric_formulas(gnumeric)
    for key in sorted(formulas ^ expected_formulas):
        problems.append("%d!R%dC%d: formula %r, Gnumeric file %s" % (
            key + (cells.get(key, (0, "", ""))[2], "has one" if key in expected_formulas else "has none")))

    for problem in problems:
        print(problem)
    print("%d sheets, %d cells, %d formulas checked; %d problems" % (
        len(names), checked, len(expected_formulas), len(problems)))
    return 1 if problems or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
