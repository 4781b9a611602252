#!/usr/bin/python3
"""Merged areas read through GRX's GetJointRange, held against xlrd. The
committed Gnumeric file becomes an Excel 97 file (ssconvert); the host
probe loads it with Load and prints, for every cell of its grid whose
GetJointRange is more than the cell itself, the area reported. Every cell
of every area xlrd lists in merged_cells must report exactly that area,
and no other cell may report one.

    merged_peer.py PROBE merged.gnumeric OUT_DIR
"""
import os
import subprocess
import sys

import xlrd

ROWS, COLS = 30, 12


def run(command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit("%s failed: %s" % (command[0], result.stdout + result.stderr))
    return result.stdout


def xlrd_areas(xls):
    """{(sheet, row, col): (row1, col1, row2, col2)}, all 1-based, for every merged cell."""
    cells = {}
    book = xlrd.open_workbook(xls, formatting_info=True)
    for number, sheet in enumerate(book.sheets(), 1):
        for rlo, rhi, clo, chi in sheet.merged_cells:
            area = (rlo + 1, clo + 1, rhi, chi)
            for row in range(rlo + 1, rhi + 1):
                for col in range(clo + 1, chi + 1):
                    cells[(number, row, col)] = area
    return cells


def probe_areas(probe, xls):
    cells = {}
    for line in run([probe, xls, str(ROWS), str(COLS)]).splitlines():
        parts = line.split("\t")
        if parts[0] == "joint":
            sheet, row, col, row1, col1, row2, col2 = (int(p) for p in parts[1:8])
            cells[(sheet, row, col)] = (row1, col1, row2, col2)
    return cells


def main():
    probe, gnumeric, out_dir = sys.argv[1:4]
    os.makedirs(out_dir, exist_ok=True)
    xls = os.path.join(out_dir, "merged.xls")
    run(["ssconvert", "-T", "Gnumeric_Excel:excel_biff8", gnumeric, xls])
    expected = xlrd_areas(xls)
    got = probe_areas(probe, xls)
    problems = []
    for key in sorted(set(expected) | set(got)):
        if expected.get(key) != got.get(key):
            problems.append("%d!R%dC%d: GetJointRange %r, xlrd %r" % (key + (got.get(key), expected.get(key))))
    for problem in problems:
        print(problem)
    print("%d merged cells checked; %d problems" % (len(expected), len(problems)))
    return 1 if problems or not expected else 0


if __name__ == "__main__":
    sys.exit(main())
