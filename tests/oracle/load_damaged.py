"""Damaged workbooks through the engine's loader: every case ends with 11,
12, 3 or 59, leaves a book with one empty sheet, and draws no sanitizer
report.

usage: load_damaged.py LOAD_PROBE FIXTURE_FOLDER OUT_FOLDER [CORPUS_FOLDER]

The "Workbook" streams of the Excel 97 fixtures (read with olefile) are
damaged by mutate_xls.py and loaded as plain files (the stream alone), all
by one probe process (--each): a sanitizer report ends it, and the case it
was loading is the one named.
With CORPUS_FOLDER each damaged stream is also written there as a plain
memory block (u32 count, then the bytes), the form the fuzz target loads.
"""
import os
import struct
import sys

import olefile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from load_each import load_each  # noqa: E402
from mutate_xls import mutate  # noqa: E402

PROBE, FIXTURES, OUT = sys.argv[1], sys.argv[2], os.path.abspath(sys.argv[3])
CORPUS = sys.argv[4] if len(sys.argv) > 4 else None
ENV = dict(os.environ)
ENV["ASAN_OPTIONS"] = ENV.get("ASAN_OPTIONS", "") + ":exitcode=86"
ENV["UBSAN_OPTIONS"] = ENV.get("UBSAN_OPTIONS", "") + ":exitcode=86"
failures = []
os.makedirs(OUT, exist_ok=True)
cases = []
for fixture in ("gnumeric-biff8.xls", "libreoffice.xls"):
    with olefile.OleFileIO(os.path.join(FIXTURES, fixture)) as ole:
        stream = ole.openstream("Workbook").read()
    for label, data in mutate(stream):
        name = f"{os.path.splitext(fixture)[0]}-{label}"
        path = os.path.join(OUT, name + ".bin")
        with open(path, "wb") as f:
            f.write(data)
        if CORPUS:
            with open(os.path.join(CORPUS, name), "wb") as f:
                f.write(struct.pack("<I", len(data)) + data)
        cases.append((name, path))
documents, load_failures = load_each(PROBE, [path for _, path in cases], ENV)
for (name, _), mine in zip(cases, documents):
    if mine is None:
        break
    if mine["error"] not in (11, 12, 3, 59):
        failures.append(f"{name}: error {mine['error']}")
    elif len(mine["sheets"]) != 1 or mine["sheets"][0]["cells"]:
        failures.append(f"{name}: the book is not empty")
failures += load_failures
for failure in failures:
    print(failure)
print(f"{len(cases)} damaged streams, {len(failures)} failures")
sys.exit(1 if failures else 0)
