#!/usr/bin/python3
"""The GIFI report note after OK in the Options sheet, against python3-xlrd.

The probe opens the lines fixture's return as the main frame's active
return, sets the option "GIFI Report Note" and applies the Options sheet's
OK to it, then saves the workbook as Excel 97. xlrd reads the note in
BALANCE B194 and INCOME B208 of a return holding both statements; a return
holding BALANCE alone gets it there only.

usage: gifi_note_peer.py PROBE LINES_TPL WORK_FOLDER
"""
import os
import shutil
import subprocess
import sys

import xlrd

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "oracle", "calc"))
import peer_calc  # noqa: E402
from sheet_map_peer import install  # noqa: E402

NOTE = "Prepared from the client's records, not audited"


def text_at(sheet, row, col):
    """A cell's value; "" outside the sheet's used range, as xlrd keeps it."""
    if row >= sheet.nrows or col >= sheet.ncols:
        return ""
    return sheet.cell_value(row, col)


def main():
    probe, templates, work = sys.argv[1], sys.argv[2], os.path.abspath(sys.argv[3])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    env = dict(peer_calc.private_env(work),
               ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0",
               HARBINLOW_INSTALL_DIR=install(work, templates))
    failures = []
    cases = [
        (["BALANCE", "INCOME"], {"BALANCE": NOTE, "INCOME": NOTE}),
        (["BALANCE"], {"BALANCE": NOTE, "INCOME": ""}),
    ]
    for number, (held, expected) in enumerate(cases):
        saved = os.path.join(work, "return%d.xls" % number)
        subprocess.run([probe, "gifi-note", saved, NOTE] + held, check=True, env=env,
                       capture_output=True)
        book = xlrd.open_workbook(saved)
        # B194 of BALANCE and B208 of INCOME, 0-based for xlrd.
        found = {"BALANCE": text_at(book.sheet_by_name("BALANCE"), 193, 1),
                 "INCOME": text_at(book.sheet_by_name("INCOME"), 207, 1)}
        if found != expected:
            failures.append("holding %s: got %r, expected %r" % (held, found, expected))
    for failure in failures:
        print("FAIL", failure)
    if failures:
        sys.exit(1)
    print("ok: the GIFI report note in BALANCE B194 and INCOME B208")


main()
