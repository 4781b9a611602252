"""Holds our Excel 97 saves against xlrd: each fixture (the 1904 book and
the Excel 5/95 one aside, which we load differently on purpose) saved as
type 11 must dump, through xlrd_dump.py, as the original does: sheet names,
cell kinds, values, number formats (escapes and locale tags aside) and
fonts, merged areas, column widths, hidden columns, row heights, hidden rows
and names. Hidden rows and columns are written without their size. A book of 1,500 merged
areas comes back whole.

usage: save_xlrd_peer.py SAVE_PROBE FIXTURE_FOLDER OUT_FOLDER
"""
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xlrd_dump import dump  # noqa: E402

from save_peer_support import SKIPPED_FIXTURES, failures, finish, run  # noqa: E402

PROBE, FIXTURES, OUT = sys.argv[1], sys.argv[2], os.path.abspath(sys.argv[3])


def probe(*args):
    return run([PROBE, *args])


def plain_code(code):
    # The same code with other escapes, and without its locale tag.
    return re.sub(r"\[\$-[0-9A-Fa-f]+\]", "", code).replace("\\", "").replace('"', "")


def normalised(book):
    # Excel 97 saves keep no size for a hidden row or column.
    for sheet in book["sheets"]:
        for cell in sheet["cells"]:
            cell["format"] = plain_code(cell["format"])
        for col in sheet["hiddencols"]:
            sheet["colwidths"].pop(str(col), None)
        for row in sheet["hiddenrows"]:
            sheet["rowheights"].pop(str(row), None)
    return book


def compare(name, original, ours, path=""):
    if isinstance(original, dict) and isinstance(ours, dict):
        for key in sorted(set(original) | set(ours)):
            compare(name, original.get(key), ours.get(key), f"{path}.{key}")
    elif isinstance(original, list) and isinstance(ours, list) and len(original) == len(ours):
        for i, (a, b) in enumerate(zip(original, ours)):
            compare(name, a, b, f"{path}[{i}]")
    elif original != ours:
        failures.append(f"{name}{path}: original {json.dumps(original)[:300]} ours {json.dumps(ours)[:300]}")


os.makedirs(OUT, exist_ok=True)
for name in sorted(os.listdir(FIXTURES)):
    if not name.endswith(".xls") or name in SKIPPED_FIXTURES:
        continue
    ours = os.path.join(OUT, "ours-" + name)
    if os.path.exists(ours):
        os.remove(ours)
    if probe("save", os.path.join(FIXTURES, name), ours, "11"):
        compare(name, normalised(dump(os.path.join(FIXTURES, name))), normalised(dump(ours)))

merged = os.path.join(OUT, "merged.xls")
if probe("merged", merged):
    areas = dump(merged)["sheets"][0]["merged"]
    if areas != [[i * 2, i * 2 + 1, 1, 3] for i in range(1500)]:
        failures.append(f"merged: {len(areas)} areas read back")

sys.exit(finish())
