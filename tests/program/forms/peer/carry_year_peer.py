#!/usr/bin/python3
"""A year carried forward, recalculated by Gnumeric and LibreOffice.

The probe makes last year's return from the carry fixtures (S8 page 2's
class amounts in B96:B117 and the closing amounts AH96:AH117 computed from
them by formulas), saves its details block as a return file does (the
closing amounts recorded) and the workbook as Excel 97. It then reads the
block into a new return as a file of version 280 and saves that workbook
too. Both peers recalculate both books (a wrong cached result planted in
last year's first, which each must correct): this year's S8 page 2 column
F on row r - 72 must equal last year's recalculated closing amount of row
r, class by class.

usage: carry_year_peer.py PROBE CARRY_TPL WORK_FOLDER
"""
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

SHEET = "S8_2"
CLOSING, OPENING = 33, 5  # columns AH and F, 0-based
ROWS = range(96, 118)
ROWS_UP = 72


def values(who, book, names, out, env):
    os.makedirs(out)
    if who == "gnumeric":
        return peer_calc.gnumeric_values(book, out, env)
    return peer_calc.libreoffice_values(book, names, out, env)


def number(text):
    return float(text) if text not in ("", None) else None


def main():
    probe, templates, work = sys.argv[1], sys.argv[2], os.path.abspath(sys.argv[3])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    env = peer_calc.private_env(work)
    probe_env = dict(env, ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0",
                     HARBINLOW_INSTALL_DIR=install(work, templates))
    last = os.path.join(work, "last.xls")
    block = os.path.join(work, "last.block")
    following = os.path.join(work, "next.xls")
    subprocess.run([probe, "last", last, block], check=True, env=probe_env)
    subprocess.run([probe, "next", block, following], check=True, env=probe_env)
    canary = os.path.join(work, "last-canary.xls")
    planted = subprocess.run(["/usr/bin/python3", os.path.join(ORACLE, "plant_canary.py"), last, canary],
                             check=True, capture_output=True, text=True).stdout.split("\t")
    canary_row, canary_col, right = int(planted[0]), int(planted[1]), planted[2]
    last_names = xlrd.open_workbook(last, on_demand=True).sheet_names()
    next_names = xlrd.open_workbook(following, on_demand=True).sheet_names()
    failures = []
    compared = 0
    for who in ("gnumeric", "libreoffice"):
        before = values(who, canary, last_names, os.path.join(work, who + "-last"), env)
        after = values(who, following, next_names, os.path.join(work, who + "-next"), env)
        # The canary sits on the first sheet that holds a formula.
        shown = None
        for sheet in range(len(before)):
            text = peer_calc.peer_text(before, sheet, canary_row, canary_col)
            if peer_calc.same(["num", right], text, who):
                shown = text
        if shown is None:
            failures.append("%s did not recalculate the planted cell (%s)" % (who, right))
        s_last, s_next = last_names.index(SHEET), next_names.index(SHEET)
        for row in ROWS:
            closing = number(peer_calc.peer_text(before, s_last, row - 1, CLOSING))
            opening = number(peer_calc.peer_text(after, s_next, row - ROWS_UP - 1, OPENING))
            compared += 1
            if closing is None or closing == 0 or opening is None or abs(opening - closing) > 1e-9:
                failures.append("%s: last year's %s AH%d is %s, this year's F%d %s"
                                % (who, SHEET, row, closing, row - ROWS_UP, opening))
    for failure in failures:
        print(failure)
    print("%d class balances compared with two peers, %d failures" % (compared, len(failures)))
    return 1 if failures or compared == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
