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
import subprocess
import sys

PROBE, OUT = sys.argv[1], os.path.abspath(sys.argv[2])
failures = []
ENV = dict(os.environ)
ENV["ASAN_OPTIONS"] = ENV.get("ASAN_OPTIONS", "") + ":exitcode=86"
ENV["UBSAN_OPTIONS"] = ENV.get("UBSAN_OPTIONS", "") + ":exitcode=86"


def run(command):
    result = subprocess.run(command, capture_output=True, env=ENV, timeout=300)
    if result.returncode != 0:
        failures.append(f"{command}: exit {result.returncode}: "
                        f"{(result.stdout + result.stderr).decode(errors='replace')[:2000]}")
        return False
    return True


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

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
