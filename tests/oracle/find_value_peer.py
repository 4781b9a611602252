#!/usr/bin/python3
"""FindValue held against Gnumeric's MATCH.

match.gnumeric holds an ascending, a descending and a text column and, for a
list of search values, MATCH with types 0, 1 and -1 over each column.
ssconvert computes them; the probe runs FindValue (vertical) on the same
columns. Only the types that suit a column's order are compared: 0
everywhere, 1 on the ascending columns, -1 on the descending one. Cases where
the engine orders kinds differently are listed in find_value_deviations.txt.
Usage: find_value_peer.py PROBE match.gnumeric DEVIATIONS OUTDIR
"""
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

NS = {"gnm": "http://www.gnumeric.org/v10.dtd"}
COLUMNS = "ABC"
TYPES = (0, 1, -1)
COMPARED = {("A", 0), ("A", 1), ("B", 0), ("B", -1), ("C", 0), ("C", 1)}


def read_book(path):
    data = {c: [] for c in COLUMNS}
    searches = []
    for cell in ET.parse(path).getroot().iter("{%s}Cell" % NS["gnm"]):
        row, col, text = int(cell.get("Row")), int(cell.get("Col")), cell.text or ""
        if row < 10 and col < 3:
            kind = "s" if cell.get("ValueType") == "60" else "n"
            data[COLUMNS[col]].append((row, kind + ":" + text))
        elif row >= 12 and col == 0:
            value = text[1:]
            token = "s:" + value.strip('"') if value.startswith('"') else "n:" + value
            searches.append((row, token))
    return {c: [v for _, v in sorted(cells)] for c, cells in data.items()}, sorted(searches)


def gnumeric_results(book, outdir):
    out = os.path.join(outdir, "match.txt")
    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ, HOME=home)
        subprocess.run(["ssconvert", "--recalc", "-T", "Gnumeric_stf:stf_assistant",
                        "-O", "format=raw separator=| quoting-mode=never", book, out],
                       check=True, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(out, encoding="utf-8") as f:
        return [line.rstrip("\n").split("|") for line in f]


def main():
    probe, book, deviations_path, outdir = sys.argv[1:5]
    os.makedirs(outdir, exist_ok=True)
    columns, searches = read_book(book)
    lines = ["col %s %s" % (c, " ".join(columns[c])) for c in COLUMNS]
    asked = []
    for row, token in searches:
        for c in COLUMNS:
            for t in TYPES:
                if (c, t) in COMPARED:
                    lines.append("find %s %d %s" % (c, t, token))
                    asked.append((row, token, c, t))
    answers = subprocess.run([probe], input="\n".join(lines) + "\n", capture_output=True,
                             text=True, check=True).stdout.split()
    if len(answers) != len(asked):
        print("probe answered %d of %d" % (len(answers), len(asked)))
        return 1
    table = gnumeric_results(book, outdir)
    with open(deviations_path, encoding="utf-8") as f:
        allowed = {tuple(l.split("#")[0].split()) for l in f if l.split("#")[0].strip()}
    failures = 0
    used = set()
    for (row, token, c, t), ours in zip(asked, answers):
        column = 1 + COLUMNS.index(c) * 3 + TYPES.index(t)
        theirs = table[row][column]
        expected = "7" if theirs == "#N/A" else theirs
        if ours == expected:
            continue
        key = (token, c, str(t))
        if key in allowed:
            used.add(key)
            continue
        failures += 1
        print("MATCH(%s, %s, %d): gnumeric %s, FindValue %s" % (token, c, t, theirs, ours))
    for key in sorted(allowed - used):
        print("listed deviation no longer differs: %s" % " ".join(key))
        failures += 1
    print("%d cases, %d failures" % (len(asked), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
