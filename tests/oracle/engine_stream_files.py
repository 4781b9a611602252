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
from run_each import run_each  # noqa: E402

PROBE, SOURCE, OUT = sys.argv[1], sys.argv[2], os.path.abspath(sys.argv[3])
CORPUS = sys.argv[4] if len(sys.argv) > 4 else None
failures = []
ENV = dict(os.environ)
ENV["ASAN_OPTIONS"] = ENV.get("ASAN_OPTIONS", "") + ":exitcode=86"
ENV["UBSAN_OPTIONS"] = ENV.get("UBSAN_OPTIONS", "") + ":exitcode=86"


def check(condition, message):
    if not condition:
        failures.append(message)


class Probe:
    """The commands of one probe process (run_each), queued with what
    checks each answer; a command after the process ended early gets no
    check, and the run's failure names where it ended."""

    def __init__(self):
        self.commands, self.checks = [], []

    def __call__(self, check_answer, *words):
        self.commands.append([str(w) for w in words])
        self.checks.append(check_answer)

    def run(self):
        answers, process_failures = run_each(PROBE, self.commands, env=ENV, timeout=300)
        failures.extend(process_failures)
        for check_answer, answer in zip(self.checks, answers):
            if answer is not None:
                check_answer(*answer)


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


def check_fixture(probe, label, path, expected_books):
    with olefile.OleFileIO(path) as ole:
        names = sorted("/".join(entry) for entry in ole.listdir())
        books = [n for n in ("Workbook", "Book") if ole.exists(n)]
        contents = {n: ole.openstream(n).read() for n in books}
    check(books == expected_books, f"{label}: olefile sees {books}, expected {expected_books}")

    def listed(status, out):
        check(status == 0, f"{label}: list failed ({status})")
        ours = sorted(out.decode("utf-8").splitlines())
        check(ours == names, f"{label}: names {ours} != olefile {names}")
    probe(listed, "list", path)
    for name, data in contents.items():
        def same(status, out, name=name, data=data):
            check(status == 0, f"{label}/{name}: cat failed ({status})")
            check(out == data, f"{label}/{name}: {len(out)} bytes differ from olefile's {len(data)}")
        probe(same, "cat", path, name)


def check_writes(probe):
    for size in (0, 100, 4095, 4096, 5000, 1000000):
        path = os.path.join(OUT, f"written_{size}.xls")
        expected = bytes((i * 31 + 7) & 0xFF for i in range(size))

        def written(status, out, size=size, path=path, expected=expected):
            check(status == 0, f"write {size}: failed ({status})")
            if status != 0:
                return
            check(olefile.isOleFile(path), f"write {size}: not a compound file for olefile")
            with olefile.OleFileIO(path) as ole:
                got = ole.openstream("Workbook").read()
            check(got == expected, f"write {size}: olefile reads {len(got)} other bytes")

        def read_back(status, out, size=size, expected=expected):
            check(out == expected, f"write {size}: we read back other bytes")
        probe(written, "write", path, size)
        probe(read_back, "cat", path, "Workbook")


def check_damage(probe, fixtures):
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

    # One command for all: a crash or a sanitizer report ends it early, and
    # the run names the command; the lines tell how far it came.
    def checked(status, out):
        lines = out.decode("utf-8", "replace").splitlines()
        check(status == 0 and len(lines) == len(paths),
              f"damaged files: status {status} after {len(lines)} of {len(paths)} files "
              f"(next: {paths[len(lines)] if len(lines) < len(paths) else '-'})")
        refused = sum(1 for line in lines if line.startswith("failed"))
        check(refused > len(paths) // 2, f"only {refused} of {len(paths)} damaged files refused")
    probe(checked, "check", *paths)


fixtures = make_fixtures()
# Every probe command in one process: the written files are checked after
# the run, since the commands run in their order.
probe = Probe()
check_fixture(probe, "gn8.xls", fixtures["gn8.xls"], ["Workbook"])
check_fixture(probe, "dual.xls", fixtures["dual.xls"], ["Workbook", "Book"])
check_fixture(probe, "gn7.xls", fixtures["gn7.xls"], ["Book"])
check_fixture(probe, "lo/gn8.xls", fixtures["lo/gn8.xls"], ["Workbook"])
check_writes(probe)
check_damage(probe, fixtures)
probe.run()

for f in failures:
    print("FAIL:", f)
print(f"{len(failures)} failures")
sys.exit(1 if failures else 0)
