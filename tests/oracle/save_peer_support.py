"""What the saving peer checks share: running the probe and the peers,
our error texts as other programs name them, and comparing grids of
fields (numbers by value)."""
import os
import subprocess
import tempfile

# The engine's error texts and the names other programs show.
ERRORS = {"!NUL": "#NULL!", "!DIVZRO": "#DIV/0!", "!VAL": "#VALUE!", "!REF": "#REF!", "!NME": "#NAME?",
          "!NUM": "#NUM!", "!NA": "#N/A"}
# Fixtures we load differently on purpose: the 1904 date system, Excel 5/95.
SKIPPED_FIXTURES = {"libreoffice-1904.xls", "gnumeric-biff7.xls"}

failures = []

# fontconfig keeps its configuration until the process ends; that is no
# leak of ours.
_suppressions = tempfile.NamedTemporaryFile("w", prefix="lsan-", suffix=".txt", delete=False)
_suppressions.write("leak:libfontconfig.so\n")
_suppressions.close()
ENV = dict(os.environ)
ENV["ASAN_OPTIONS"] = ENV.get("ASAN_OPTIONS", "") + ":exitcode=86"
ENV["UBSAN_OPTIONS"] = ENV.get("UBSAN_OPTIONS", "") + ":exitcode=86"
ENV["LSAN_OPTIONS"] = ENV.get("LSAN_OPTIONS", "") + f":suppressions={_suppressions.name}"


def run(command, env=None):
    result = subprocess.run(command, capture_output=True, env=env or ENV, timeout=600)
    if result.returncode != 0:
        failures.append(f"{command}: exit {result.returncode}: "
                        f"{(result.stdout + result.stderr).decode(errors='replace')[:2000]}")
        return False
    return True


def trimmed(rows):
    rows = [list(row) for row in rows]
    for row in rows:
        while row and row[-1] == "":
            row.pop()
    while rows and not rows[-1]:
        rows.pop()
    return rows


def same_field(a, b):
    if a == b:
        return True
    try:
        x, y = float(a), float(b)
    except ValueError:
        return False
    return x == y or abs(x - y) <= 1e-12 * max(abs(x), abs(y))


def compare_grids(what, expected, got, same=same_field):
    expected, got = trimmed(expected), trimmed(got)
    if len(expected) != len(got):
        failures.append(f"{what}: {len(expected)} rows expected, {len(got)} read")
    for r, (a, b) in enumerate(zip(expected, got)):
        if len(a) != len(b) or not all(same(x, y) for x, y in zip(a, b)):
            failures.append(f"{what} row {r + 1}: expected {a} read {b}")


def our_values(path):
    """Our values export (Windows-1252, CR LF, TAB) with error names mapped."""
    with open(path, encoding="cp1252", newline="") as f:
        rows = f.read().split("\r\n")
    return [[ERRORS.get(field, field) for field in row.split("\t")] for row in rows]


def finish():
    os.unlink(_suppressions.name)
    for failure in failures:
        print(failure)
    return 1 if failures else 0
