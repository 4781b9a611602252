"""Holds the engine's workbook loading against xlrd and Gnumeric on the
committed fixtures (tests/fixtures/xls/).

usage: load_fixtures_peer.py LOAD_PROBE FIXTURE_FOLDER OUT_FOLDER

- Structure, before recalculation, against xlrd_dump.py: sheet names, each
  cell's kind and cached value, number format code and font, merged
  areas, column widths, row heights, hidden rows and columns, defined
  names.
- Values after our recalculation against `ssconvert --recalc` (raw stf):
  numbers within 1e-12 relative, texts exactly, errors by name.
- Formula texts: our English text of each loaded formula against
  Gnumeric's text of the same file (its XML), both normalised as the
  formula corpus (tests/oracle/formulas/) normalises them; the expected
  differences are listed in FORMULA_NOTES and printed.
- The dual file and the 1904 book are held against the peers the same way
  (the 1904 book's numbers are dates, which we move to the 1900 system).
- The Excel 5/95 file gives success, type 0 and an empty book; the dual
  file reads its "Workbook" stream; the 1904 book reads 45296 twice and
  its date cell shows 2024-01-05.
"""
import re
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "formulas"))
from formula_corpus import normal_text  # noqa: E402
from load_each import load_each  # noqa: E402
from xlrd_dump import dump  # noqa: E402
import xml.etree.ElementTree as ET  # noqa: E402

PROBE, FIXTURES, OUT = sys.argv[1], sys.argv[2], os.path.abspath(sys.argv[3])
failures = []
ENV = dict(os.environ)
ENV["ASAN_OPTIONS"] = ENV.get("ASAN_OPTIONS", "") + ":exitcode=86"
ENV["UBSAN_OPTIONS"] = ENV.get("UBSAN_OPTIONS", "") + ":exitcode=86"


def check(condition, message):
    if not condition:
        failures.append(message)


def ours(name):
    return LOADED[name]


def same_number(a, b):
    return a == b or abs(a - b) <= 1e-12 * max(abs(a), abs(b))


def plain_code(code):
    # The two sides write the same code with different escapes.
    return re.sub(r"\[\$-[0-9A-Fa-f]+\]", "", code).replace("\\", "").replace('"', "")


def compare_structure(name, mine, shift=0):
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
                # Cached results stay as stored until the recalculation.
                moved = 0 if got["formula"] else shift
                check(same_number(got["value"], cell["value"] + moved), f"{at}: {got['value']} != {cell['value']}")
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


def compare_values(name, mine, shift=0):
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
                    check(same_number(value, float(text) + shift), f"{at}: {value} != {text}")
                except ValueError:
                    check(False, f"{at}: {value} != {text!r}")
            elif kind == "bool":
                check(text == ("TRUE" if value else "FALSE"), f"{at}: {value} != {text}")
            else:
                check(value == text, f"{at}: {value!r} != {text!r}")


# Days between the 1900 and the 1904 date systems.
SHIFT_1904 = 1462

# Formulas whose texts are expected to differ: (fixture, sheet, row, col) ->
# why. Empty while none does.
FORMULA_NOTES = {}


REF = re.compile(r"(?<![A-Za-z0-9_$.])(\$?)([A-Z]{1,2})(\$?)([0-9]+)(?![A-Za-z0-9_(])")


def column_number(letters):
    n = 0
    for c in letters:
        n = n * 26 + ord(c) - 64
    return n


def column_letters(n):
    out = ""
    while n > 0:
        n, r = divmod(n - 1, 26)
        out = chr(65 + r) + out
    return out


def moved_text(text, rows, cols):
    """A shared expression's text as it reads `rows` and `cols` further on:
    its relative references move, texts inside quotes stay."""
    def move(m):
        col = m.group(2) if m.group(1) else column_letters(column_number(m.group(2)) + cols)
        row = m.group(4) if m.group(3) else str(int(m.group(4)) + rows)
        return m.group(1) + col + m.group(3) + row
    parts = re.split(r'("(?:[^"\\]|\\.|"")*")', text)
    return "".join(part if i % 2 else REF.sub(move, part) for i, part in enumerate(parts))


def gnumeric_formula_texts(name):
    """Gnumeric's text of every formula cell of the file: {(sheet, row, col): text}."""
    xml = os.path.join(OUT, os.path.splitext(name)[0] + ".gnumeric.xml")
    subprocess.run(["ssconvert", "--export-type=Gnumeric_XmlIO:sax:0", os.path.join(FIXTURES, name), xml],
                   check=True, capture_output=True, env=ENV, timeout=120)
    ns = {"gnm": "http://www.gnumeric.org/v10.dtd"}
    texts = {}
    for index, sheet in enumerate(ET.parse(xml).getroot().find("gnm:Sheets", ns)):
        shared = {}  # ExprID -> (text, row, col) of the cell that holds it
        for cell in sheet.find("gnm:Cells", ns):
            text, expr = cell.text, cell.get("ExprID")
            row, col = int(cell.get("Row")), int(cell.get("Col"))
            if expr is not None:
                if text:
                    shared[expr] = (text, row, col)
                elif expr in shared:
                    first, first_row, first_col = shared[expr]
                    text = moved_text(first, row - first_row, col - first_col)
            if text and text.startswith("="):
                texts[(index, row, col)] = text
    return texts


def compare_formula_texts(name, mine):
    theirs = gnumeric_formula_texts(name)
    ours_texts = {(index, c["row"], c["col"]): c["text"]
                  for index, sheet in enumerate(mine["sheets"]) for c in sheet["cells"] if "text" in c}
    check(ours_texts.keys() == theirs.keys(),
          f"{name}: formula cells {sorted(ours_texts.keys() ^ theirs.keys())} on one side only")
    for key in sorted(ours_texts.keys() & theirs.keys()):
        if normal_text(ours_texts[key]) == normal_text(theirs[key]):
            continue
        line = f"{name} sheet {key[0]} R{key[1]}C{key[2]}: ours {ours_texts[key]}, Gnumeric {theirs[key]}"
        if (name,) + key in FORMULA_NOTES:
            print("expected difference:", line, "--", FORMULA_NOTES[(name,) + key])
        else:
            check(False, line)


os.makedirs(OUT, exist_ok=True)
# Every fixture the checks below read, loaded by one probe process.
LOADED_NAMES = ["gnumeric-biff8.xls", "libreoffice.xls", "gnumeric-biff7.xls", "gnumeric-dual.xls",
                "libreoffice-1904.xls"]
documents, load_failures = load_each(PROBE, [os.path.join(FIXTURES, n) for n in LOADED_NAMES], ENV)
failures += load_failures
LOADED = dict(zip(LOADED_NAMES, documents))
for fixture in ("gnumeric-biff8.xls", "libreoffice.xls"):
    mine = ours(fixture)
    if mine is None:
        continue
    check(mine["error"] == 0 and mine["type"] == 11, f"{fixture}: error {mine['error']} type {mine['type']}")
    compare_structure(fixture, mine)
    compare_values(fixture, mine)
    compare_formula_texts(fixture, mine)

old = ours("gnumeric-biff7.xls")
if old is not None:
    check(old["error"] == 0 and old["type"] == 0 and len(old["sheets"]) == 1 and not old["sheets"][0]["cells"],
          "gnumeric-biff7.xls: not an empty book of type 0")
dual = ours("gnumeric-dual.xls")
if dual is not None:
    check(dual["type"] == 11 and [s["name"] for s in dual["sheets"]] == ["Data", "Other"],
          "gnumeric-dual.xls: Workbook not read")
    compare_structure("gnumeric-dual.xls", dual)
    compare_values("gnumeric-dual.xls", dual)
    compare_formula_texts("gnumeric-dual.xls", dual)
days = ours("libreoffice-1904.xls")
if days is not None:
    values = [c["value"] for c in days["recalc"][0]]
    check(values == [45296, 45296], f"libreoffice-1904.xls: {values}")
    shown = days["recalc"][0][0]["shown"] if days["recalc"][0] else None
    check(shown == "2024-01-05", f"libreoffice-1904.xls: the date cell shows {shown!r}")
    # Its numbers are dates: the peers keep them in the 1904 system, ours
    # move to the 1900 system (constants on loading, formulas when they
    # are computed again).
    compare_structure("libreoffice-1904.xls", days, SHIFT_1904)
    compare_values("libreoffice-1904.xls", days, SHIFT_1904)
    compare_formula_texts("libreoffice-1904.xls", days)

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
