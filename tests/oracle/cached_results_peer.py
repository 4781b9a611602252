"""Books whose formulas another program computed and stored with their
results (tests/fixtures/functions/, Gnumeric's `ssconvert --recalc`):
after the engine loads and recalculates a book, every formula cell holds
the stored result (read by xlrd; every error counts alike).

usage: cached_results_peer.py LOAD_PROBE FIXTURE_FOLDER
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from formula_values import cached_values, compare, engine_values  # noqa: E402

PROBE, FIXTURES = sys.argv[1:3]
failures = []
names = sorted(n for n in os.listdir(FIXTURES) if n.endswith(".xls"))
for name in names:
    path = os.path.join(FIXTURES, name)
    expected = cached_values(path)
    if not expected:
        failures.append(f"{name}: no formulas")
    compare(name, engine_values(PROBE, path, expected, failures), expected, failures)
for failure in failures:
    print(failure)
print(f"{len(names)} books, {len(failures)} failures")
sys.exit(1 if failures else 0)
