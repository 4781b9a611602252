#!/usr/bin/python3
"""Recorded amounts against spreadsheet programs that recalculate, and
imported lines read back by python3-xlrd.

The probe fills the details fixtures' return (S8 pages 2 and 3 AH96:AH117,
INSTALMENT page 1 O14:O68 with zeros and one 12.5, SUMMARY H9:H80, "Ref"
B18, B50 and B64 are formulas), records the calculated amounts and saves
the book as .xls. With a canary planted, Gnumeric and LibreOffice
recalculate it: every recorded entry "1;" + amount must be the peers'
value to two decimals, and every cell of those places left without an
entry must be 0 there.

Then the probe writes lines with SetLineValue and saves again; xlrd finds
each amount in the cell the fixture's mapping column names for the line
(read here from the "n" column), with the line's column moves.

usage: details_peer.py PROBE TEMPLATES WORK
"""
import os
import re
import shutil
import subprocess
import sys

import xlrd

HERE = os.path.dirname(os.path.abspath(__file__))
ORACLE = os.path.join(HERE, "..", "..", "..", "oracle")
sys.path.insert(0, ORACLE)
sys.path.insert(0, os.path.join(ORACLE, "calc"))
sys.path.insert(0, HERE)
import peer_calc  # noqa: E402
from lines_peer import col_letters, col_number, origin  # noqa: E402
from sheet_map_peer import install  # noqa: E402

# The recorded places: sheet, first and last row, column letters, whether a
# zero is skipped.
PLACES = [("S8_2", 96, 117, "AH", False), ("S8_3", 96, 117, "AH", False),
          ("INSTALMENT_1", 14, 68, "O", True), ("SUMMARY", 9, 80, "H", True),
          ("Ref", 18, 18, "B", False), ("Ref", 50, 50, "B", False)]


def same_to_cents(entry, value):
    """The entry is the amount kind with two decimals, and they are the
    peer's value to the cent: a value on a half cent, which the two programs
    may hold a unit in the last place apart, may round either way."""
    if entry is None or not re.fullmatch(r"1;-?\d+\.\d\d", entry):
        return False
    return abs(float(entry[2:]) - value) <= 0.005 + 1e-9 * max(1.0, abs(value))


def run_probe(probe, command, book, env):
    out = subprocess.run([probe, command, book], check=True, capture_output=True, env=env)
    return [line.split("\t") for line in out.stdout.decode("cp1252").splitlines()]


def check_recorded(probe, work, env, failures):
    book_path = os.path.join(work, "recorded.xls")
    entries = {}
    for fields in run_probe(probe, "record", book_path, env):
        if fields[0] == "entry":
            entries[fields[1]] = fields[2]
    canary = os.path.join(work, "canary.xls")
    planted = subprocess.run(["/usr/bin/python3", os.path.join(ORACLE, "plant_canary.py"), book_path,
                              canary], check=True, capture_output=True, text=True).stdout.split("\t")
    canary_row, canary_col, right = int(planted[0]), int(planted[1]), planted[2]
    book = xlrd.open_workbook(book_path)
    names = book.sheet_names()
    gnumeric = peer_calc.gnumeric_values(canary, work, env)
    padded = []
    for position, rows in enumerate(gnumeric):
        top, left = origin(book.sheet_by_index(position))
        padded.append([[]] * top + [[""] * left + row for row in rows])
    peers = {"gnumeric": padded, "libreoffice": peer_calc.libreoffice_values(canary, names, work, env)}
    ref = names.index("Ref")  # the first sheet: the canary is in it
    for who, sheets in peers.items():
        text = peer_calc.peer_text(sheets, ref, canary_row, canary_col)
        if not peer_calc.same(["num", right], text, who):
            failures.append("%s shows %s for the planted cell, not %s: it did not recalculate"
                            % (who, text, right))
    checks = 0
    for sheet, first, last, letters, skip_zero in PLACES:
        position = names.index(sheet)
        col = col_number(letters)
        for row in range(first, last + 1):
            key = "S=%s,R=%d,C=%d" % (sheet, row, col)
            for who, sheets in peers.items():
                text = peer_calc.peer_text(sheets, position, row - 1, col - 1)
                try:
                    value = float(text) if text else 0.0
                except ValueError:
                    failures.append("%s %s%d: %s shows %r" % (sheet, letters, row, who, text))
                    continue
                checks += 1
                entry = entries.get(key)
                if entry is None:
                    if not skip_zero or value != 0:
                        failures.append("%s %s%d: no entry, %s shows %r" % (sheet, letters, row, who, text))
                elif not same_to_cents(entry, value):
                    failures.append("%s %s%d: entry %r, %s shows %r" % (sheet, letters, row, entry, who, text))
    # B64 goes into T2 page 6 S72.
    for who, sheets in peers.items():
        text = peer_calc.peer_text(sheets, ref, 63, 1)
        checks += 1
        if not same_to_cents(entries.get("S=T2_6,R=72,C=19"), float(text or 0)):
            failures.append("T2_6 S72: entry %r, %s shows B64 %r" % (entries.get("S=T2_6,R=72,C=19"), who, text))
    return checks


def mapped_line_cells(sheet):
    """(line, row, col, occurrence column) of the "n" column's items."""
    header = [str(sheet.cell_value(0, c)) if sheet.ncols > c else "" for c in range(sheet.ncols)]
    try:
        n = [h.lower() for h in header].index("n")
    except ValueError:
        return []
    out = []
    for row in range(1, min(sheet.nrows, 259)):
        text = str(sheet.cell_value(row, n))
        for item in text.split("|"):
            if "," not in item:
                continue
            cell, line = item.split(",", 1)
            letters = re.match(r"[A-Za-z]*", cell).group(0)
            line = line.split("*")[0].replace("#", "").replace("@", "").upper()
            match = re.match(r"([A-Z]+)(\d+)\+([A-Z]+)$", line)
            if match:
                number_cell = (int(match.group(2)) - 1, col_number(match.group(1)) - 1)
                number = int(str(sheet.cell_value(*number_cell)).split(".")[0])
                out.append((number, row + 1, col_number(letters), col_number(match.group(3))))
            elif re.match(r"\d+", line):
                out.append((int(re.match(r"\d+", line).group(0)), row + 1, col_number(letters), 0))
    return out


# The column moves of imported lines, by form code and line.
MOVES = {("S9", 300): "I", ("S1", 121): "L"}
# S1's repeated lines: page and column, row 89 + occurrence.
REPEATED = {295: (3, "J"), 395: (4, "J")}


def check_lines(probe, work, env, failures):
    book_path = os.path.join(work, "lines.xls")
    calls = [f for f in run_probe(probe, "lines", book_path, env) if f[0] == "line"]
    book = xlrd.open_workbook(book_path)
    names = book.sheet_names()
    checks = 0
    for _, code, line, occurrence, value, result in calls:
        line, occurrence, value = int(line), int(occurrence), float(value)
        checks += 1
        if line in REPEATED and code == "S1":
            page, letters = REPEATED[line]
            if occurrence > 11:
                if result != "0":
                    failures.append("S1 line %d occurrence %d was taken" % (line, occurrence))
                continue
            sheet, row, col = "S1_%d" % page, 89 + occurrence, col_number(letters)
        else:
            found = None
            pages = [n for n in names if n == code or n.startswith(code + "_")]
            for name in pages:
                for number, row, col, occ_col in mapped_line_cells(book.sheet_by_name(name)):
                    if number != line:
                        continue
                    if occ_col and book.sheet_by_name(name).cell_value(row - 1, occ_col - 1) != occurrence + 1:
                        continue
                    found = (name, row, col)
                    break
                if found:
                    break
            if not found:
                failures.append("%s line %d: xlrd finds no mapped cell" % (code, line))
                continue
            sheet, row, col = found
            if (code, line) in MOVES:
                col = col_number(MOVES[(code, line)])
            if code == "S23" and line == 350 and occurrence > 0:
                col = col_number("V")
        cell = book.sheet_by_name(sheet).cell_value(row - 1, col - 1) \
            if row - 1 < book.sheet_by_name(sheet).nrows and col - 1 < book.sheet_by_name(sheet).ncols else ""
        if result != "1" or cell != value:
            failures.append("%s line %d occurrence %d: result %s, xlrd reads %r at %s!%s%d, not %r"
                            % (code, line, occurrence, result, cell, sheet, col_letters(col), row, value))
    return checks


def main():
    probe, templates, work = sys.argv[1], sys.argv[2], os.path.abspath(sys.argv[3])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    env = peer_calc.private_env(work)
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    env["HARBINLOW_INSTALL_DIR"] = install(work, templates)
    failures = []
    checks = check_recorded(probe, work, env, failures) + check_lines(probe, work, env, failures)
    for failure in failures:
        print("FAIL:", failure)
    print("%d checks, %d failures" % (checks, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
