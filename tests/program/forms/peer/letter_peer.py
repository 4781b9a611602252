#!/usr/bin/python3
"""The client letter against Gnumeric and iconv.

1. The letter's formulas: the fixture return with a letter built from the
   built-in template (plus lines with quotes and a line with a formula
   field in quotes) is saved as Excel 97 by the engine; ssconvert
   --recalc writes the letter's sheet as CSV; every row of column B from
   row 5 equals the engine's displayed text (the date line compared by
   its pattern "Month dd, yyyy").
2. The due-date rule: a Gnumeric workbook computes, for year ends June 30,
   August 31 (leap and common years), November 30 and December 31,
   IF(EOMONTH(d,0)=d, EOMONTH(d,n), EDATE(d,n)) for 2, 3 and 6 months;
   AddMonths gives the same dates and the letter's text is "%b %d, %Y".
3. Template bytes: the built-in template and a template the program saves
   round-trip through iconv WINDOWS-1252 -> UTF-8 -> WINDOWS-1252 (cmp).

usage: letter_peer.py PROBE TEMPLATES BUILT_IN_TEMPLATE
"""
import datetime
import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ORACLE = os.path.join(HERE, "..", "..", "..", "oracle")
sys.path.insert(0, ORACLE)
sys.path.insert(0, os.path.join(ORACLE, "calc"))
import peer_calc  # noqa: E402
from sheet_map_peer import install  # noqa: E402

MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]
LONG_DATE = re.compile(r"^(January|February|March|April|May|June|July|August|September|October"
                       r"|November|December) \d\d, \d{4}$")


def run(probe, args, env, text=None):
    return subprocess.run([probe] + args, input=text, capture_output=True, check=True, env=env,
                          encoding="cp1252").stdout


def check_letter(probe, templates, built_in, work):
    env = peer_calc.private_env(work)
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    env["HARBINLOW_INSTALL_DIR"] = install(work, templates)
    with open(built_in, encoding="cp1252", newline="") as f:
        template = f.read()
    template += 'He said "yes"\r\nQuoted "{Client City}" here\r\nEnd of letter\r\n'
    book = os.path.join(work, "letter.xls")
    out = run(probe, ["letter", book], env, template)
    failures = []
    sheet = None
    rows = []
    for line in out.splitlines():
        fields = line.split("\t")
        if fields[0] == "sheet":
            sheet = int(fields[1])
        elif fields[0] == "row":
            rows.append((int(fields[1]), fields[2] if len(fields) > 2 else ""))
    if sheet is None or len(rows) < 20:
        return ["the probe built no letter: %r" % out[:200]]
    sheets = peer_calc.gnumeric_values(book, work, env)
    # Gnumeric's CSV starts at the first used column: the "R" header, in
    # column Z of the letter's page, tells where column B went.
    header = sheets[sheet - 1][0] if sheet - 1 < len(sheets) and sheets[sheet - 1] else []
    if "R" not in header:
        return ["Gnumeric's letter sheet has no \"R\" header: %r" % header[:30]]
    column_b = 1 - (25 - header.index("R"))
    for row, ours in rows:
        theirs = peer_calc.peer_text(sheets, sheet - 1, row - 1, column_b)
        if row == 5 and LONG_DATE.match(ours) and LONG_DATE.match(theirs):
            continue
        if ours != theirs:
            failures.append("row %d: engine %r, Gnumeric %r" % (row, ours, theirs))
    wanted = {"Maple \"North\" Widgets Ltd", "Dear Ann,", "12 Main St Unit 4",
              "Total tax payable: $12,346, due by Mar 31, 2026.",
              "Provincial tax payable: $3,210 (AT1)", "Refund: $2,500",
              "He said \"\"yes\"\"", "Quoted \"Calgary\" here"}
    missing = wanted - {text for _, text in rows}
    if missing:
        failures.append("lines missing from the letter: %r" % sorted(missing))
    return failures


def gnumeric_book(path, cases):
    cells = []
    for i, (date, months) in enumerate(cases):
        d = "DATE(%d,%d,%d)" % (date.year, date.month, date.day)
        formula = ('=TEXT(IF(EOMONTH(%s,0)=%s,EOMONTH(%s,%d),EDATE(%s,%d)),"yyyy-mm-dd")'
                   % (d, d, d, months, d, months))
        cells.append('<gnm:Cell Row="%d" Col="0">%s</gnm:Cell>' % (i, formula.replace("&", "&amp;")
                                                                  .replace("<", "&lt;")
                                                                  .replace('"', "&quot;")))
    with open(path, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<gnm:Workbook xmlns:gnm="http://www.gnumeric.org/v10.dtd">'
                '<gnm:SheetNameIndex><gnm:SheetName>Due</gnm:SheetName></gnm:SheetNameIndex>'
                '<gnm:Sheets><gnm:Sheet><gnm:Name>Due</gnm:Name>'
                '<gnm:MaxCol>1</gnm:MaxCol><gnm:MaxRow>%d</gnm:MaxRow><gnm:Cells>%s</gnm:Cells>'
                '</gnm:Sheet></gnm:Sheets></gnm:Workbook>\n' % (len(cases), "".join(cells)))


def check_due_dates(probe, work):
    env = peer_calc.private_env(work)
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    rows = [line.split("\t") for line in run(probe, ["duedates"], env).splitlines()]
    cases = [(datetime.date.fromisoformat(r[1]), int(r[2])) for r in rows]
    book = os.path.join(work, "due.gnumeric")
    gnumeric_book(book, cases)
    sheets = peer_calc.gnumeric_values(book, work, env)
    failures = []
    if len(rows) != 48:
        failures.append("%d due dates from the probe, 48 asked" % len(rows))
    for i, row in enumerate(rows):
        theirs = peer_calc.peer_text(sheets, 0, i, 0)
        if row[3] != theirs:
            failures.append("%s + %s months: AddMonths %s, Gnumeric %s" % (row[1], row[2], row[3], theirs))
        due = datetime.date.fromisoformat(row[3])
        text = "%s %02d, %d" % (MONTHS[due.month - 1], due.day, due.year)
        if row[4] != text:
            failures.append("%s + %s months: the letter writes %r, not %r" % (row[1], row[2], row[4], text))
    return failures


def round_trip(path, work):
    utf8 = os.path.join(work, os.path.basename(path) + ".utf8")
    back = os.path.join(work, os.path.basename(path) + ".back")
    with open(utf8, "wb") as out:
        subprocess.run(["iconv", "-f", "WINDOWS-1252", "-t", "UTF-8", path], stdout=out, check=True)
    with open(back, "wb") as out:
        subprocess.run(["iconv", "-f", "UTF-8", "-t", "WINDOWS-1252", utf8], stdout=out, check=True)
    if subprocess.run(["cmp", "-s", path, back]).returncode != 0:
        return ["%s does not round-trip through iconv" % path]
    with open(path, "rb") as f:
        data = f.read()
    if re.search(rb"(?<!\r)\n", data):
        return ["%s has a line end without CR" % path]
    return []


def main():
    probe, templates, built_in = sys.argv[1:4]
    work = os.path.join(os.environ.get("TMPDIR", "/tmp"), "letter_peer")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    failures = []
    failures += check_letter(probe, templates, built_in, os.path.join(work, "letter"))
    failures += check_due_dates(probe, os.path.join(work, "due"))
    failures += round_trip(built_in, work)
    saved = os.path.join(work, "saved.tpl")
    env = peer_calc.private_env(os.path.join(work, "saved"))
    run(probe, ["save", saved], env, "Dear {Client Sign First Name},\nCaf\xe9 \u201cquoted\u201d\n")
    failures += round_trip(saved, work)
    shutil.rmtree(work, ignore_errors=True)
    for failure in failures:
        print(failure)
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
