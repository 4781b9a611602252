#!/usr/bin/python3
"""Showing pages as python3-xlrd reads the saved workbook, the page tabs
from the titles it reads, and the days of the tax year by Python's datetime.

Page areas: the probe activates every page of the nine-page T2 and S8 and
saves the book. For each page sheet xlrd reads, the page ends left of the
column headed "R" in row 1 (else at the last used column) and above the
last row marked "R" in column A (else one row below the last used row).
The last row and column the view keeps are those; the rows and columns
beyond them up to the last used ones are hidden, the "R" and "N" columns
are hidden, and every row and column of the page is shown.

Tabs: each page's tab is "Page N", or its title from row 2 of the "R"
column: as it stands when it holds "Page", else followed by " - Page N";
a title starting a directive is no title.

Days: for each start date, "Ref" B20 after the post-load step holds the
days from T2 page 1 O22 to the same date a year later (1 March when that
year has no 29 February).

usage: pages_peer.py PROBE TEMPLATES WORK
"""
import datetime
import os
import shutil
import subprocess
import sys

import xlrd

HERE = os.path.dirname(os.path.abspath(__file__))
ORACLE = os.path.join(HERE, "..", "..", "..", "oracle")
sys.path.insert(0, ORACLE)
sys.path.insert(0, os.path.join(ORACLE, "calc"))
sys.path.insert(0, HERE)
import peer_calc  # noqa: E402
from sheet_map_peer import install  # noqa: E402

DIRECTIVE_MARKS = "~<?%&^!*/{"
FORMS = ("T2", "S8")
PAGES = 9
DATES = ["2024-03-01", "2023-03-01", "2023-02-15", "2023-02-28", "2024-02-29", "2024-01-01",
         "2027-12-31", "2025-04-01"]


def run_probe(probe, args, env):
    out = subprocess.run([probe] + args, check=True, capture_output=True, env=env)
    return [line.split("\t") for line in out.stdout.decode("cp1252").splitlines()]


def text(sheet, row, col):
    if row >= sheet.nrows or col >= sheet.ncols:
        return ""
    value = sheet.cell_value(row, col)
    return value if isinstance(value, str) else str(value)


def header_column(sheet, header):
    """1-based column whose row-1 text is the header, or 0."""
    for col in range(sheet.ncols):
        if text(sheet, 0, col).strip().upper() == header:
            return col + 1
    return 0


def page_area(sheet):
    """The page's last row and column (1-based) by the rule, from xlrd."""
    line_col = header_column(sheet, "R")
    last_col = line_col - 1 if line_col else sheet.ncols
    last_row = sheet.nrows + 1
    for row in range(sheet.nrows - 1, -1, -1):
        if text(sheet, row, 0).strip().upper() == "R":
            last_row = row
            break
    return last_row, last_col


def hidden_row(sheet, row):
    info = sheet.rowinfo_map.get(row - 1)
    return bool(info and info.hidden)


def hidden_col(sheet, col):
    info = sheet.colinfo_map.get(col - 1)
    return bool(info and info.hidden)


def check_pages(probe, work, env, failures):
    book_path = os.path.join(work, "pages.xls")
    kept = {}
    tabs = {}
    for fields in run_probe(probe, ["pages", book_path], env):
        if fields[0] == "page":
            kept[fields[1]] = (int(fields[2]), int(fields[3]))
        elif fields[0] == "tab":
            tabs[(fields[1], int(fields[2]))] = fields[3]
    book = xlrd.open_workbook(book_path, formatting_info=True)
    checks = 1
    expected_sheets = ["%s_%d" % (form, page) for form in FORMS for page in range(1, PAGES + 1)]
    if sorted(kept) != sorted(expected_sheets):
        failures.append("the probe activated %r, not every page of %r" % (sorted(kept), FORMS))
        return checks
    cut = 0
    for name in expected_sheets:
        sheet = book.sheet_by_name(name)
        last_row, last_col = page_area(sheet)
        checks += 1
        if kept[name] != (last_row, last_col):
            failures.append("%s: the view keeps rows and columns %r, xlrd's reading gives %r"
                            % (name, kept[name], (last_row, last_col)))
        end_row, end_col = sheet.nrows, sheet.ncols
        for row in range(1, end_row + 1):
            checks += 1
            if hidden_row(sheet, row) != (row > last_row):
                failures.append("%s row %d: hidden %r" % (name, row, hidden_row(sheet, row)))
        line_cols = {header_column(sheet, "R"), header_column(sheet, "N")} - {0}
        for col in range(1, end_col + 1):
            checks += 1
            if hidden_col(sheet, col) != (col > last_col or col in line_cols):
                failures.append("%s column %d: hidden %r" % (name, col, hidden_col(sheet, col)))
        cut += 1 if last_row < end_row and last_col < end_col else 0
    # The fixture's T2 page 2 is cut both ways (a marker row and content
    # right of "R"): the rule was tried where it hides something.
    checks += 1
    if cut == 0:
        failures.append("no page had rows and columns beyond its area")

    for form in FORMS:
        for page in range(1, PAGES + 1):
            sheet = book.sheet_by_name("%s_%d" % (form, page))
            line_col = header_column(sheet, "R")
            title = text(sheet, 1, line_col - 1) if line_col else ""
            page_text = "Page %d" % page
            if not title or any(mark in title for mark in DIRECTIVE_MARKS):
                want = page_text
            elif "Page" in title:
                want = title
            else:
                want = title + " - " + page_text
            checks += 1
            if tabs.get((form, page)) != want:
                failures.append("%s tab %d: %r, row 2 of R reads %r, so %r"
                                % (form, page, tabs.get((form, page)), title, want))
    titled = [t for t in tabs.values() if not t.startswith("Page ")]
    checks += 1
    if len(titled) < 3:
        failures.append("too few titled tabs to try the rule: %r" % sorted(tabs.items()))
    return checks


def year_later(start):
    try:
        return start.replace(year=start.year + 1)
    except ValueError:  # 29 February
        return datetime.date(start.year + 1, 3, 1)


def check_days(probe, work, env, failures):
    written = run_probe(probe, ["days", os.path.join(work, "days")] + DATES, env)
    checks = 1
    if len(written) != len(DATES):
        failures.append("the probe saved %d books for %d dates" % (len(written), len(DATES)))
        return checks
    for (_, n, path), date in zip(written, DATES):
        book = xlrd.open_workbook(path)
        t2 = book.sheet_by_name("T2_1")
        o22 = t2.cell(21, 14)
        checks += 1
        if o22.ctype not in (xlrd.XL_CELL_NUMBER, xlrd.XL_CELL_DATE):
            failures.append("%s: T2_1 O22 holds %r" % (date, o22))
            continue
        start = xlrd.xldate_as_datetime(o22.value, book.datemode).date()
        if start.isoformat() != date:
            failures.append("T2_1 O22 reads %s, the probe was given %s" % (start, date))
        days = (year_later(start) - start).days
        b20 = book.sheet_by_name("Ref").cell(19, 1)
        checks += 1
        if b20.ctype != xlrd.XL_CELL_NUMBER or b20.value != days:
            failures.append("%s: Ref B20 holds %r, datetime counts %d days" % (date, b20, days))
    return checks


def main():
    probe, templates, work = sys.argv[1], sys.argv[2], os.path.abspath(sys.argv[3])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    env = peer_calc.private_env(work)
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    env["HARBINLOW_INSTALL_DIR"] = install(work, templates)
    failures = []
    checks = check_pages(probe, work, env, failures) + check_days(probe, work, env, failures)
    for failure in failures:
        print("FAIL:", failure)
    print("%d checks, %d failures" % (checks, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
