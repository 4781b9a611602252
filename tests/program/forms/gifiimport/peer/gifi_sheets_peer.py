#!/usr/bin/python3
"""Trial balances written by spreadsheet programs import into the same cells.

A fixture trial balance (.xls, written with python3-xlwt: codes of both
column groups and both pages, the fixed cells, a total line, a code out of
the balance sheet's range, amounts as currency numbers with thousands
separators and dollar signs and as typed text, a code 0 row and a row after
it) is converted to CSV by ssconvert (Gnumeric) and by LibreOffice
headless, and to tab-separated text by LibreOffice. The probe plans each
file for S100; the three give the same cells, and each code's amount is
the one the sheet holds, rounded half away from zero, where the balance
sheet puts it.

usage: gifi_sheets_peer.py PROBE WORK_FOLDER
       gifi_sheets_peer.py --gnumeric-file OUTPUT.csv   (the GUI test's file)
"""
import decimal
import os
import shutil
import subprocess
import sys

import xlwt

S100 = 78
# (code, amount, as text): a text amount is written as the cell's text.
ROWS = [
    (1000, 150000.25, None),
    (1001, 1234567.891, None),
    (1060, 2500, "$ 2,500"),
    (1480, 3000000000, None),
    (1599, 999, None),          # a total line
    (2600, 55000, None),
    (2620, -4100.5, None),
    (2680, 12345.5, "12,345.50"),
    (3500, 100, None),
    (3620, 777, None),          # a total line
    (3660, -2500, None),
    (3700, 42.49, None),
    (8000, 5, None),            # outside the balance sheet
    (0, 1, None),               # ends the reading
    (1002, 5, None),            # never read
]
SKIPPED = {1599, 3620, 8000, 0, 1002}
# The fixed cells: (page, row, column).
FIXED = {1000: (1, 14, 4), 2600: (1, 14, 12), 3500: (2, 14, 4), 3660: (2, 14, 12)}


def write_book(path):
    book = xlwt.Workbook()
    sheet = book.add_sheet("Trial balance")
    money = xlwt.easyxf(num_format_str='"$"#,##0.00;-"$"#,##0.00')
    sheet.write(0, 0, "GIFI Code")
    sheet.write(0, 1, "Amount")
    sheet.write(0, 2, "Description")
    for i, (code, amount, text) in enumerate(ROWS, start=1):
        sheet.write(i, 0, code)
        if text is None:
            sheet.write(i, 1, amount, money)
        else:
            sheet.write(i, 1, text)
        sheet.write(i, 2, "Caf\u00e9, \"line\" %d" % i)
    book.save(path)


def gnumeric_csv(book, out):
    subprocess.run(["ssconvert", "-T", "Gnumeric_stf:stf_assistant", "-O",
                    "separator=, format=preserve charset=windows-1252", book, out],
                   check=True, capture_output=True, timeout=120)


def libreoffice(book, work, separator, out):
    profile = os.path.join(work, "lo-profile")
    outdir = os.path.join(work, "lo-" + str(separator))
    subprocess.run(["soffice", "-env:UserInstallation=file://" + profile, "--headless",
                    "--norestore", "--convert-to",
                    "csv:Text - txt - csv (StarCalc):%d,34,1,1" % separator, "--outdir", outdir,
                    book], check=True, capture_output=True, timeout=300)
    shutil.move(os.path.join(outdir, os.path.splitext(os.path.basename(book))[0] + ".csv"), out)


def plan(probe, path):
    out = subprocess.run([probe, "plan", str(S100), "0", "0", path], check=True,
                         capture_output=True).stdout.decode("cp1252")
    cells = {}
    for line in out.splitlines():
        page, row, col, text = line.split(" ", 3)
        cells[(int(page), int(row), int(col))] = text
    return cells


def rounded(amount):
    return int(decimal.Decimal(repr(amount)).quantize(decimal.Decimal(1),
                                                      rounding=decimal.ROUND_HALF_UP))


def check(cells):
    problems = []
    for code, amount, _ in ROWS:
        want = str(rounded(amount))
        if code in SKIPPED:
            if any(text == str(code) for text in cells.values()):
                problems.append("code %d was imported" % code)
            continue
        if code in FIXED:
            got = cells.get(FIXED[code])
            if got != want:
                problems.append("code %d: %r in its fixed cell, not %s" % (code, got, want))
            continue
        places = [k for k, text in cells.items() if text == str(code) and k[2] in (3, 11)]
        if len(places) != 1:
            problems.append("code %d is in %d code cells" % (code, len(places)))
            continue
        page, row, col = places[0]
        got = cells.get((page, row, col + 1))
        if got != want:
            problems.append("code %d: amount %r, not %s" % (code, got, want))
    return problems


def main(probe, work):
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    book = os.path.join(work, "trial_balance.xls")
    write_book(book)
    files = {
        "gnumeric.csv": lambda out: gnumeric_csv(book, out),
        "libreoffice.csv": lambda out: libreoffice(book, work, 44, out),
        "libreoffice.txt": lambda out: libreoffice(book, work, 9, out),
    }
    results = {}
    failed = False
    for name, make in files.items():
        path = os.path.join(work, name)
        make(path)
        results[name] = plan(probe, path)
        problems = check(results[name])
        for problem in problems:
            print("%s: %s" % (name, problem))
        failed |= bool(problems)
        print("%s: %d cells" % (name, len(results[name])))
    first = results["gnumeric.csv"]
    for name, cells in results.items():
        if cells != first:
            failed = True
            print("%s differs from gnumeric.csv: %r" % (name, set(cells.items()) ^ set(first.items())))
    if not failed:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--gnumeric-file":
        out = sys.argv[2]
        book = os.path.splitext(out)[0] + ".xls"
        write_book(book)
        gnumeric_csv(book, out)
        os.remove(book)
        sys.exit(0)
    sys.exit(main(sys.argv[1], sys.argv[2]))
