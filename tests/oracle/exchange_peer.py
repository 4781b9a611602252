"""Text exports and searches held against Gnumeric (ssconvert) and
LibreOffice (soffice).

The committed Gnumeric file becomes an Excel 97 file (ssconvert), which the
probe loads into a worksheet window with Load. Then, for each sheet:
- ExportRangeText of the used range (raw values) and the file SaveDataFile
  writes with values only equal ssconvert's raw, tab-separated export of
  that sheet (numbers by value);
- for a table of patterns and flags, CountMatches over the sheet, and the
  steps of NewSearch/SearchNext until 0, equal the number of cells whose
  text in Gnumeric's export contains the pattern ignoring case (equals it,
  with flag 2);
and the Excel 97 file SaveDataFile writes, converted to CSV by soffice,
holds the first sheet's values.

usage: exchange_peer.py PROBE BOOK.gnumeric OUT_FOLDER
"""
import csv
import glob
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_each import run_each  # noqa: E402
from save_peer_support import ENV, compare_grids, failures, finish, our_values, run, same_field  # noqa: E402

PROBE, FIXTURE, OUT = sys.argv[1], sys.argv[2], os.path.abspath(sys.argv[3])

# Patterns and flags: 0x10 compares the value's text (the export holds
# values), 0x02 the whole text, 0x08 walks by columns.
SEARCHES = [(flags, pattern)
            for pattern in ("tax", "TAX", "total", "Total", "a", "padded", "  padded  ", "2025", "0.5",
                            "true", "e", "%", "caf", "negative", "zzz")
            for flags in (0x10, 0x12, 0x18)]


def gnumeric_sheets(book):
    """Each sheet as rows of fields: ssconvert's raw values, TAB between them."""
    pattern = os.path.join(OUT, "gnumeric.%n.txt")
    if not run(["ssconvert", "-S", "-T", "Gnumeric_stf:stf_assistant", "-O",
                "separator='\t' format=raw quoting-mode=never", book, pattern]):
        return []
    sheets = []
    for n in range(len(glob.glob(os.path.join(OUT, "gnumeric.*.txt")))):
        with open(os.path.join(OUT, f"gnumeric.{n}.txt"), encoding="utf-8") as f:
            sheets.append([line.split("\t") for line in f.read().splitlines()])
    return sheets


def expected_count(sheet, flags, pattern):
    fields = [field for row in sheet for field in row if field != ""]
    if flags & 0x02:
        return sum(field.lower() == pattern.lower() for field in fields)
    return sum(pattern.lower() in field.lower() for field in fields)


def check_counts(answer, sheets):
    status, output = answer
    if status != 0:
        failures.append(f"probe count: status {status}: {output[:2000]!r}")
        return
    lines = output.decode("cp1252").splitlines()
    if len(lines) != len(sheets) * len(SEARCHES):
        failures.append(f"probe count printed {len(lines)} lines: {lines[:5]}")
    for line in lines:
        _, sheet, flags, matches, steps, pattern = line.split(" ", 5)
        expected = expected_count(sheets[int(sheet)], int(flags), pattern)
        if int(matches) != expected or int(steps) != expected:
            failures.append(f"sheet {sheet} flags {flags} {pattern!r}: CountMatches {matches}, "
                            f"SearchNext steps {steps}, Gnumeric {expected}")


def lo_same(ours, theirs):
    # LibreOffice writes truth values as 1 and 0.
    truth = {"TRUE": "1", "FALSE": "0"}
    return same_field(truth.get(ours, ours), truth.get(theirs, theirs))


def check_libreoffice(answer, saved, first_sheet):
    if answer[0] != 0:
        failures.append(f"probe xls: status {answer[0]}: {answer[1][:2000]!r}")
        return
    home = os.path.join(OUT, "home")
    os.makedirs(home, exist_ok=True)
    profile = "file://" + os.path.join(OUT, "profile")
    if not run(["soffice", f"-env:UserInstallation={profile}", "--headless", "--norestore", "--convert-to",
                "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false", "--outdir",
                os.path.join(OUT, "lo"), saved], env=dict(os.environ, HOME=home)):
        return
    with open(os.path.join(OUT, "lo", "saved.csv"), encoding="utf-8", newline="") as f:
        theirs = list(csv.reader(f))
    compare_grids("LibreOffice's CSV of the Excel 97 save", first_sheet, theirs, lo_same)


if os.path.isdir(OUT):
    shutil.rmtree(OUT)
os.makedirs(OUT)
book = os.path.join(OUT, "book.xls")
if run(["ssconvert", "-T", "Gnumeric_Excel:excel_biff8", FIXTURE, book]):
    sheets = gnumeric_sheets(book)
    if len(sheets) < 2:
        failures.append(f"Gnumeric exported {len(sheets)} sheets")
    prefix = os.path.join(OUT, "ours-")
    saved = os.path.join(OUT, "saved.xls")
    # The probe's three commands in one process.
    commands = [["text", book, prefix],
                ["count", book] + [str(a) for search in SEARCHES for a in search],
                ["xls", book, saved]]
    (text, count, xls), process_failures = run_each(PROBE, commands, env=ENV)
    failures.extend(process_failures)
    if text is not None:
        if text[0] != 0:
            failures.append(f"probe text: status {text[0]}: {text[1][:2000]!r}")
        else:
            for n, theirs in enumerate(sheets):
                for kind in ("range", "values"):
                    compare_grids(f"sheet {n} {kind}", our_values(f"{prefix}{n}-{kind}.txt"), theirs)
    if count is not None:
        check_counts(count, sheets)
    if xls is not None and sheets:
        check_libreoffice(xls, saved, sheets[0])

sys.exit(finish())
