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
import subprocess
import sys

PROBE, OUT = sys.argv[1], os.path.abspath(sys.argv[2])
ERRORS = {"!NUL": "#NULL!", "!DIVZRO": "#DIV/0!", "!VAL": "#VALUE!", "!REF": "#REF!", "!NME": "#NAME?",
          "!NUM": "#NUM!", "!NA": "#N/A"}
failures = []
ENV = dict(os.environ)
ENV["ASAN_OPTIONS"] = ENV.get("ASAN_OPTIONS", "") + ":exitcode=86"
ENV["UBSAN_OPTIONS"] = ENV.get("UBSAN_OPTIONS", "") + ":exitcode=86"


def run(command, env=ENV):
    result = subprocess.run(command, capture_output=True, env=env, timeout=600)
    if result.returncode != 0:
        failures.append(f"{command}: exit {result.returncode}: "
                        f"{(result.stdout + result.stderr).decode(errors='replace')[:2000]}")
        return False
    return True


def trimmed(rows):
    rows = [list(row) for row in rows]
    for row in rows:
        while row and row[-1] == "":
            row.pop()
    while rows and not rows[-1]:
        rows.pop()
    return rows


def lo_value(field):
    # LibreOffice writes truth values as 1 and 0, and times as they show.
    match = re.fullmatch(r"(\d+):(\d\d):(\d\d) (AM|PM)", field)
    if match:
        hours = int(match.group(1)) % 12 + (12 if match.group(4) == "PM" else 0)
        return str((hours * 3600 + int(match.group(2)) * 60 + int(match.group(3))) / 86400)
    return field


def same_field(a, b):
    a = {"TRUE": "1", "FALSE": "0"}.get(a, a)
    b = lo_value(b)
    if a == b:
        return True
    try:
        x, y = float(a), float(b)
    except ValueError:
        return False
    return x == y or abs(x - y) <= 1e-12 * max(abs(x), abs(y))


if os.path.isdir(OUT):
    shutil.rmtree(OUT)
os.makedirs(OUT)
book = os.path.join(OUT, "ours.xls")
prefix = os.path.join(OUT, "ours-export-")
if run([PROBE, "book", book, prefix]):
    with open(prefix + "0.txt", encoding="cp1252", newline="") as f:
        ours = [[ERRORS.get(x, x) for x in row.split("\t")] for row in f.read().split("\r\n")]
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
        ours, theirs = trimmed(ours), trimmed(theirs)
        if len(ours) != len(theirs):
            failures.append(f"{len(ours)} rows written, {len(theirs)} read")
        for r, (a, b) in enumerate(zip(ours, theirs)):
            if len(a) != len(b) or not all(same_field(x, y) for x, y in zip(a, b)):
                failures.append(f"row {r + 1}: ours {a} LibreOffice {b}")

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
