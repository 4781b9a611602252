"""Formulas whose tokens LibreOffice writes with particulars the engine
must carry through a load and a save (tests/fixtures/tokens/): memory
tokens whose sub-expressions hold string tokens (their lengths change
between the file's and the engine's string form).

usage: token_round_trip_peer.py LOAD_PROBE SAVE_PROBE FIXTURE_FOLDER OUT_FOLDER

- The engine loads each fixture and, after its recalculation, every formula
  cell has the value LibreOffice stored (read by xlrd).
- The engine saves the book as Excel 97; its FORMULA tokens are
  LibreOffice's, byte for byte.
- The saved book is read back by the engine (same values), by Gnumeric
  (`ssconvert --recalc`) and by LibreOffice (recalculated through UNO,
  tests/oracle/lo_recalc.py), each giving LibreOffice's values.
"""
import csv
import glob
import json
import os
import subprocess
import sys

import xlrd

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from biff_dump import dump as biff_dump  # noqa: E402

LOAD_PROBE, SAVE_PROBE, FIXTURES, OUT = sys.argv[1:5]
HERE = os.path.dirname(os.path.abspath(__file__))
ENV = dict(os.environ)
ENV["ASAN_OPTIONS"] = ENV.get("ASAN_OPTIONS", "") + ":exitcode=86"
ENV["UBSAN_OPTIONS"] = ENV.get("UBSAN_OPTIONS", "") + ":exitcode=86"
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def alike(a, b):
    if isinstance(a, (int, float)) and isinstance(b, (int, float)):
        return a == b or abs(a - b) <= 1e-12 * max(abs(a), abs(b))
    return a == b


def cached_values(path):
    """Every formula cell's cached value, as xlrd reads it: {(sheet, row, col): value}."""
    book = xlrd.open_workbook(path)
    places = {(f["sheet"], f["row"], f["col"]) for f in biff_dump(path)["formulas"]}
    out = {}
    for s, row, col in places:
        cell = book.sheet_by_index(s).cell(row, col)
        out[(book.sheet_by_index(s).name, row, col)] = "#ERR" if cell.ctype == xlrd.XL_CELL_ERROR else cell.value
    return out


def engine_values(path, places):
    run = subprocess.run([LOAD_PROBE, path], capture_output=True, env=ENV, timeout=120)
    if run.returncode != 0:
        failures.append(f"{path}: load probe exit {run.returncode}: {run.stderr.decode(errors='replace')[:2000]}")
        return {}
    mine = json.loads(run.stdout.decode("utf-8"))
    check(mine["error"] == 0, f"{path}: the engine's load answers {mine['error']}")
    out = {}
    for sheet, cells in zip(mine["sheets"], mine["recalc"]):
        for c in cells:
            key = (sheet["name"], c["row"], c["col"])
            if key in places:
                out[key] = "#ERR" if c["kind"] == "error" else c["value"]
    return out


def gnumeric_values(path, places):
    stem = os.path.join(OUT, "gnumeric")
    for old in glob.glob(stem + ".*.csv"):
        os.remove(old)
    subprocess.run(["ssconvert", "--recalc", "-S", "-T", "Gnumeric_stf:stf_csv", path, stem + ".%n.csv"],
                   check=True, capture_output=True, timeout=120)
    names = xlrd.open_workbook(path, on_demand=True).sheet_names()
    out = {}
    for n, name in enumerate(names):
        with open(f"{stem}.{n}.csv", newline="", encoding="utf-8") as f:
            rows = list(csv.reader(f))
        for (sheet, row, col) in places:
            if sheet == name:
                text = rows[row][col] if row < len(rows) and col < len(rows[row]) else ""
                try:
                    out[(sheet, row, col)] = float(text)
                except ValueError:
                    out[(sheet, row, col)] = "#ERR" if text.startswith("#") else text
    return out


def libreoffice_values(paths):
    run = subprocess.run(["/usr/bin/python3", os.path.join(HERE, "lo_recalc.py"), *paths], capture_output=True,
                         timeout=300)
    check(run.returncode == 0, f"lo_recalc.py: {run.stderr.decode(errors='replace')[:2000]}")
    result = json.loads(run.stdout.decode("utf-8")) if run.returncode == 0 else {}
    out = {}
    for path, cells in result.items():
        out[path] = {}
        for key, value in cells.items():
            sheet, place = key.rsplit("!", 1)
            row, col = place.split(",")
            out[path][(sheet, int(row), int(col))] = value
    return out


def compare(what, got, expected):
    for key, want in sorted(expected.items()):
        check(key in got and alike(got[key], want), f"{what} {key}: {got.get(key)!r} != {want!r}")


os.makedirs(OUT, exist_ok=True)
saved = {}
for name in sorted(n for n in os.listdir(FIXTURES) if n.endswith(".xls")):
    fixture = os.path.join(FIXTURES, name)
    expected = cached_values(fixture)
    check(len(expected) >= 8, f"{name}: only {len(expected)} formulas")
    compare(f"{name}: the engine after loading", engine_values(fixture, expected), expected)
    ours = os.path.join(OUT, "saved-" + name)
    run = subprocess.run([SAVE_PROBE, "save", fixture, ours, "11"], capture_output=True, env=ENV, timeout=120)
    if run.returncode != 0:
        failures.append(f"{name}: save probe exit {run.returncode}: {run.stdout.decode()} {run.stderr.decode()[:2000]}")
        continue
    saved[ours] = expected
    theirs_tokens = {(f["sheet"], f["row"], f["col"]): f["tokens"] for f in biff_dump(fixture)["formulas"]}
    our_tokens = {(f["sheet"], f["row"], f["col"]): f["tokens"] for f in biff_dump(ours)["formulas"]}
    for key, tokens in sorted(theirs_tokens.items()):
        check(our_tokens.get(key) == tokens, f"{name} {key}: saved tokens {our_tokens.get(key)} != {tokens}")
    compare(f"{name}: the engine reading its save", engine_values(ours, expected), expected)
    compare(f"{name}: Gnumeric reading our save", gnumeric_values(ours, expected), expected)

lo = libreoffice_values(list(saved))
for ours, expected in saved.items():
    compare(f"{os.path.basename(ours)}: LibreOffice reading our save", lo.get(ours, {}), expected)

for failure in failures:
    print(failure)
print(f"{len(saved)} books saved, {len(failures)} failures")
sys.exit(1 if failures else 0)
