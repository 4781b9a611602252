"""Holds the engine's CWSStreamFile against olefile, on workbooks that
Gnumeric (through libgsf) and LibreOffice (its own container) write.

usage: engine_stream_files.py STREAM_PROBE GNUMERIC_SOURCE OUT_FOLDER [CORPUS_FOLDER]

1. Fixtures: ssconvert writes BIFF8 ("Workbook"), the dual format ("Book"
   and "Workbook") and BIFF7 ("Book"); LibreOffice rewrites the BIFF8 file.
   For each, our stream names equal olefile's listdir() and our bytes of
   "Workbook" or "Book" equal olefile's.
2. We write "Workbook" streams on both sides of the 4,096-byte mini-stream
   cutoff; olefile reads each back identical.
3. Damaged copies (mutate_cfb.py) give a clean failure or a clean read:
   exit 0 or 1, never a crash or a sanitizer report.
With CORPUS_FOLDER the damaged copies of the BIFF8 fixture are also written
there (how tests/fuzz/engine_stream_file/ was made).
"""
import os
import shutil
import subprocess
import sys

import olefile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mutate_cfb import mutate  # noqa: E402

PROBE, SOURCE, OUT = sys.argv[1], sys.argv[2], os.path.abspath(sys.argv[3])
CORPUS = sys.argv[4] if len(sys.argv) > 4 else None
failures = []
ENV = dict(os.environ)
ENV["ASAN_OPTIONS"] = ENV.get("ASAN_OPTIONS", "") + ":exitcode=86"
ENV["UBSAN_OPTIONS"] = ENV.get("UBSAN_OPTIONS", "") + ":exitcode=86"


def check(condition, message):
    if not condition:
        failures.append(message)


def probe(*args):
    return subprocess.run([PROBE, *args], capture_output=True, env=ENV, timeout=120)


def make_fixtures():
    os.makedirs(OUT, exist_ok=True)
    fixtures = {}
    for kind, name in (("excel_biff8", "gn8.xls"), ("excel_dsf", "dual.xls"),
                       ("excel_biff7", "gn7.xls")):
        path = os.path.join(OUT, name)
        subprocess.run(["ssconvert", "-T", f"Gnumeric_Excel:{kind}", SOURCE, path],
                       check=True, capture_output=True, env=ENV)
        fixtures[name] = path
    lo_out = os.path.join(OUT, "lo")
    profile = os.path.join(OUT, "lo-profile")
    subprocess.run(["soffice", f"-env:UserInstallation=file://{profile}", "--headless",
                    "--norestore", "--convert-to", "xls:MS Excel 97", "--outdir", lo_out,
                    fixtures["gn8.xls"]], check=True, capture_output=True, env=ENV, timeout=180)
    fixtures["lo/gn8.xls"] = os.path.join(lo_out, "gn8.xls")
    return fixtures


def check_fixture(label, path, expected_books):
    with olefile.OleFileIO(path) as ole:
        names = sorted("/".join(entry) for entry in ole.listdir())
        books = [n for n in ("Workbook", "Book") if ole.exists(n)]
        contents = {n: ole.openstream(n).read() for n in books}
    check(books == expected_books, f"{label}: olefile sees {books}, expected {expected_books}")
    listed = probe("list", path)
    check(listed.returncode == 0, f"{label}: list failed: {listed.stderr!r}")
    ours = sorted(listed.stdout.decode("utf-8").splitlines())
    check(ours == names, f"{label}: names {ours} != olefile {names}")
    for name, data in contents.items():
        got = probe("cat", path, name)
        check(got.returncode == 0, f"{label}/{name}: cat failed: {got.stderr!r}")
        check(got.stdout == data,
              f"{label}/{name}: {len(got.stdout)} bytes differ from olefile's {len(data)}")


def check_writes():
    for size in (0, 100, 4095, 4096, 5000, 1000000):
        path = os.path.join(OUT, f"written_{size}.xls")
        done = probe("write", path, str(size))
        check(done.returncode == 0, f"write {size}: {done.stderr!r}")
        if done.returncode != 0:
            continue
        check(olefile.isOleFile(path), f"write {size}: not a compound file for olefile")
        expected = bytes((i * 31 + 7) & 0xFF for i in range(size))
        with olefile.OleFileIO(path) as ole:
            got = ole.openstream("Workbook").read()
        check(got == expected, f"write {size}: olefile reads {len(got)} other bytes")
        back = probe("cat", path, "Workbook")
        check(back.stdout == expected, f"write {size}: we read back other bytes")


def check_damage(fixtures):
    if CORPUS:
        os.makedirs(CORPUS, exist_ok=True)
    folder = os.path.join(OUT, "damaged")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    paths = []
    for label, path in fixtures.items():
        with open(path, "rb") as f:
            original = f.read()
        for name, data in mutate(original):
            damaged = os.path.join(folder, label.replace("/", "_") + "_" + name)
            with open(damaged, "wb") as f:
                f.write(data)
            paths.append(damaged)
            if CORPUS and label == "gn8.xls":
                shutil.copy(damaged, os.path.join(CORPUS, name))
    # One run for all: a crash or a sanitizer report ends it early.
    got = probe("check", *paths)
    lines = got.stdout.decode("utf-8", "replace").splitlines()
    check(got.returncode == 0 and len(lines) == len(paths),
          f"damaged files: exit {got.returncode} after {len(lines)} of {len(paths)} files "
          f"(next: {paths[len(lines)] if len(lines) < len(paths) else '-'}) "
          f"{got.stderr[-600:]!r}")
    refused = sum(1 for line in lines if line.startswith("failed"))
    check(refused > len(paths) // 2, f"only {refused} of {len(paths)} damaged files refused")


fixtures = make_fixtures()
check_fixture("gn8.xls", fixtures["gn8.xls"], ["Workbook"])
check_fixture("dual.xls", fixtures["dual.xls"], ["Workbook", "Book"])
check_fixture("gn7.xls", fixtures["gn7.xls"], ["Book"])
check_fixture("lo/gn8.xls", fixtures["lo/gn8.xls"], ["Workbook"])
check_writes()
check_damage(fixtures)

for f in failures:
    print("FAIL:", f)
print(f"{len(failures)} failures")
sys.exit(1 if failures else 0)
