"""The developer tool's values of formula parts against Gnumeric: the probe
breaks two formulas into their parts on a fixture sheet, prints the value
the tool shows for each, and saves the workbook with each part written as a
formula into column H of that sheet; ssconvert recalculates the saved copy
and its CSV must give the same texts.

usage: formula_parts_peer.py SHELL_PEER_PROBE
"""
import csv
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "sundry", "peer"))
from frame_sandbox import Checks, Sandbox  # noqa: E402

probe = sys.argv[1]
checks = Checks()
formulas = ["IF(A1>0,SUM(B1:B3),C1*2)", "A1+B1*2"]

box = Sandbox("formula-parts")
try:
    xls = box.path("parts.xls")
    out = box.run([probe, "formula-parts", xls] + formulas)
    rows = [line.split("\t") for line in out.splitlines()]
    checks.equal("the parts of both formulas", [r[0] for r in rows],
                 ["A1>0", "SUM(B1:B3)", "C1", "A1", "B1"])
    done = subprocess.run(["ssconvert", "--recalc", "-S", xls, box.path("sheet_%n.csv")],
                          capture_output=True, timeout=120)
    checks.true("ssconvert converts the copy: %s" % done.stderr.decode(errors="replace"),
                done.returncode == 0)
    with open(box.path("sheet_1.csv"), newline="") as f:
        sheet = list(csv.reader(f))
    column_h = [(line + [""] * 8)[7] for line in sheet[:len(rows)]]
    checks.equal("Gnumeric's values are the tool's", column_h, [r[1] for r in rows])
    # The fixture's own cells came through unchanged: no spare cell kept a part.
    checks.equal("the fixture's first row", (sheet[0] + [""] * 3)[:3], ["4", "2", "10"])
finally:
    box.close()
checks.finish()
