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
import json
import os
import struct
import subprocess
import sys

import olefile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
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
result = subprocess.run([PROBE, "--each"] + [path for _, path in cases], capture_output=True, env=ENV,
                        timeout=600)
documents = result.stdout.decode("utf-8").split("---\n")
for (name, _), document in zip(cases, documents):
    if not document.strip():
        break
    mine = json.loads(document)
    if mine["error"] not in (11, 12, 3, 59):
        failures.append(f"{name}: error {mine['error']}")
    elif len(mine["sheets"]) != 1 or mine["sheets"][0]["cells"]:
        failures.append(f"{name}: the book is not empty")
if result.returncode != 0:
    done = len(documents) - 1
    where = cases[done][0] if done < len(cases) else "after the last case"
    failures.append(f"{where}: exit {result.returncode}: {result.stderr.decode(errors='replace')[:3000]}")
elif len(documents) - 1 != len(cases):
    failures.append(f"{len(documents) - 1} answers for {len(cases)} cases")
for failure in failures:
    print(failure)
print(f"{len(cases)} damaged streams, {len(failures)} failures")
sys.exit(1 if failures else 0)
