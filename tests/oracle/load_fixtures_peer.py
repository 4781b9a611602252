"""Holds the engine's workbook loading against xlrd and Gnumeric on the
committed fixtures (tests/fixtures/xls/).

usage: load_fixtures_peer.py LOAD_PROBE FIXTURE_FOLDER OUT_FOLDER

- Structure, before recalculation, against xlrd_dump.py: sheet names, each
  cell's kind and cached value, number format code and font, merged
  areas, column widths, row heights, hidden rows and columns, defined
  names.
- Values after our recalculation against `ssconvert --recalc` (raw stf):
  numbers within 1e-12 relative, texts exactly, errors by name.
- The Excel 5/95 file gives success, type 0 and an empty book; the dual
  file reads its "Workbook" stream; the 1904 book reads 45296 twice.
"""
import json
import re
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xlrd_dump import dump  # noqa: E402

PROBE, FIXTURES, OUT = sys.argv[1], sys.argv[2], os.path.abspath(sys.argv[3])
failures = []
ENV = dict(os.environ)
ENV["ASAN_OPTIONS"] = ENV.get("ASAN_OPTIONS", "") + ":exitcode=86"
ENV["UBSAN_OPTIONS"] = ENV.get("UBSAN_OPTIONS", "") + ":exitcode=86"


def check(condition, message):
    if not condition:
        failures.append(message)


def ours(name):
    result = subprocess.run([PROBE, os.path.join(FIXTURES, name)], capture_output=True, env=ENV, timeout=120)
    if result.returncode != 0:
        failures.append(f"{name}: probe exit {result.returncode}: {result.stderr.decode(errors='replace')[:2000]}")
        return None
    return json.loads(result.stdout.decode("utf-8"))


def same_number(a, b):
    return a == b or abs(a - b) <= 1e-12 * max(abs(a), abs(b))


def plain_code(code):
    # The two sides write the same code with different escapes.
    return re.sub(r"\[\$-[0-9A-Fa-f]+\]", "", code).replace("\\", "").replace('"', "")


def compare_structure(name, mine):
    theirs = dump(os.path.join(FIXTURES, name))
    check([s["name"] for s in mine["sheets"]] == [s["name"] for s in theirs["sheets"]], f"{name}: sheet names")
    check(mine["names"] == theirs["names"], f"{name}: defined names {mine['names']} != {theirs['names']}")
    for m, t in zip(mine["sheets"], theirs["sheets"]):
        where = f"{name}!{t['name']}"
        cells = {(c["row"], c["col"]): c for c in m["cells"]}
        for cell in t["cells"]:
            at = f"{where} R{cell['row']}C{cell['col']}"
            got = cells.get((cell["row"], cell["col"]))
            if got is None:
                check(False, f"{at}: missing")
                continue
            check(got["kind"] == cell["kind"], f"{at}: kind {got['kind']} != {cell['kind']}")
            if got["kind"] == cell["kind"] == "number":
                check(same_number(got["value"], cell["value"]), f"{at}: {got['value']} != {cell['value']}")
            elif got["kind"] == cell["kind"]:
                check(got["value"] == cell["value"], f"{at}: {got['value']!r} != {cell['value']!r}")
            check(plain_code(got["format"]) == plain_code(cell["format"]),
                  f"{at}: format {got['format']!r} != {cell['format']!r}")
            check(got["font"] == cell["font"], f"{at}: font {got['font']} != {cell['font']}")
        check(sorted(m["merged"]) == t["merged"], f"{where}: merged {m['merged']} != {t['merged']}")
        for col, width in t["colwidths"].items():
            if int(col) <= 255:
                check(m["colwidths"][col] == width, f"{where}: column {col} width {m['colwidths'][col]} != {width}")
        check(m["hiddencols"] == [c for c in t["hiddencols"] if c <= 255], f"{where}: hidden columns")
        for row, height in t["rowheights"].items():
            if int(row) < 256:
                check(m["rowheights"][row] == height, f"{where}: row {row} height {m['rowheights'][row]} != {height}")
        check(m["hiddenrows"] == [r for r in t["hiddenrows"] if r < 256], f"{where}: hidden rows")


def compare_values(name, mine):
    base = os.path.join(OUT, os.path.splitext(name)[0])
    subprocess.run(["ssconvert", "--recalc", "-T", "Gnumeric_stf:stf_assistant", "-O",
                    "format=raw separator=| quoting-mode=never", "-S", os.path.join(FIXTURES, name),
                    base + "_%n.txt"], check=True, capture_output=True, env=ENV, timeout=120)
    for index, cells in enumerate(mine["recalc"]):
        with open(f"{base}_{index}.txt", encoding="utf-8") as f:
            grid = [line.rstrip("\n").split("|") for line in f]
        for cell in cells:
            at = f"{name} sheet {index} R{cell['row']}C{cell['col']}"
            row, col = cell["row"], cell["col"]
            text = grid[row][col] if row < len(grid) and col < len(grid[row]) else ""
            kind, value = cell["kind"], cell["value"]
            if kind == "number":
                try:
                    check(same_number(value, float(text)), f"{at}: {value} != {text}")
                except ValueError:
                    check(False, f"{at}: {value} != {text!r}")
            elif kind == "bool":
                check(text == ("TRUE" if value else "FALSE"), f"{at}: {value} != {text}")
            else:
                check(value == text, f"{at}: {value!r} != {text!r}")


os.makedirs(OUT, exist_ok=True)
for fixture in ("gnumeric-biff8.xls", "libreoffice.xls"):
    mine = ours(fixture)
    if mine is None:
        continue
    check(mine["error"] == 0 and mine["type"] == 11, f"{fixture}: error {mine['error']} type {mine['type']}")
    compare_structure(fixture, mine)
    compare_values(fixture, mine)

old = ours("gnumeric-biff7.xls")
if old is not None:
    check(old["error"] == 0 and old["type"] == 0 and len(old["sheets"]) == 1 and not old["sheets"][0]["cells"],
          "gnumeric-biff7.xls: not an empty book of type 0")
dual = ours("gnumeric-dual.xls")
if dual is not None:
    check(dual["type"] == 11 and [s["name"] for s in dual["sheets"]] == ["Data", "Other"],
          "gnumeric-dual.xls: Workbook not read")
days = ours("libreoffice-1904.xls")
if days is not None:
    values = [c["value"] for c in days["recalc"][0]]
    check(values == [45296, 45296], f"libreoffice-1904.xls: {values}")

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
