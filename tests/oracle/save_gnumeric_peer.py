"""Holds our Excel 97 saves against Gnumeric (ssconvert).

- A test book (texts, numbers, truth values, errors, formulas on two sheets
  that refer to each other) saved as type 11: ssconvert's raw values of each
  sheet equal our own values export of that sheet (numbers by value, error
  names mapped), and so do its values after --recalc, which proves the
  formulas were written right.
- With format=preserve the custom h:mm:ss cell at 10:15:00 shows "10:15:00".
- Each fixture (the 1904 book and the Excel 5/95 one aside) saved as type
  11 reads in Gnumeric with the values Gnumeric reads from the original.

usage: save_gnumeric_peer.py SAVE_PROBE FIXTURE_FOLDER OUT_FOLDER
"""
import glob
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from save_peer_support import SKIPPED_FIXTURES, compare_grids, failures, finish, our_values, run  # noqa: E402

PROBE, FIXTURES, OUT = sys.argv[1], sys.argv[2], os.path.abspath(sys.argv[3])


def gnumeric_sheets(book, stem, options, recalc=False):
    """Each sheet as rows of fields, through ssconvert's text export."""
    for old in glob.glob(os.path.join(OUT, stem + "_*.txt")):
        os.remove(old)
    command = ["ssconvert"] + (["--recalc"] if recalc else []) + [
        "-T", "Gnumeric_stf:stf_assistant", "-O", options + " separator=| quoting-mode=never", "-S", book,
        os.path.join(OUT, stem + "_%n.txt")]
    if not run(command):
        return []
    sheets = []
    for n in range(len(glob.glob(os.path.join(OUT, stem + "_*.txt")))):
        with open(os.path.join(OUT, f"{stem}_{n}.txt"), encoding="utf-8") as f:
            sheets.append([line.split("|") for line in f.read().splitlines()])
    return sheets


os.makedirs(OUT, exist_ok=True)
book = os.path.join(OUT, "ours.xls")
prefix = os.path.join(OUT, "ours-export-")
if run([PROBE, "book", book, prefix]):
    ours = [our_values(prefix + f"{n}.txt") for n in range(2)]
    for recalc in (False, True):
        sheets = gnumeric_sheets(book, "ours-recalc" if recalc else "ours", "format=raw", recalc)
        if len(sheets) != len(ours):
            failures.append(f"Gnumeric reads {len(sheets)} sheets, we wrote {len(ours)}")
        for n, (mine, theirs) in enumerate(zip(ours, sheets)):
            compare_grids(f"sheet {n}{' after --recalc' if recalc else ''}", mine, theirs)
    shown = gnumeric_sheets(book, "ours-preserve", "format=preserve")
    if not shown or len(shown[0]) < 5 or shown[0][4][0] != "10:15:00":
        failures.append(f"h:mm:ss cell shows {shown[0][4][:1] if shown and len(shown[0]) > 4 else shown}")

for name in sorted(os.listdir(FIXTURES)):
    if not name.endswith(".xls") or name in SKIPPED_FIXTURES:
        continue
    saved = os.path.join(OUT, "ours-" + name)
    if not run([PROBE, "save", os.path.join(FIXTURES, name), saved, "11"]):
        continue
    original = gnumeric_sheets(os.path.join(FIXTURES, name), "original", "format=raw")
    ours = gnumeric_sheets(saved, "saved", "format=raw")
    if len(original) != len(ours):
        failures.append(f"{name}: {len(original)} sheets in the original, {len(ours)} in ours")
    for n, (a, b) in enumerate(zip(original, ours)):
        compare_grids(f"{name} sheet {n}", a, b)

sys.exit(finish())
