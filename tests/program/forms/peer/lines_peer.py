#!/usr/bin/python3
"""Tax lines, typed entry and the EFILE block against xlrd, LibreOffice and
Gnumeric.

The probe builds the lines fixture's return (T2 of nine pages, S100, "Ref"
with its line table), enters values through EnterCellValue and its
shortcuts, types texts, writes the EFILE block from an "EFile Info" text
made here, recalculates, saves the book as Excel 97 and prints what the line
search, GetLineValue and GetLineValues answered.

- python3-xlrd reads the saved book; this script finds each line's cells by
  its own reading of the mapping column ("N", right of "R"), pages in order:
  the line search must name the first, GetLineValues every one, in order.
- LibreOffice and Gnumeric recalculate the book, in which a wrong cached
  result was planted first (plant_canary.py): the value at each cell must be
  what the lookups gave, rounded half away from zero where asked.
- Typed entry: "=B5*2" is a formula (no constant in the file) that both
  peers compute as twice their B5; a date typed in the engine's order reads
  as that date through xlrd.xldate_as_tuple; "15%" is 0.15; "0001" in a cell
  with the text format stays text.
- The EFILE block: "Ref" H1, H3 to H11 and H13 to H16 hold the fields of the
  text, H2 and H12 (password and Web Access Code) stay empty, and a return
  never saved carries the EFILE number in T2 page 9 O70.

usage: lines_peer.py PROBE LINES_TPL WORK_FOLDER
"""
import math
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
import peer_calc  # noqa: E402
from sheet_map_peer import install  # noqa: E402

FORM_CODES = {26: "T2", 78: "S100"}
FIRST_MAPPED, LAST_MAPPED = 2, 259
REF_TABLE_ROW = 32

# The "EFile Info" text: key, "=", 0x01, value, 0x02. The password and the
# Web Access Code are given in clear, as an older text holds them.
EFILE = [("EFN", "0042K"), ("EFP", "secret"), ("BZN", "ABC Ltd"), ("ADDR", "1 Main St"),
         ("CITY", "Ottawa"), ("PROV", "ON"), ("POST", "K1A 0B1"), ("PHN", "6135550100"),
         ("POBOX", "0007"), ("FSTNM", "Ann"), ("LSTNM", "Lee"), ("WAC", "wac123"),
         ("REPID", "0001234"), ("GROUPID", "G1"), ("GRPNM", "Group"), ("BN", "123456789RC0001")]
# The cells of "Ref" column H and the field each holds; None stays empty.
EFILE_CELLS = {1: "EFN", 2: None, 3: "BZN", 4: "ADDR", 5: "CITY", 6: "PROV", 7: "POST", 8: "PHN",
               9: "POBOX", 10: "FSTNM", 11: "LSTNM", 12: None, 13: "REPID", 14: "GROUPID",
               15: "GRPNM", 16: "BN"}


def col_number(letters):
    number = 0
    for c in letters:
        number = number * 26 + ord(c) - 64
    return number


def col_letters(number):
    letters = ""
    while number:
        number, rest = divmod(number - 1, 26)
        letters = chr(65 + rest) + letters
    return letters


def shown(sheet, row, col):
    """The text of a cell (1-based) as a line number is read from it."""
    if row - 1 >= sheet.nrows or col - 1 >= sheet.ncols:
        return ""
    cell = sheet.cell(row - 1, col - 1)
    if cell.ctype == xlrd.XL_CELL_NUMBER:
        return "%d" % cell.value if cell.value == int(cell.value) else repr(cell.value)
    return str(cell.value)


def leading_number(text):
    match = re.match(r"\s*(\d+)", text)
    return int(match.group(1)) if match else 0


def cell_ref(text, own_row):
    """Letters and an optional row (the own row without one)."""
    match = re.match(r"([A-Z]+)(\d*)", text.upper())
    if not match:
        return None
    return (int(match.group(2)) if match.group(2) and int(match.group(2)) else own_row,
            col_number(match.group(1)))


def mapping_column(sheet):
    for col in range(sheet.ncols - 1):
        if str(sheet.cell_value(0, col)).upper() == "R" and str(sheet.cell_value(0, col + 1)).lower() == "n":
            return col + 2
    return None


def mapped_cells(sheet):
    """(row, col, line, filter column or -1) of every item of the sheet, in
    order, 1-based."""
    col = mapping_column(sheet)
    if col is None:
        return []
    out = []
    for row in range(FIRST_MAPPED, min(LAST_MAPPED, sheet.nrows) + 1):
        text = shown(sheet, row, col)
        start = 0
        for item in text.split("|"):
            rest = text[start:]
            start += len(item) + 1
            if "," not in item:
                continue
            cell_part, line_part = item.split(",", 1)
            value_cell = cell_ref(cell_part, row)
            if value_cell is None:
                continue
            line = re.sub("[#@~]", "", line_part.split("*", 1)[0]).upper()
            if line[:1].isalpha():
                line_cell = cell_ref(line, row)
                number = leading_number(shown(sheet, *line_cell))
            else:
                number = leading_number(line)
            plus = rest.find("+")
            filt = -1
            if plus >= 0:
                letters = re.match(r"[A-Za-z]*", rest[plus + 1:]).group(0).upper()
                filt = col_number(letters)
            if number:
                out.append((value_cell[0], value_cell[1], number, filt))
    return out


def form_pages(book, code):
    """The sheets of a form's pages, in order (xlrd positions)."""
    names = book.sheet_names()
    upper = [n.upper() for n in names]
    if code.upper() + "_1" not in upper:
        return [upper.index(code.upper())] if code.upper() in upper else []
    pages = []
    while code.upper() + "_%d" % (len(pages) + 1) in upper:
        pages.append(upper.index(code.upper() + "_%d" % (len(pages) + 1)))
    return pages


def round_half_away(value):
    return math.floor(abs(value) + 0.5) * (1 if value >= 0 else -1)


def origin(sheet):
    """The first filled row and column: Gnumeric's export starts there."""
    filled = [(row, col) for row in range(sheet.nrows) for col in range(sheet.ncols)
              if sheet.cell_type(row, col) not in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK)]
    if not filled:
        return 0, 0
    return min(r for r, _ in filled), min(c for _, c in filled)


def peer_number(text):
    try:
        return float(text.replace(",", "")) if text != "" else 0.0
    except ValueError:
        return None


def main():
    probe, templates, work = sys.argv[1], sys.argv[2], os.path.abspath(sys.argv[3])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    env = peer_calc.private_env(work)
    efile_path = os.path.join(work, "efile.txt")
    with open(efile_path, "wb") as f:
        f.write(b"".join(b"%s=\x01%s\x02" % (k.encode(), v.encode()) for k, v in EFILE))
    probe_env = dict(env, ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0",
                     HARBINLOW_INSTALL_DIR=install(work, templates))
    saved = os.path.join(work, "return.xls")
    out = subprocess.run([probe, "lines", saved, efile_path], check=True, capture_output=True,
                         text=True, encoding="cp1252", env=probe_env).stdout
    rows = [line.split("\t") for line in out.splitlines()]
    book = xlrd.open_workbook(saved)
    failures = []
    checks = 0

    # Where the lines are, by this script's own reading of the mapping.
    cells_of = {}
    for number, code in FORM_CODES.items():
        for offset, position in enumerate(form_pages(book, code)):
            for row, col, line, filt in mapped_cells(book.sheet_by_index(position)):
                cells_of.setdefault((number, line), []).append((offset, position, row, col, filt))

    # The line search and the mapping column's cells against xlrd.
    for fields in rows:
        if fields[0] != "find":
            continue
        form, line = int(fields[1]), int(fields[2])
        found = cells_of.get((form, line), [])
        checks += 1
        if not found:
            failures.append("line %d of form %d: xlrd finds no cell, the search %r" % (line, form, fields[3]))
            continue
        offset, _, row, col, _ = found[0]
        want = [("%d!%s%d" % (offset, col_letters(col), row)), str(offset), str(row), str(col)]
        if fields[3:7] != want:
            failures.append("line %d of form %d: the search gives %r, xlrd's reading %r"
                            % (line, form, fields[3:7], want))
    for fields in rows:
        if fields[0] != "values":
            continue
        form, line, filt = int(fields[1]), int(fields[2]), int(fields[4])
        want = [c for c in cells_of.get((form, line), []) if filt == -1 or c[4] == filt]
        checks += 1
        if (len(fields) - 6) // 2 != len(want):
            failures.append("GetLineValues(%d, %d, filter %d) gave %d cells, xlrd's reading %d"
                            % (line, form, filt, (len(fields) - 6) // 2, len(want)))

    # The peers' values at those cells.
    planted = subprocess.run(["/usr/bin/python3", os.path.join(ORACLE, "plant_canary.py"), saved,
                              os.path.join(work, "canary.xls")],
                             check=True, capture_output=True, text=True).stdout.split("\t")
    canary_row, canary_col, right = int(planted[0]), int(planted[1]), planted[2]
    canary = os.path.join(work, "canary.xls")
    names = book.sheet_names()
    gnumeric = peer_calc.gnumeric_values(canary, work, env)
    padded = []
    for position, rows_of in enumerate(gnumeric):
        top, left = origin(book.sheet_by_index(position))
        padded.append([[]] * top + [[""] * left + row for row in rows_of])
    peers = {"gnumeric": padded, "libreoffice": peer_calc.libreoffice_values(canary, names, work, env)}
    ref = names.index("Ref")
    for who, sheets in peers.items():
        text = peer_calc.peer_text(sheets, ref, canary_row, canary_col)
        if not peer_calc.same(["num", right], text, who):
            failures.append("%s shows %s for the planted cell, not %s: it did not recalculate" % (who, text, right))

        def value(position, row, col, sheets=sheets):
            return peer_number(peer_calc.peer_text(sheets, position, row - 1, col - 1))

        def ref_line(line, sheets=sheets):
            row = REF_TABLE_ROW
            while True:
                number = value(ref, row, 1)
                if not number:
                    return None
                if number == line:
                    return value(ref, row, 2)
                row += 1

        for fields in rows:
            if fields[0] == "value":
                form, line, rounded, got = int(fields[1]), int(fields[2]), fields[3] == "1", float(fields[4])
                if form == 0xFFFFFFFF or form == -1:
                    want = ref_line(line)
                else:
                    found = cells_of.get((form, line))
                    if not found:
                        continue
                    _, position, row, col, _ = found[0]
                    want = value(position, row, col)
                    if rounded and want is not None:
                        want = round_half_away(want)
                checks += 1
                if want is None or got != want:
                    failures.append("GetLineValue(%d, %d, round %d) is %r; %s computes %r"
                                    % (line, form, rounded, got, who, want))
            elif fields[0] == "values":
                form, line, rounded, filt, count = (int(fields[1]), int(fields[2]), fields[3] == "1",
                                                    int(fields[4]), int(fields[5]))
                want = [c for c in cells_of.get((form, line), []) if filt == -1 or c[4] == filt]
                got = [float(v) for v in fields[6::2]]
                computed = []
                for _, position, row, col, _ in want:
                    number = value(position, row, col)
                    computed.append(round_half_away(number) if rounded and number is not None else number)
                checks += 1
                if got != computed:
                    failures.append("GetLineValues(%d, %d, round %d, filter %d) gave %r; %s computes %r"
                                    % (line, form, rounded, filt, got, who, computed))
                if rounded:
                    filled = sum(1 for number in computed if number)
                else:
                    filled = sum(1 for _, position, row, col, _ in want
                                 if peer_calc.peer_text(sheets, position, row - 1, col - 1) != "")
                if count != filled:
                    failures.append("GetLineValues(%d, %d, round %d, filter %d) counted %d filled; by %s %d"
                                    % (line, form, rounded, filt, count, who, filled))

    # Typed entry.
    constants = {(s, r, c) for s, r, c, _, _ in peer_calc.constants(saved)}
    typed = {(fields[1], fields[2]): fields[3] for fields in rows if fields[0] == "typed"}
    for (sheet_name, a1), text in typed.items():
        position = names.index(sheet_name)
        sheet = book.sheet_by_index(position)
        row, col = cell_ref(a1, 0)
        cell = sheet.cell(row - 1, col - 1)
        checks += 1
        if text.startswith("="):
            source = cell_ref(text[1:], 0)
            if (position, row - 1, col - 1) in constants:
                failures.append("%s!%s: %r was stored as a constant, not a formula" % (sheet_name, a1, text))
            for who, sheets in peers.items():
                operand = peer_number(peer_calc.peer_text(sheets, position, source[0] - 1, source[1] - 1))
                result = peer_number(peer_calc.peer_text(sheets, position, row - 1, col - 1))
                if operand is None or result != operand * 2 or not operand:
                    failures.append("%s!%s: %s computes %r for %r over %r" % (sheet_name, a1, who, result, text, operand))
        elif text.endswith("%"):
            if cell.ctype != xlrd.XL_CELL_NUMBER or cell.value != float(text[:-1]) / 100:
                failures.append("%s!%s: %r reads %r" % (sheet_name, a1, text, cell.value))
        elif "/" in text:
            want = tuple(int(part) for part in text.split("/")) + (0, 0, 0)
            got = (xlrd.xldate_as_tuple(cell.value, book.datemode)
                   if cell.ctype in (xlrd.XL_CELL_DATE, xlrd.XL_CELL_NUMBER) else None)
            if got != want:
                failures.append("%s!%s: %r reads as the date %r" % (sheet_name, a1, text, got))
        elif cell.ctype != xlrd.XL_CELL_TEXT or cell.value != text:
            failures.append("%s!%s: %r in a text cell reads %r" % (sheet_name, a1, text, cell.value))
    if len(typed) != 4:
        failures.append("the probe typed %d texts, not 4" % len(typed))

    # The EFILE block.
    fields = dict(EFILE)
    ref_sheet = book.sheet_by_index(ref)
    for row, key in EFILE_CELLS.items():
        want = fields[key] if key else ""
        got = ref_sheet.cell_value(row - 1, 7) if row - 1 < ref_sheet.nrows and ref_sheet.ncols > 7 else ""
        checks += 1
        if got != want:
            failures.append("Ref H%d holds %r, not %r" % (row, got, want))
    o70 = book.sheet_by_name("T2_9").cell_value(69, 14)
    checks += 1
    if o70 != fields["EFN"]:
        failures.append("T2 page 9 O70 of a return never saved holds %r, not the EFILE number" % o70)

    for failure in failures:
        print(failure)
    print("%d checks of lines, typed texts and the EFILE block, %d failures" % (checks, len(failures)))
    return 1 if failures or not cells_of else 0


if __name__ == "__main__":
    sys.exit(main())
