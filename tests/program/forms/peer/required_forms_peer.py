#!/usr/bin/python3
"""The forms that entered values require, against LibreOffice and Gnumeric.

The probe loads the fixture "main" into a details view, recalculates it,
runs OnRecalcDone (a return that holds no form) and saves the workbook. Both
peers recalculate the saved book, in which a wrong cached result was
planted first (plant_canary.py): each must show the right value there. The
view must have queued exactly the forms named in column H of "Ref" (from
row 32 to the first empty cell, items separated by ",", empty items and
those of the other return ("]") skipped) whose column I the peers compute
above 0 once cut to a whole number, in column H's order, leaving out names
that are no form and the forms the Add Forms catalogue does not offer.

usage: required_forms_peer.py PROBE FIXTURE_TPL FORMS_TSV WORK_FOLDER
"""
import math
import os
import shutil
import subprocess
import sys

import xlrd

HERE = os.path.dirname(os.path.abspath(__file__))
ORACLE = os.path.join(HERE, "..", "..", "..", "oracle")
sys.path.insert(0, ORACLE)
sys.path.insert(0, os.path.join(ORACLE, "calc"))
import peer_calc  # noqa: E402
from sheet_map_peer import install  # noqa: E402

# Forms of the fixture's list that the Add Forms catalogue does not offer.
NOT_OFFERED = {"T2005", "T217"}
FIRST_ROW, NAMES, AMOUNTS = 31, 7, 8  # row 32, columns H and I, 0-based


def fixture_codes(path):
    with open(path, encoding="utf-8") as f:
        next(f)
        return {line.split("\t")[1].upper(): line.split("\t")[1] for line in f if line.strip()}


def expected_queue(names, amount_of, codes):
    queue = []
    for row, text in enumerate(names):
        for item in text.split(","):
            if not item or item.startswith("]"):
                continue
            code = codes.get(item.upper())
            if code is None or code.upper() in NOT_OFFERED:
                continue
            if math.trunc(amount_of(row)) > 0:
                queue.append(code)
    return queue


def origin(book):
    """The first filled row and column of "Ref": Gnumeric's export starts
    there."""
    ref = book.sheet_by_index(0)
    filled = [(row, col) for row in range(ref.nrows) for col in range(ref.ncols)
              if ref.cell_type(row, col) not in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK)]
    return min(r for r, _ in filled), min(c for _, c in filled)


def padded(sheets, top, left):
    """Sheets whose first row and column are the sheet's A1 again."""
    return [[[]] * top + [[""] * left + row for row in rows] for rows in sheets]


def column_h(book):
    ref = book.sheet_by_index(0)
    names = []
    for row in range(FIRST_ROW, ref.nrows):
        text = ref.cell_value(row, NAMES) if NAMES < ref.ncols else ""
        if text == "":
            break
        names.append(text)
    return names


def main():
    probe, fixture, forms_tsv, work = sys.argv[1], sys.argv[2], sys.argv[3], os.path.abspath(sys.argv[4])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    env = peer_calc.private_env(work)
    probe_env = dict(env, ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0",
                     HARBINLOW_INSTALL_DIR=install(work, fixture))
    saved = os.path.join(work, "return.xls")
    out = subprocess.run([probe, "required", saved], check=True, capture_output=True, text=True,
                         env=probe_env).stdout
    queued = [line.split("\t")[1] for line in out.splitlines() if line.startswith("queued\t")]
    book = os.path.join(work, "canary.xls")
    planted = subprocess.run(["/usr/bin/python3", os.path.join(ORACLE, "plant_canary.py"), saved, book],
                             check=True, capture_output=True, text=True).stdout.split("\t")
    canary_row, canary_col, right = int(planted[0]), int(planted[1]), planted[2]
    ours = xlrd.open_workbook(saved)
    names = column_h(ours)
    codes = fixture_codes(forms_tsv)
    failures = []
    top, left = origin(ours)
    peers = {"gnumeric": padded(peer_calc.gnumeric_values(book, work, env)[:1], top, left),
             "libreoffice": peer_calc.libreoffice_values(book, ["Ref"], work, env)}
    for who, sheets in peers.items():
        shown = peer_calc.peer_text(sheets, 0, canary_row, canary_col)
        if not peer_calc.same(["num", right], shown, who):
            failures.append("%s shows %s for the planted cell, not %s: it did not recalculate"
                            % (who, shown, right))

        def amount(row, sheets=sheets):
            text = peer_calc.peer_text(sheets, 0, FIRST_ROW + row, AMOUNTS)
            return float(text) if text else 0.0

        want = expected_queue(names, amount, codes)
        if queued != want:
            failures.append("the view queued %r; by %s's column I it should be %r" % (queued, who, want))
    for failure in failures:
        print(failure)
    print("%d rows of Ref compared with two peers, %d forms queued, %d failures"
          % (len(names), len(queued), len(failures)))
    return 1 if failures or not names or not queued else 0


if __name__ == "__main__":
    sys.exit(main())
