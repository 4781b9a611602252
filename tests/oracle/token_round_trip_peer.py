"""Formulas whose tokens LibreOffice writes with particulars the engine
must carry through a load and a save (tests/fixtures/tokens/): memory
tokens whose sub-expressions hold string tokens (their lengths change
between the file's and the engine's string form).

usage: token_round_trip_peer.py LOAD_PROBE SAVE_PROBE FIXTURE_FOLDER OUT_FOLDER

- The engine loads each fixture and, after its recalculation, every formula
  cell has the value LibreOffice stored (read by xlrd).
- The engine saves the book as Excel 97; its FORMULA tokens are
  LibreOffice's, byte for byte.
- The saved book is read back by the engine (same values), by Gnumeric
  (`ssconvert --recalc`) and by LibreOffice (recalculated through UNO,
  tests/oracle/lo_recalc.py), each giving LibreOffice's values.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from biff_dump import dump as biff_dump  # noqa: E402
from formula_values import (ENV, cached_values, compare, engine_values, gnumeric_values,  # noqa: E402
                            libreoffice_values)

LOAD_PROBE, SAVE_PROBE, FIXTURES, OUT = sys.argv[1:5]
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


os.makedirs(OUT, exist_ok=True)
saved = {}
for name in sorted(n for n in os.listdir(FIXTURES) if n.endswith(".xls")):
    fixture = os.path.join(FIXTURES, name)
    expected = cached_values(fixture)
    check(len(expected) >= 8, f"{name}: only {len(expected)} formulas")
    compare(f"{name}: the engine after loading", engine_values(LOAD_PROBE, fixture, expected, failures), expected,
            failures)
    ours = os.path.join(OUT, "saved-" + name)
    run = subprocess.run([SAVE_PROBE, "save", fixture, ours, "11"], capture_output=True, env=ENV, timeout=120)
    if run.returncode != 0:
        failures.append(f"{name}: save probe exit {run.returncode}: {run.stdout.decode()} {run.stderr.decode()[:2000]}")
        continue
    saved[ours] = expected
    theirs_tokens = {(f["sheet"], f["row"], f["col"]): f["tokens"] for f in biff_dump(fixture)["formulas"]}
    our_tokens = {(f["sheet"], f["row"], f["col"]): f["tokens"] for f in biff_dump(ours)["formulas"]}
    for key, tokens in sorted(theirs_tokens.items()):
        check(our_tokens.get(key) == tokens, f"{name} {key}: saved tokens {our_tokens.get(key)} != {tokens}")
    compare(f"{name}: the engine reading its save", engine_values(LOAD_PROBE, ours, expected, failures), expected,
            failures)
    compare(f"{name}: Gnumeric reading our save", gnumeric_values(ours, expected, OUT), expected, failures)

lo = libreoffice_values(list(saved), failures)
for ours, expected in saved.items():
    compare(f"{os.path.basename(ours)}: LibreOffice reading our save", lo.get(ours, {}), expected, failures)

for failure in failures:
    print(failure)
print(f"{len(saved)} books saved, {len(failures)} failures")
sys.exit(1 if failures else 0)
