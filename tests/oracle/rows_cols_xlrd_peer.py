"""Row heights, column widths, hidden rows and columns and frozen panes set
through the exports, read back by xlrd (formatting_info=True) from the Excel
97 file the engine saves: the probe loads a fixture, changes it with
SetCellSize, SetColWidthTp, SetRowColHid, SetStatRows and SetStatCols,
saves it, and prints what the exports read back. Then:
- rowinfo_map holds each row's height in twips, colinfo_map each column's
  width in 1/256 units, as the exports give them;
- a width set in twips reads back within one unit's rounding of the twips;
- the rows and columns hidden or shown read so, and among the first rows
  and columns xlrd's hidden ones are the engine's;
- the panes are frozen at the frozen rows and columns.

usage: rows_cols_xlrd_peer.py PROBE FIXTURE.xls OUT_FOLDER
"""
import os
import subprocess
import sys

import xlrd

PROBE, FIXTURE, OUT = sys.argv[1], sys.argv[2], os.path.abspath(sys.argv[3])
os.makedirs(OUT, exist_ok=True)
saved = os.path.join(OUT, "rows-cols.xls")
if os.path.exists(saved):
    os.remove(saved)
result = subprocess.run([PROBE, FIXTURE, saved], capture_output=True, text=True)
if result.returncode != 0:
    sys.exit("probe failed (%d): %s%s" % (result.returncode, result.stdout, result.stderr))

SCANNED_ROWS, SCANNED_COLS = 40, 20
rows, cols, twips, asked, hidden_rows, hidden_cols, frozen = {}, {}, [], [], set(), set(), None
for line in result.stdout.splitlines():
    kind, *fields = line.split("\t")
    if kind == "row":
        rows[int(fields[0]) - 1] = int(fields[1])
    elif kind == "col":
        cols[int(fields[0]) - 1] = int(fields[1])
    elif kind == "twips":
        twips.append((int(fields[0]) - 1, int(fields[1]), int(fields[2])))
    elif kind == "hide":
        asked.append((fields[0], int(fields[1]) - 1, fields[2] == "1"))
    elif kind == "hiddenrow":
        hidden_rows.add(int(fields[0]) - 1)
    elif kind == "hiddencol":
        hidden_cols.add(int(fields[0]) - 1)
    elif kind == "frozen":
        frozen = (int(fields[0]), int(fields[1]))

failures = []
sheet = xlrd.open_workbook(saved, formatting_info=True).sheet_by_index(0)
for row, height in sorted(rows.items()):
    info = sheet.rowinfo_map.get(row)
    if info is None or info.height != height:
        failures.append("row %d: xlrd %s, exports %d" % (row + 1, info and info.height, height))
for col, width in sorted(cols.items()):
    info = sheet.colinfo_map.get(col)
    if info is None or info.width != width:
        failures.append("column %d: xlrd %s, exports %d" % (col + 1, info and info.width, width))
for col, wanted, read in twips:
    # One unit of 1/256 digit is well below 2 twips at 96 dpi.
    if abs(wanted - read) > 2:
        failures.append("column %d: %d twips asked, %d read back" % (col + 1, wanted, read))
xlrd_hidden_rows = {r for r, info in sheet.rowinfo_map.items() if info.hidden and r < SCANNED_ROWS}
xlrd_hidden_cols = {c for c, info in sheet.colinfo_map.items() if info.hidden and c < SCANNED_COLS}
for kind, index, hidden in asked:
    if (index in (xlrd_hidden_rows if kind == "row" else xlrd_hidden_cols)) != hidden:
        failures.append("%s %d: xlrd reads it %s" % (kind, index + 1, "shown" if hidden else "hidden"))
if xlrd_hidden_rows != hidden_rows:
    failures.append("hidden rows: xlrd %s, exports %s" % (sorted(xlrd_hidden_rows), sorted(hidden_rows)))
if xlrd_hidden_cols != hidden_cols:
    failures.append("hidden columns: xlrd %s, engine %s" % (sorted(xlrd_hidden_cols), sorted(hidden_cols)))
if frozen is None or not sheet.panes_are_frozen or \
        (sheet.horz_split_pos, sheet.vert_split_pos) != frozen:
    failures.append("frozen panes: xlrd %s at %s, exports %s" % (
        sheet.panes_are_frozen, (sheet.horz_split_pos, sheet.vert_split_pos), frozen))

if failures:
    sys.exit("\n".join(failures))
print("rows and columns read back alike: %d rows, %d columns" % (len(rows), len(cols)))
