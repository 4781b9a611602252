"""The related-corporations import's business and social insurance numbers
against python3-stdnum: the fixture file is read with Python's csv module,
stdnum.ca.bn and stdnum.ca.sin decide which numbers land in the business
number and SIN columns (and how they are written), and the program's import
(its probe runs the details view's import into the editing fixtures'
ASSOCIATED page, installed in a private folder) must put exactly those
there.

The import's own rules on top of stdnum, as stated for it: a business
number is the fifteen-character form only (or "NR", which stdnum does not
know), written with a blank after its ninth character; a SIN is written
only when the line's business number field is empty, as stdnum formats it.
The fixture holds no number whose verdict rests on what stdnum does not
know (the program codes RR and RZ, a first or last "0").

usage: related_corps_peer.py PROBE FIXTURE.csv TEMPLATES WORK
"""
import csv
import os
import shutil
import subprocess
import sys

from stdnum.ca import bn, sin

HERE = os.path.dirname(os.path.abspath(__file__))
FORMS_PEER = os.path.join(HERE, "..", "..", "peer")
ORACLE = os.path.join(HERE, "..", "..", "..", "..", "oracle")
sys.path.insert(0, FORMS_PEER)
sys.path.insert(0, os.path.join(ORACLE, "calc"))
import peer_calc  # noqa: E402
from sheet_map_peer import install  # noqa: E402


def expected(fixture):
    with open(fixture, newline="", encoding="cp1252") as f:
        lines = list(csv.reader(f))
    cells = {}
    for i, fields in enumerate(lines):
        row = 11 + i
        fields += [""] * (3 - len(fields))
        name, number, insurance = fields[0], fields[1], fields[2]
        cells[(row, "name")] = name
        compact = bn.compact(number)
        if compact.upper() == "NR":
            cells[(row, "bn")] = compact
        elif len(compact) == 15 and bn.is_valid(compact):
            cells[(row, "bn")] = compact[:9] + " " + compact[9:]
        if number == "" and sin.is_valid(insurance):
            cells[(row, "sin")] = sin.format(insurance)
    return cells, len(lines)


def main():
    probe, fixture, templates = sys.argv[1], sys.argv[2], sys.argv[3]
    work = os.path.abspath(sys.argv[4])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    env = peer_calc.private_env(work)
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    env["HARBINLOW_INSTALL_DIR"] = install(work, templates)
    want, count = expected(fixture)
    out = subprocess.run([probe, fixture], check=True, capture_output=True, env=env).stdout
    text = out.decode("cp1252").splitlines()
    head = text[0].split("\t")
    assert head[0] == "columns", head
    kinds = {int(head[1]): "name", int(head[2]): "bn", int(head[3]): "sin"}
    got = {}
    for line in text[1:]:
        row, col, value = line.split("\t", 2)
        kind = kinds.get(int(col))
        assert kind, "a write outside the number columns: " + line
        got[(int(row), kind)] = value
    failures = []
    for key in sorted(set(want) | set(got)):
        if want.get(key) != got.get(key):
            failures.append("row %d %s: stdnum says %r, the import wrote %r"
                            % (key[0], key[1], want.get(key), got.get(key)))
    accepted = sum(1 for k in want if k[1] != "name")
    # The fixture must try both verdicts of both numbers.
    assert 0 < accepted < 2 * count, accepted
    if failures:
        print("\n".join(failures))
        return 1
    print("%d lines, %d numbers accepted, all as stdnum decides" % (count, accepted))
    return 0


if __name__ == "__main__":
    sys.exit(main())
