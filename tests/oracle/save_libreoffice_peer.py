"""Holds our Excel 97 save against LibreOffice: the first sheet of our test
book, converted to CSV by soffice (one start, a private profile), holds the
values of our own values export of that sheet (numbers by value, error
names mapped; its truth values as 1 and 0, its times as they show).

usage: save_libreoffice_peer.py SAVE_PROBE OUT_FOLDER
"""
import csv
import os
import re
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from save_peer_support import compare_grids, finish, our_values, run, same_field  # noqa: E402

PROBE, OUT = sys.argv[1], os.path.abspath(sys.argv[2])


def lo_value(field):
    # LibreOffice writes truth values as 1 and 0, and times as they show.
    match = re.fullmatch(r"(\d+):(\d\d):(\d\d) (AM|PM)", field)
    if match:
        hours = int(match.group(1)) % 12 + (12 if match.group(4) == "PM" else 0)
        return str((hours * 3600 + int(match.group(2)) * 60 + int(match.group(3))) / 86400)
    return field


def same_as_lo(ours, theirs):
    return same_field({"TRUE": "1", "FALSE": "0"}.get(ours, ours), lo_value(theirs))


if os.path.isdir(OUT):
    shutil.rmtree(OUT)
os.makedirs(OUT)
book = os.path.join(OUT, "ours.xls")
prefix = os.path.join(OUT, "ours-export-")
if run([PROBE, "book", book, prefix]):
    ours = our_values(prefix + "0.txt")
    home = os.path.join(OUT, "home")
    os.makedirs(home)
    lo_env = dict(os.environ, HOME=home)
    profile = "file://" + os.path.join(OUT, "profile")
    converted = run(["soffice", f"-env:UserInstallation={profile}", "--headless", "--norestore", "--convert-to",
                     "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false", "--outdir",
                     os.path.join(OUT, "lo"), book], env=lo_env)
    if converted:
        with open(os.path.join(OUT, "lo", "ours.csv"), encoding="utf-8", newline="") as f:
            theirs = list(csv.reader(f))
        compare_grids("LibreOffice", ours, theirs, same_as_lo)

sys.exit(finish())
