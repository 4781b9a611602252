"""Holds our HTML export against Gnumeric: `ssconvert ours.htm ours-htm.csv`
gives the grid we exported, which is our text export of the same sheet as
it shows. The page declares no character set, so Gnumeric reads its bytes
as ISO-8859-1 (0x80 becomes U+0080, not the euro sign); both sides are
compared in that reading.

usage: save_html_peer.py SAVE_PROBE OUT_FOLDER
"""
import csv
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from save_peer_support import failures, finish, run  # noqa: E402

PROBE, OUT = sys.argv[1], os.path.abspath(sys.argv[2])

if os.path.isdir(OUT):
    shutil.rmtree(OUT)
os.makedirs(OUT)
prefix = os.path.join(OUT, "ours-")
csv_path = os.path.join(OUT, "ours-htm.csv")
if run([PROBE, "book", os.path.join(OUT, "ours.xls"), prefix]) and \
        run(["ssconvert", prefix + "grid.htm", csv_path]):
    with open(prefix + "shown.txt", encoding="latin-1", newline="") as f:
        ours = [row.split("\t") for row in f.read().split("\r\n") if row]
    with open(csv_path, encoding="utf-8", newline="") as f:
        theirs = list(csv.reader(f))
    if ours != theirs:
        failures.append(f"exported {ours}\nGnumeric read {theirs}")

sys.exit(finish())
