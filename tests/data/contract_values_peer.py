#!/usr/bin/python3
"""The assembled return (main.t with every shipped form added, the T2's
dates typed for calendar 2025) recalculated by LibreOffice and Gnumeric:
no cell reads an error value, and every formula shows the value the engine
saved with it. Then the same with every input cell of the shipped forms
filled with a number (filled-return.xls), so the formulas compute something.

The tax facts: xlrd reads the names of main.t (saved as Excel 97 by the
probe), and each fact's name points at the "Ref" cell of the facts block
that the facts tables' order gives it; in the calendar 2025 return each
named cell shows the engine's value in both peers, and the rates and
amounts the templates compute with today read exactly as the tables give
them. The day weighting: the fixture's fact STEP_RATE (10 % to 2024-06-30,
20 % from 2024-07-01) is weighed here with datetime and fractions for a
table of tax years, each saved by the probe as a fixture book; the engine's
cell, LibreOffice's and Gnumeric's agree with it to 1e-12.

A wrong cached result is planted in one formula of "Ref" of every book
first (plant_canary.py); both peers must show the right value, which
proves they recalculated. LibreOffice converts every book in one run;
Gnumeric writes raw values; LibreOffice writes a date cell as a date, which
is read back as its serial (LibreOffice counts from 30 December 1899). A
formula that reads an empty cell gives an empty value or 0 depending on
the program and the reference (the engine keeps a same-sheet reference's
empty value where LibreOffice shows 0; Gnumeric keeps a reference to
another sheet's empty cell empty where the engine gives 0), so an empty
value and 0 agree.

usage: contract_values_peer.py PROBE SOURCE_FOLDER TEMPLATE_FOLDER
                               FIXTURE_SOURCE FIXTURE_TEMPLATES WORK_FOLDER
"""
import csv
import datetime
import fractions
import glob
import os
import shutil
import subprocess
import sys

import xlrd

HERE = os.path.dirname(os.path.abspath(__file__))
ORACLE = os.path.join(HERE, "..", "oracle")
sys.path.insert(0, ORACLE)
sys.path.insert(0, os.path.join(ORACLE, "calc"))
import biff_dump  # noqa: E402
import peer_calc  # noqa: E402

ERRORS = set(peer_calc.ERROR_TEXTS.values())


def engine_value(sheet, row, col):
    """A saved value as the calc peers' comparison takes it."""
    kind = sheet.cell_type(row, col)
    value = sheet.cell_value(row, col)
    if kind in (xlrd.XL_CELL_NUMBER, xlrd.XL_CELL_DATE):
        return ["num", repr(value)]
    if kind == xlrd.XL_CELL_TEXT:
        return ["text", value]
    if kind == xlrd.XL_CELL_BOOLEAN:
        return ["bool", str(int(value))]
    if kind == xlrd.XL_CELL_ERROR:
        return ["err", str(value)]
    return ["empty", ""]


def gnumeric_raw(book, work, env, origins):
    """Gnumeric's recalculated values of every sheet, numbers unformatted,
    padded so that each sheet's grid starts at A1 (the text export starts
    at the first filled row and column)."""
    separator = "\x1f"
    stem = os.path.join(work, "gn")
    subprocess.run(["ssconvert", "--recalc", "-T", "Gnumeric_stf:stf_assistant", "-O",
                    "format=raw separator=%s quoting-mode=never" % separator, "-S", book, stem + "_%n.txt"],
                   check=True, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    sheets = []
    for n in range(len(glob.glob(stem + "_*.txt"))):
        top, left = origins[n] if n < len(origins) else (0, 0)
        with open("%s_%d.txt" % (stem, n), encoding="utf-8") as f:
            rows = [[""] * left + line.split(separator) for line in f.read().splitlines()]
        sheets.append([[]] * top + rows)
    return sheets


def origins_of(book):
    """Each sheet's first filled row and column."""
    origins = []
    for sheet in book.sheets():
        filled = [(row, col) for row in range(sheet.nrows) for col in range(sheet.ncols)
                  if sheet.cell_type(row, col) not in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK)]
        origins.append((min(r for r, _ in filled), min(c for _, c in filled)) if filled else (0, 0))
    return origins


def as_serial(text):
    """LibreOffice's M/D/YYYY date as its serial number; other texts stay."""
    parts = text.split("/")
    if len(parts) == 3 and all(p.isdigit() for p in parts):
        month, day, year = (int(p) for p in parts)
        return str((datetime.date(year, month, day) - datetime.date(1899, 12, 30)).days)
    return text


def agrees(value, theirs, who):
    if who == "libreoffice":
        theirs = as_serial(theirs)
    # A formula that reads an empty cell: empty, or 0, depending on who reads.
    if value[0] == "empty" or value == ["num", "0.0"]:
        return theirs in ("", "0")
    return peer_calc.same(value, theirs, who)


def plant(saved, folder):
    """A copy of the book with a canary in its first sheet, named as the
    book so one LibreOffice run keeps the books apart; (path, row, col,
    right value)."""
    os.makedirs(folder, exist_ok=True)
    book = os.path.join(folder, os.path.basename(saved))
    planted = subprocess.run(["/usr/bin/python3", os.path.join(ORACLE, "plant_canary.py"), saved, book],
                             check=True, capture_output=True, text=True).stdout.split("\t")
    return book, int(planted[0]), int(planted[1]), planted[2]


def libreoffice_books(books, names, work, env):
    """LibreOffice's values of every sheet of every book, converted in one
    run; by the book's stem."""
    folder = os.path.join(work, "lo")
    profile = "file://" + os.path.join(work, "lo-profile")
    subprocess.run(["soffice", "-env:UserInstallation=" + profile, "--headless", "--norestore",
                    "--convert-to", peer_calc.LO_CSV, "--outdir", folder] + books,
                   check=True, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    values = {}
    for book in books:
        stem = os.path.splitext(os.path.basename(book))[0]
        values[stem] = [peer_calc.read_csv(os.path.join(folder, "%s-%s.csv" % (stem, name)))
                        for name in names[stem]]
    return values


def check_book(saved, canary, peers):
    """One saved book against both peers' values; (formulas compared,
    failures)."""
    stem = os.path.splitext(os.path.basename(saved))[0]
    _, canary_row, canary_col, right = canary
    dump = biff_dump.dump(saved)
    names = dump["sheets"]
    ours = xlrd.open_workbook(saved)
    failures = []

    def where(sheet, row, col):
        return "%s %s" % (stem, peer_calc.cell_name(names, sheet, row, col))

    for who, sheets in peers.items():
        if len(sheets) != len(names):
            failures.append("%s: %s gives %d sheets of %d" % (stem, who, len(sheets), len(names)))
        shown = peer_calc.peer_text(sheets, 0, canary_row, canary_col)
        if who == "libreoffice":
            shown = as_serial(shown)
        if not peer_calc.same(["num", right], shown, who):
            failures.append("%s: %s shows %s for the planted cell, not %s: it did not recalculate"
                            % (stem, who, shown, right))
        for index, rows in enumerate(sheets):
            for row, texts in enumerate(rows):
                for col, text in enumerate(texts):
                    if text in ERRORS or text.startswith("Err:"):
                        failures.append("%s: %s reads %s" % (where(index, row, col), who, text))
    for index, sheet in enumerate(ours.sheets()):
        for row in range(sheet.nrows):
            for col in range(sheet.ncols):
                if sheet.cell_type(row, col) == xlrd.XL_CELL_ERROR:
                    failures.append("%s: the engine saved an error" % where(index, row, col))
    for f in dump["formulas"]:
        value = engine_value(ours.sheet_by_index(f["sheet"]), f["row"], f["col"])
        for who, sheets in peers.items():
            theirs = peer_calc.peer_text(sheets, f["sheet"], f["row"], f["col"])
            if not agrees(value, theirs, who):
                failures.append("%s: the engine saved %s, %s shows %s" % (where(f["sheet"], f["row"], f["col"]),
                                                                          " ".join(value), who, theirs))
    return len(dump["formulas"]), failures


# The facts block of "Ref": a header row, then one fact a row from row 2,
# its value in column AJ (0-based row 1 and column 35).
FIRST_FACT_ROW, VALUE_COLUMN = 1, 35
# The tax years of the day-weighting table, and what the templates compute
# with for a calendar 2025 return.
FIXTURE_YEARS = [("2025-01-01", "2025-12-31"), ("2024-01-01", "2024-12-31"),
                 ("2024-07-01", "2025-06-30"), ("2025-01-01", "2025-03-14")]
CALENDAR_2025 = {"RATE_PART1": 0.38, "RATE_ABATEMENT": 0.10, "RATE_GRR": 0.13, "RATE_SBD": 0.19,
                 "LIMIT_BUSINESS": 500000.0, "ON_RATE_HIGH": 0.115, "ON_RATE_LOW": 0.032}


def read_facts(folder):
    """The facts tables of a source folder in the order the build reads
    them: (name, value, from, to) a row, the files by name."""
    rows = []
    for path in sorted(glob.glob(os.path.join(folder, "facts", "*.tsv"))):
        with open(path, encoding="utf-8", newline="") as stream:
            for row in csv.DictReader(stream, delimiter="\t", quoting=csv.QUOTE_NONE):
                rows.append(row)
    return rows


def fact_names(rows):
    """The facts' names in the order of their first row."""
    names = []
    for row in rows:
        if row["name"] not in names:
            names.append(row["name"])
    return names


def as_fraction(text):
    numerator, _, denominator = text.partition("/")
    return fractions.Fraction(numerator) / fractions.Fraction(denominator or 1)


def weighted(rows, name, start, end):
    """The fact's value for the tax year start..end: each period weighed by
    the days of the year it covers."""
    first, last = datetime.date.fromisoformat(start), datetime.date.fromisoformat(end)
    total = fractions.Fraction(0)
    for row in rows:
        if row["name"] != name:
            continue
        begin = datetime.date.fromisoformat(row["from"]) if row["from"] else datetime.date.min
        stop = datetime.date.fromisoformat(row["to"]) if row["to"] else datetime.date.max
        days = (min(last, stop) - max(first, begin)).days + 1
        if days > 0:
            total += as_fraction(row["value"]) * days
    return total / ((last - first).days + 1)


def check_names(main_xls, rows):
    """Each fact's name in main.t points at its cell of the facts block."""
    failures = []
    book = xlrd.open_workbook(main_xls)
    for index, name in enumerate(fact_names(rows)):
        defined = book.name_map.get(name.lower())
        if not defined:
            failures.append("main.xls: no name %s" % name)
            continue
        try:
            area = defined[0].area2d()
        except xlrd.XLRDError as error:
            failures.append("main.xls: the name %s is no cell: %s" % (name, error))
            continue
        sheet, rlo, rhi, clo, chi = area
        want = ("Ref", FIRST_FACT_ROW + index, FIRST_FACT_ROW + index + 1, VALUE_COLUMN, VALUE_COLUMN + 1)
        if (sheet.name, rlo, rhi, clo, chi) != want:
            failures.append("main.xls: %s points at %s %s, not Ref %s" % (
                name, sheet.name, peer_calc.cell_name([sheet.name], 0, rlo, clo),
                peer_calc.cell_name(["Ref"], 0, want[1], want[3])))
    return failures


def check_calendar_2025(book, rows, peers):
    """Every named fact of the calendar 2025 return shows the engine's
    value in both peers; today's rates and amounts read exactly."""
    failures = []
    ref = xlrd.open_workbook(book).sheet_by_name("Ref")
    for index, name in enumerate(fact_names(rows)):
        row = FIRST_FACT_ROW + index
        value = ref.cell_value(row, VALUE_COLUMN)
        if name in CALENDAR_2025 and value != CALENDAR_2025[name]:
            failures.append("calendar 2025: the engine's %s is %r, not %r" % (name, value, CALENDAR_2025[name]))
        for who, sheets in peers.items():
            theirs = peer_calc.peer_text(sheets, 0, row, VALUE_COLUMN)
            if not peer_calc.same(["num", repr(value)], theirs, who):
                failures.append("calendar 2025: %s shows %s for %s, the engine %r" % (who, theirs, name, value))
    return failures


def check_fixture_years(fixture_rows, engine, peers_of):
    """The fixture fact's weighted value for each year: Python's fraction,
    the engine's cell and both peers' within 1e-12."""
    failures = []
    name = fact_names(fixture_rows)[0]
    for start, end in FIXTURE_YEARS:
        want = weighted(fixture_rows, name, start, end)
        got = {"engine": engine[(start, end)]}
        for who, sheets in peers_of[(start, end)].items():
            try:
                got[who] = float(peer_calc.peer_text(sheets, 0, FIRST_FACT_ROW, VALUE_COLUMN))
            except ValueError:
                got[who] = float("nan")
        for who, value in got.items():
            if not abs(value - float(want)) <= 1e-12:
                failures.append("%s %s to %s: %s gives %r, Python %s = %r" % (
                    name, start, end, who, value, want, float(want)))
        print("%s %s to %s: Python %s = %.15f; engine %.15f, LibreOffice %.15f, Gnumeric %.15f" % (
            name, start, end, want, float(want), got["engine"], got.get("libreoffice", float("nan")),
            got.get("gnumeric", float("nan"))))
    if weighted(fixture_rows, name, "2024-01-01", "2024-12-31") != fractions.Fraction(55, 366):
        failures.append("Python's weighing of calendar 2024 is not 55/366")
    return failures


def main():
    probe, source, templates, fixture_source, fixture_templates, work = (os.path.abspath(p) for p in sys.argv[1:7])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    env = peer_calc.private_env(work)
    years = os.path.join(work, "years.tsv")
    with open(years, "w", encoding="utf-8") as stream:
        stream.writelines("%s\t%s\n" % year for year in FIXTURE_YEARS)
    subprocess.run([probe, source, templates, work, fixture_templates, years], check=True,
                   stdout=subprocess.DEVNULL, env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0"))
    fixture_books = {year: "fixture-%s-%s.xls" % year for year in FIXTURE_YEARS}
    saved = [os.path.join(work, name) for name in
             ["assembled-return.xls", "filled-return.xls"] + list(fixture_books.values())]
    canaries, names = {}, {}
    for book in saved:
        stem = os.path.splitext(os.path.basename(book))[0]
        canaries[book] = plant(book, os.path.join(work, "canary"))
        names[stem] = biff_dump.dump(book)["sheets"]
    lo = libreoffice_books([canaries[book][0] for book in saved], names, work, env)
    peers = {}
    for book in saved:
        stem = os.path.splitext(os.path.basename(book))[0]
        folder = os.path.join(work, stem)
        os.makedirs(folder)
        peers[book] = {"gnumeric": gnumeric_raw(canaries[book][0], folder, env,
                                                origins_of(xlrd.open_workbook(book))),
                       "libreoffice": lo[stem]}
    failures, compared = [], 0
    for book in saved:
        count, found = check_book(book, canaries[book], peers[book])
        compared += count
        failures += found
    rows = read_facts(source)
    failures += check_names(os.path.join(work, "main.xls"), rows)
    assembled = os.path.join(work, "assembled-return.xls")
    failures += check_calendar_2025(assembled, rows, peers[assembled])
    with open(os.path.join(work, "fixture-years.tsv"), encoding="utf-8", newline="") as stream:
        engine = {(r["start"], r["end"]): float(r["engine"])
                  for r in csv.DictReader(stream, delimiter="\t")}
    failures += check_fixture_years(read_facts(fixture_source), engine,
                                    {year: peers[os.path.join(work, name)] for year, name in fixture_books.items()})
    for failure in failures:
        print(failure)
    print("%d formulas compared with two peers, %d facts named, %d failures" % (
        compared, len(fact_names(rows)), len(failures)))
    return 1 if failures or compared == 0 or not rows else 0


if __name__ == "__main__":
    sys.exit(main())
