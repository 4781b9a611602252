#!/usr/bin/python3
"""A workbook with many defined names, loaded by the engine and held
against xlrd.

A small writer makes an Excel 97 "Workbook" stream as Excel writes such a
book, and `gsf createole` puts it in a compound file: two sheets, one named
with an apostrophe; three dozen names, among them names that differ only in
letter case with the book's scope and two sheets' scopes, a name in Cyrillic
letters, a sheet's print titles as whole rows, and a cell formula holding a
label reference (the ptgElfRadical of natural-language formulas: the label
M1 "Dec" stands for the area M2:M4 behind it, intersected with the name
Profit). xlrd checks the writer: it must read every name back with its
scope and resolve it. Then the engine's load probe must load the book
(error 0) with the same names, every name giving the rectangles xlrd
resolves, and every formula cell, recalculated, the value of the cell that
xlrd's resolution of its names points at.

usage: names_load_peer.py LOAD_PROBE OUT_FOLDER
"""
import json
import os
import struct
import subprocess
import sys

import xlrd

PROBE, OUT = sys.argv[1], os.path.abspath(sys.argv[2])
SHEETS = ["Data", "Bob's"]
EXT_DATA, EXT_BOB = 0, 1  # EXTERNSHEET entries of the two sheets
failures = []


def record(number, body):
    return struct.pack("<HH", number, len(body)) + body


def unicode_string(text, length_bytes):
    """An Excel 97 string: its length, the option byte, the characters."""
    wide = any(ord(c) > 0xFF for c in text)
    head = struct.pack("<H" if length_bytes == 2 else "<B", len(text)) + bytes([1 if wide else 0])
    return head + (text.encode("utf-16-le") if wide else text.encode("latin-1"))


def ref3d(ext, row, col):
    return struct.pack("<BHHH", 0x3A, ext, row, col)


def area3d(ext, row1, row2, col1, col2):
    return struct.pack("<BHHHHH", 0x3B, ext, row1, row2, col1, col2)


# ---- The names: (text, scope, tokens); scope 0 the book, n sheet n.
NAMES = []
for i in range(30):
    NAMES.append(("Item%02d" % i, 0, ref3d(EXT_DATA, 10 + i, 0)))
NAMES += [
    ("Profit", 0, area3d(EXT_DATA, 3, 3, 1, 13)),
    ("Rate", 0, ref3d(EXT_BOB, 0, 0)),
    ("RATE", 1, ref3d(EXT_DATA, 0, 1)),
    ("rate", 2, ref3d(EXT_BOB, 1, 0)),
    ("Налог", 0, ref3d(EXT_BOB, 2, 0)),
    ("\x07", 2, area3d(EXT_BOB, 0, 1, 0, 255)),  # Print_Titles of Bob's: rows 1 and 2
]
NAME_INDEX = {(text, scope): i + 1 for i, (text, scope, _) in enumerate(NAMES)}


def name_record(text, scope, tokens):
    builtin = len(text) == 1 and ord(text) < 0x20
    wide = any(ord(c) > 0xFF for c in text)
    body = struct.pack("<HBBHHH", 0x20 if builtin else 0, 0, len(text), len(tokens), 0, scope)
    body += bytes(4) + bytes([1 if wide else 0])
    body += text.encode("utf-16-le") if wide else text.encode("latin-1")
    return record(0x0018, body + tokens)


def name_token(text, scope, value=True):
    return struct.pack("<BHH", 0x43 if value else 0x23, NAME_INDEX[(text, scope)], 0)


# ---- Cells: {sheet: [(row, col, kind, value, tokens)]}
def number_cell(row, col, value):
    return (row, col, "number", value, None)


def formula_cell(row, col, tokens):
    return (row, col, "formula", 0.0, tokens)


CELLS = {0: [], 1: []}
for i in range(30):
    CELLS[0].append(number_cell(10 + i, 0, 1000 + i))
for col in range(1, 14):
    CELLS[0].append(number_cell(3, col, 100 * col + 7))  # the Profit row
    CELLS[0].append(number_cell(1, col, col))
    CELLS[0].append(number_cell(2, col, 10 * col))
CELLS[0].append(number_cell(0, 1, 42))   # Data!B1: what RATE names
CELLS[1].append(number_cell(0, 0, 7))    # 'Bob''s'!A1: Rate
CELLS[1].append(number_cell(1, 0, 8))    # 'Bob''s'!A2: rate on Bob's
CELLS[1].append(number_cell(2, 0, 9))    # 'Bob''s'!A3: Налог
# Formulas and the name (or cell) each one's value comes from.
EXPECTED_FROM = {}
CELLS[0].append(formula_cell(5, 2, name_token("RATE", 1)))          # on Data: its own RATE
EXPECTED_FROM[(0, 5, 2)] = ("name", "RATE", 1)
CELLS[1].append(formula_cell(5, 2, name_token("rate", 2)))          # on Bob's: its own rate
EXPECTED_FROM[(1, 5, 2)] = ("name", "rate", 2)
CELLS[0].append(formula_cell(6, 2, name_token("Rate", 0)))          # the book's Rate
EXPECTED_FROM[(0, 6, 2)] = ("name", "Rate", 0)
CELLS[0].append(formula_cell(7, 2, name_token("Налог", 0)))
EXPECTED_FROM[(0, 7, 2)] = ("name", "Налог", 0)
CELLS[0].append(formula_cell(8, 2, name_token("Item29", 0)))
EXPECTED_FROM[(0, 8, 2)] = ("name", "Item29", 0)
# The label "Dec" (M1) leads the area M2:M4, intersected with Profit.
label = struct.pack("<BBHH", 0x18, 0x0A, 0, 12 | 0x8000)
area = struct.pack("<BHHHH", 0x25, 1, 3, 12, 12)
inner = label + area + name_token("Profit", 0, value=False) + bytes([0x0F])
CELLS[0].append(formula_cell(5, 0, struct.pack("<BH", 0x49, len(inner)) + inner))
EXPECTED_FROM[(0, 5, 0)] = ("cell", 0, 3, 12)  # M4
LABELS = {0: [(0, 12, "Dec"), (3, 0, "Profit")]}


def cell_value(sheet, row, col):
    for r, c, kind, value, _ in CELLS[sheet]:
        if (r, c) == (row, col) and kind == "number":
            return value
    raise KeyError((sheet, row, col))


def sheet_stream(sheet):
    out = record(0x0809, struct.pack("<HHHHII", 0x0600, 0x0010, 0, 0, 0, 6))
    out += record(0x0200, struct.pack("<IIHHH", 0, 64, 0, 16, 0))
    for row, col, text in LABELS.get(sheet, []):
        out += record(0x0204, struct.pack("<HHH", row, col, 15) + unicode_string(text, 2))
    for row, col, kind, value, tokens in CELLS[sheet]:
        if kind == "number":
            out += record(0x0203, struct.pack("<HHHd", row, col, 15, value))
        else:
            out += record(0x0006, struct.pack("<HHHdHIH", row, col, 15, 0.0, 0x0002, 0, len(tokens)) + tokens)
    out += record(0x023E, struct.pack("<HHHH", 0x06B6, 0, 0, 64) + bytes(10))
    return out + record(0x000A, b"")


def workbook_stream():
    globals_head = record(0x0809, struct.pack("<HHHHII", 0x0600, 0x0005, 0, 0, 0, 6))
    globals_head += record(0x0042, struct.pack("<H", 1200))
    globals_head += record(0x0031, struct.pack("<HHHHHBBBB", 200, 0, 0x7FFF, 400, 0, 0, 0, 0, 0)
                           + unicode_string("Arial", 1))
    for i in range(16):  # 15 style formats, then the cells' own
        globals_head += record(0x00E0, struct.pack("<HHHBBBBIIH", 0, 0, 0xFFF5 if i < 15 else 0x0001,
                                                   0x20, 0, 0, 0, 0, 0, 0x20C0))
    links = record(0x01AE, struct.pack("<HH", len(SHEETS), 0x0401))
    links += record(0x0017, struct.pack("<H", 2) + struct.pack("<HHH", 0, 0, 0) + struct.pack("<HHH", 0, 1, 1))
    names = b"".join(name_record(*n) for n in NAMES)
    bounds_size = sum(4 + 6 + len(unicode_string(name, 1)) for name in SHEETS)
    eof = record(0x000A, b"")
    sheets = [sheet_stream(i) for i in range(len(SHEETS))]
    offset = len(globals_head) + bounds_size + len(links) + len(names) + len(eof)
    bounds = b""
    for name, stream in zip(SHEETS, sheets):
        bounds += record(0x0085, struct.pack("<IH", offset, 0) + unicode_string(name, 1))
        offset += len(stream)
    return globals_head + bounds + links + names + eof + b"".join(sheets)


def write_book(path):
    folder = os.path.dirname(path)
    stream = os.path.join(folder, "Workbook")
    with open(stream, "wb") as f:
        f.write(workbook_stream())
    subprocess.run(["gsf", "createole", path, "Workbook"], cwd=folder, check=True, capture_output=True)
    os.remove(stream)


def check(condition, message):
    if not condition:
        failures.append(message)


def xlrd_names(path):
    """{(text, scope): [(sheet, row1, col1, row2, col2)]}, scope 0 for the
    book and n for sheet n, as the engine counts; built-in names by their
    English text."""
    book = xlrd.open_workbook(path)
    names = {}
    for name in book.name_obj_list:
        result = name.result
        areas = []
        if result is not None and result.kind == xlrd.oREF:
            for ref in result.value:
                lo, hi, rlo, rhi, clo, chi = ref.coords
                for sheet in range(lo, hi):
                    areas.append((sheet, rlo, clo, rhi - 1, chi - 1))
        names[(name.name, name.scope + 1)] = sorted(areas)
    return book, names


def main():
    os.makedirs(OUT, exist_ok=True)
    path = os.path.join(OUT, "many-names.xls")
    write_book(path)
    book, theirs = xlrd_names(path)
    # The writer, as xlrd reads it.
    written = {("Print_Titles" if t == "\x07" else t, s) for t, s, _ in NAMES}
    check(set(theirs) == written, "xlrd reads names %s, written %s" % (sorted(theirs), sorted(written)))
    check([s.name for s in book.sheets()] == SHEETS, "xlrd's sheets %s" % [s.name for s in book.sheets()])
    check(theirs.get(("RATE", 1)) == [(0, 0, 1, 0, 1)], "xlrd resolves RATE to %s" % theirs.get(("RATE", 1)))

    env = dict(os.environ, ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":exitcode=86")
    run = subprocess.run([PROBE, path], capture_output=True, env=env, timeout=120)
    if run.returncode != 0:
        failures.append("probe exit %d: %s" % (run.returncode, run.stderr.decode(errors="replace")[:2000]))
    else:
        ours = json.loads(run.stdout.decode("utf-8"))
        check(ours["error"] == 0 and ours["type"] == 11, "load: error %s, type %s" % (ours["error"], ours["type"]))
        check(sorted(ours["names"]) == sorted(t for t, _ in theirs),
              "names %s, xlrd %s" % (sorted(ours["names"]), sorted(t for t, _ in theirs)))
        for entry in ours.get("nameAreas", []):
            key = (entry["name"], entry["scope"])
            mine = sorted(tuple(a) for a in entry["areas"])
            check(key in theirs, "%r: no such name in xlrd" % (key,))
            check(theirs.get(key) == mine, "%r: areas %s, xlrd %s" % (key, mine, theirs.get(key)))
        for sheet, cells in enumerate(ours.get("recalc", [])):
            values = {(c["row"], c["col"]): c for c in cells}
            for (s, row, col), source in EXPECTED_FROM.items():
                if s != sheet:
                    continue
                if source[0] == "name":
                    target = theirs[(source[1], source[2])][0]
                    expected = cell_value(target[0], target[1], target[2])
                else:
                    expected = cell_value(*source[1:])
                got = values.get((row, col))
                check(got is not None and got.get("value") == expected,
                      "%s!R%dC%d: %s, expected %s" % (SHEETS[sheet], row + 1, col + 1, got, expected))
    for failure in failures:
        print(failure)
    print("%d names; %d problems" % (len(NAMES), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
