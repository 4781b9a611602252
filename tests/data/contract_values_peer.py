#!/usr/bin/python3
"""The assembled return (main.t with every shipped form added) recalculated
by LibreOffice and Gnumeric: no cell reads an error value, and every
formula shows the value the engine saved with it. Then the same with every
input cell of the shipped forms filled with a number (filled-return.xls),
so the formulas compute something.

A wrong cached result is planted in one formula of "Ref" first
(plant_canary.py); both peers must show the right value, which proves they
recalculated. Gnumeric writes raw values; LibreOffice writes a date cell as
a date, which is read back as its serial (LibreOffice counts from 30
December 1899). A formula that reads an empty cell gives an empty value or
0 depending on the program and the reference (the engine keeps a same-sheet
reference's empty value where LibreOffice shows 0; Gnumeric keeps a
reference to another sheet's empty cell empty where the engine gives 0), so
an empty value and 0 agree.

usage: contract_values_peer.py PROBE SOURCE_FOLDER TEMPLATE_FOLDER WORK_FOLDER
"""
import datetime
import glob
import os
import shutil
import subprocess
import sys

import xlrd

HERE = os.path.dirname(os.path.abspath(__file__))
ORACLE = os.path.join(HERE, "..", "oracle")
sys.path.insert(0, ORACLE)
sys.path.insert(0, os.path.join(ORACLE, "calc"))
import biff_dump  # noqa: E402
import peer_calc  # noqa: E402

ERRORS = set(peer_calc.ERROR_TEXTS.values())


def engine_value(sheet, row, col):
    """A saved value as the calc peers' comparison takes it."""
    kind = sheet.cell_type(row, col)
    value = sheet.cell_value(row, col)
    if kind in (xlrd.XL_CELL_NUMBER, xlrd.XL_CELL_DATE):
        return ["num", repr(value)]
    if kind == xlrd.XL_CELL_TEXT:
        return ["text", value]
    if kind == xlrd.XL_CELL_BOOLEAN:
        return ["bool", str(int(value))]
    if kind == xlrd.XL_CELL_ERROR:
        return ["err", str(value)]
    return ["empty", ""]


def gnumeric_raw(book, work, env, origins):
    """Gnumeric's recalculated values of every sheet, numbers unformatted,
    padded so that each sheet's grid starts at A1 (the text export starts
    at the first filled row and column)."""
    separator = "\x1f"
    stem = os.path.join(work, "gn")
    subprocess.run(["ssconvert", "--recalc", "-T", "Gnumeric_stf:stf_assistant", "-O",
                    "format=raw separator=%s quoting-mode=never" % separator, "-S", book, stem + "_%n.txt"],
                   check=True, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    sheets = []
    for n in range(len(glob.glob(stem + "_*.txt"))):
        top, left = origins[n] if n < len(origins) else (0, 0)
        with open("%s_%d.txt" % (stem, n), encoding="utf-8") as f:
            rows = [[""] * left + line.split(separator) for line in f.read().splitlines()]
        sheets.append([[]] * top + rows)
    return sheets


def origins_of(book):
    """Each sheet's first filled row and column."""
    origins = []
    for sheet in book.sheets():
        filled = [(row, col) for row in range(sheet.nrows) for col in range(sheet.ncols)
                  if sheet.cell_type(row, col) not in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK)]
        origins.append((min(r for r, _ in filled), min(c for _, c in filled)) if filled else (0, 0))
    return origins


def as_serial(text):
    """LibreOffice's M/D/YYYY date as its serial number; other texts stay."""
    parts = text.split("/")
    if len(parts) == 3 and all(p.isdigit() for p in parts):
        month, day, year = (int(p) for p in parts)
        return str((datetime.date(year, month, day) - datetime.date(1899, 12, 30)).days)
    return text


def agrees(value, theirs, who):
    if who == "libreoffice":
        theirs = as_serial(theirs)
    # A formula that reads an empty cell: empty, or 0, depending on who reads.
    if value[0] == "empty" or value == ["num", "0.0"]:
        return theirs in ("", "0")
    return peer_calc.same(value, theirs, who)


def check_book(saved, work, env):
    """One saved book against both peers; (formulas compared, failures)."""
    stem = os.path.splitext(os.path.basename(saved))[0]
    folder = os.path.join(work, stem)
    os.makedirs(folder)
    book = os.path.join(folder, "canary.xls")
    planted = subprocess.run(["/usr/bin/python3", os.path.join(ORACLE, "plant_canary.py"), saved, book],
                             check=True, capture_output=True, text=True).stdout.split("\t")
    canary_row, canary_col, right = int(planted[0]), int(planted[1]), planted[2]
    dump = biff_dump.dump(saved)
    names = dump["sheets"]
    ours = xlrd.open_workbook(saved)
    peers = {"gnumeric": gnumeric_raw(book, folder, env, origins_of(ours)),
             "libreoffice": peer_calc.libreoffice_values(book, names, folder, env)}
    failures = []

    def where(sheet, row, col):
        return "%s %s" % (stem, peer_calc.cell_name(names, sheet, row, col))

    for who, sheets in peers.items():
        if len(sheets) != len(names):
            failures.append("%s: %s gives %d sheets of %d" % (stem, who, len(sheets), len(names)))
        shown = peer_calc.peer_text(sheets, 0, canary_row, canary_col)
        if not peer_calc.same(["num", right], shown, who):
            failures.append("%s: %s shows %s for the planted cell, not %s: it did not recalculate"
                            % (stem, who, shown, right))
        for index, rows in enumerate(sheets):
            for row, texts in enumerate(rows):
                for col, text in enumerate(texts):
                    if text in ERRORS or text.startswith("Err:"):
                        failures.append("%s: %s reads %s" % (where(index, row, col), who, text))
    for index, sheet in enumerate(ours.sheets()):
        for row in range(sheet.nrows):
            for col in range(sheet.ncols):
                if sheet.cell_type(row, col) == xlrd.XL_CELL_ERROR:
                    failures.append("%s: the engine saved an error" % where(index, row, col))
    for f in dump["formulas"]:
        value = engine_value(ours.sheet_by_index(f["sheet"]), f["row"], f["col"])
        for who, sheets in peers.items():
            theirs = peer_calc.peer_text(sheets, f["sheet"], f["row"], f["col"])
            if not agrees(value, theirs, who):
                failures.append("%s: the engine saved %s, %s shows %s" % (where(f["sheet"], f["row"], f["col"]),
                                                                          " ".join(value), who, theirs))
    return len(dump["formulas"]), failures


def main():
    probe, source, templates, work = (os.path.abspath(p) for p in sys.argv[1:5])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    env = peer_calc.private_env(work)
    subprocess.run([probe, source, templates, work], check=True, stdout=subprocess.DEVNULL,
                   env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0"))
    failures, compared = [], 0
    for name in ("assembled-return.xls", "filled-return.xls"):
        count, found = check_book(os.path.join(work, name), work, env)
        compared += count
        failures += found
    for failure in failures:
        print(failure)
    print("%d formulas compared with two peers, %d failures" % (compared, len(failures)))
    return 1 if failures or compared == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
