"""Formulas whose tokens LibreOffice and Gnumeric write with particulars the
engine must carry through a load and a save (tests/fixtures/tokens/):
memory tokens whose sub-expressions hold string tokens (their lengths
change between the file's and the engine's string form), and array
constants of numbers, texts, booleans and errors (their values follow the
formula's tokens in the record).

usage: token_round_trip_peer.py LOAD_PROBE SAVE_PROBE FIXTURE_FOLDER OUT_FOLDER

- The engine loads each fixture and, after its recalculation, every formula
  cell without array constants has the value the writer stored (read by
  xlrd); array constants evaluate to the engine's formula error, as its
  evaluator has them.
- The engine saves the book as Excel 97, and natively and then from that
  as Excel 97; each FORMULA's tokens and the bytes after them (the arrays'
  values) are the writer's, byte for byte.
- The saved book is read back by the engine (the values it had), by
  Gnumeric (`ssconvert --recalc`) and by LibreOffice (recalculated through
  UNO, tests/oracle/lo_recalc.py), each giving the writer's values.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from biff_dump import dump as biff_dump  # noqa: E402
from formula_values import (ENV, cached_values, compare, document_values, gnumeric_values,  # noqa: E402
                            libreoffice_values)
from load_each import load_each  # noqa: E402
from save_each import save_each  # noqa: E402

LOAD_PROBE, SAVE_PROBE, FIXTURES, OUT = sys.argv[1:5]
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


os.makedirs(OUT, exist_ok=True)
saved = {}
# The probes start once for each step, over every fixture: loading the
# fixtures, saving them (as Excel 97, natively, and from that again as Excel
# 97, in that order), and loading our saves.
fixtures = sorted(n for n in os.listdir(FIXTURES) if n.endswith(".xls"))
fixture_paths = [os.path.join(FIXTURES, name) for name in fixtures]
documents, step_failures = load_each(LOAD_PROBE, fixture_paths, ENV)
failures += step_failures
paths = {name: (os.path.join(OUT, "saved-" + name), os.path.join(OUT, "saved-" + name + ".vwb"),
                os.path.join(OUT, "native-" + name)) for name in fixtures}
commands = []
for name, fixture in zip(fixtures, fixture_paths):
    ours, native, again = paths[name]
    commands += [["save", fixture, ours, "11"], ["save", fixture, native, "12"], ["save", native, again, "11"]]
answers, step_failures = save_each(SAVE_PROBE, commands, ENV)
failures += step_failures
expectations = {}
for index, (name, fixture, mine) in enumerate(zip(fixtures, fixture_paths, documents)):
    expected = cached_values(fixture)
    check(len(expected) >= 8, f"{name}: only {len(expected)} formulas")
    records = {(f["sheet"], f["row"], f["col"]): f for f in biff_dump(fixture)["formulas"]}
    check(any(f["extra"] for f in records.values()), f"{name}: no formula with array constants")
    if mine is None:
        continue
    names = [s["name"] for s in mine["sheets"]]
    plain = {key: value for key, value in expected.items()
             if not records[(names.index(key[0]), key[1], key[2])]["extra"]}
    loaded = document_values(fixture, mine, expected, failures)
    compare(f"{name}: the engine after loading", loaded, plain, failures)
    # Also through the engine's native file: saved natively, read, saved again.
    ours, _, again = paths[name]
    saved_as_excel = answers[3 * index]
    if saved_as_excel is None or saved_as_excel[0] != 0:
        continue
    saved[ours] = expected
    expectations[ours] = (name, loaded)
    for path in (ours, again):
        mine = {(f["sheet"], f["row"], f["col"]): f for f in biff_dump(path)["formulas"]}
        what = os.path.basename(path)
        for key, record in sorted(records.items()):
            got = mine.get(key, {})
            check(got.get("tokens") == record["tokens"], f"{what} {key}: tokens {got.get('tokens')} != {record['tokens']}")
            check(got.get("extra") == record["extra"], f"{what} {key}: data {got.get('extra')} != {record['extra']}")
    compare(f"{name}: Gnumeric reading our save", gnumeric_values(ours, expected, OUT), expected, failures)
documents, step_failures = load_each(LOAD_PROBE, list(expectations), ENV)
failures += step_failures
for (ours, (name, loaded)), mine in zip(expectations.items(), documents):
    reread = document_values(ours, mine, saved[ours], failures) if mine else {}
    compare(f"{name}: the engine reading its save", reread, loaded, failures)

lo = libreoffice_values(list(saved), failures)
for ours, expected in saved.items():
    compare(f"{os.path.basename(ours)}: LibreOffice reading our save", lo.get(ours, {}), expected, failures)

for failure in failures:
    print(failure)
print(f"{len(saved)} books saved, {len(failures)} failures")
sys.exit(1 if failures else 0)
