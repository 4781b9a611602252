"""Values of formula cells as the peers and the engine give them, keyed by
(sheet name, row, column); numbers compare within 1e-12 relative, texts
exactly, every error as "#ERR"."""
import csv
import glob
import json
import os
import subprocess

import xlrd

from biff_dump import dump as biff_dump
from load_each import load_each

ENV = dict(os.environ)
ENV["ASAN_OPTIONS"] = ENV.get("ASAN_OPTIONS", "") + ":exitcode=86"
ENV["UBSAN_OPTIONS"] = ENV.get("UBSAN_OPTIONS", "") + ":exitcode=86"


def alike(a, b):
    if isinstance(a, (int, float)) and isinstance(b, (int, float)) and not isinstance(a, bool):
        return a == b or abs(a - b) <= 1e-12 * max(abs(a), abs(b))
    return a == b


def cached_values(path):
    """Every formula cell's cached value, as xlrd reads it (booleans as
    1.0 and 0.0)."""
    book = xlrd.open_workbook(path)
    out = {}
    for f in biff_dump(path)["formulas"]:
        sheet = book.sheet_by_index(f["sheet"])
        cell = sheet.cell(f["row"], f["col"])
        out[(sheet.name, f["row"], f["col"])] = "#ERR" if cell.ctype == xlrd.XL_CELL_ERROR else cell.value
    return out


def engine_values(probe, path, places, failures):
    """The engine's values after loading and recalculating (engine_load_probe)."""
    documents, load_failures = load_each(probe, [path], ENV)
    failures += load_failures
    return document_values(path, documents[0], places, failures) if documents[0] else {}


def document_values(path, mine, places, failures):
    """The values of the places in the load probe's document of path."""
    if mine["error"] != 0:
        failures.append(f"{path}: the engine's load answers {mine['error']}")
    out = {}
    for sheet, cells in zip(mine["sheets"], mine["recalc"]):
        for c in cells:
            key = (sheet["name"], c["row"], c["col"])
            if key in places:
                value = c["value"]
                if c["kind"] == "error":
                    value = "#ERR"
                elif c["kind"] == "bool":
                    value = 1.0 if value else 0.0
                out[key] = value
    return out


def gnumeric_values(path, places, work):
    """What `ssconvert --recalc` computes, through its CSV export."""
    stem = os.path.join(work, "gnumeric")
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
            if sheet != name:
                continue
            text = rows[row][col] if row < len(rows) and col < len(rows[row]) else ""
            try:
                out[(sheet, row, col)] = float(text)
            except ValueError:
                out[(sheet, row, col)] = {"TRUE": 1.0, "FALSE": 0.0}.get(text, "#ERR" if text.startswith("#") else text)
    return out


def libreoffice_values(paths, failures):
    """Each book loaded and recalculated by LibreOffice (lo_recalc.py, one
    LibreOffice for all): {path: {place: value}}."""
    here = os.path.dirname(os.path.abspath(__file__))
    run = subprocess.run(["/usr/bin/python3", os.path.join(here, "lo_recalc.py"), *paths], capture_output=True,
                         timeout=300)
    if run.returncode != 0:
        failures.append(f"lo_recalc.py: {run.stderr.decode(errors='replace')[:2000]}")
        return {}
    out = {}
    for path, cells in json.loads(run.stdout.decode("utf-8")).items():
        out[path] = {}
        for key, value in cells.items():
            sheet, place = key.rsplit("!", 1)
            row, col = place.split(",")
            out[path][(sheet, int(row), int(col))] = value
    return out


def compare(what, got, expected, failures):
    for key, want in sorted(expected.items()):
        if key not in got or not alike(got[key], want):
            failures.append(f"{what} {key}: {got.get(key)!r} != {want!r}")
