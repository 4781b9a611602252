#!/usr/bin/python3
"""The return document's lookups against python3-xlrd.

The probe makes a return from the return fixture, types each case's values
through the worksheet pane and saves the workbook as Excel 97. xlrd reads
it: the business number from Ref (B3) and from the T2 (T2_1 G18) must be
the cell's text with every blank removed; the tax year's start and end
must be xldate_as_tuple of T2_1 O22 and U22; and the workbook's sheets
must be "Ref" and then every page of every form of the fixture's forms.tsv
in order, named by the sheet rule (code, "_" and the page for a form of
several pages).

usage: return_peer.py PROBE FIXTURE_TPL FORMS_TSV WORK_FOLDER
"""
import csv
import os
import shutil
import subprocess
import sys

import xlrd

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "oracle", "calc"))
import peer_calc  # noqa: E402

# (Ref B3, T2 G18, start typed, end typed)
CASES = [
    ("12345 6789 RC0001", "98765 4321 RC 0002", "2025/1/1", "2025/12/31"),
    (" 100000001RC0001 ", "100000001 RC0001", "2024/7/1", "2025/6/30"),
    ("", "55555 5555 RC 9999", "2023/2/28", "2024/2/29"),
]


def install(work, templates):
    folder = os.path.join(work, "install")
    os.makedirs(os.path.join(folder, "T2Data"))
    shutil.copytree(templates, os.path.join(folder, "T2Data", "tpl"))
    with open(os.path.join(folder, "registry-machine.txt"), "w", encoding="utf-8") as f:
        f.write('key "Software\\\\brimwell\\\\Harbinlow T2 2025.2"\n')
        f.write('value "INSTALLDIR" sz "%s"\n' % folder)
    return folder


def sheet_names(forms_tsv):
    names = ["Ref"]
    with open(forms_tsv, encoding="utf-8") as f:
        for row in csv.DictReader(f, delimiter="\t"):
            pages = int(row["pages"])
            if pages == 1:
                names.append(row["code"])
            else:
                names.extend("%s_%d" % (row["code"], page) for page in range(1, pages + 1))
    return names


def main():
    probe, templates, forms_tsv, work = sys.argv[1], sys.argv[2], sys.argv[3], os.path.abspath(sys.argv[4])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    env = peer_calc.private_env(work)
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    env["HARBINLOW_INSTALL_DIR"] = install(work, templates)
    requests = []
    for i, (ref, t2, start, end) in enumerate(CASES):
        for sheet, row, col, text in (("Ref", 3, 2, ref), ("T2_1", 18, 7, t2),
                                      ("T2_1", 22, 15, start), ("T2_1", 22, 21, end)):
            requests.append("type\t%s\t%d\t%d\t%s\n" % (sheet, row, col, text))
        requests.append("save\t%s\n" % os.path.join(work, "return%d.xls" % i))
    out = subprocess.run([probe], input="".join(requests), capture_output=True, text=True,
                         encoding="cp1252", env=env, check=False).stdout
    lines = out.splitlines()
    failures = []
    answers = [lines[i:i + 3] for i in range(0, len(lines), 3)]
    if len(answers) != len(CASES) or any(len(a) != 3 for a in answers):
        print("the probe answered %r" % out[:2000])
        return 1
    expected_sheets = sheet_names(forms_tsv)
    for i, answer in enumerate(answers):
        bn, year, sheets = (a.split("\t") for a in answer)
        book = xlrd.open_workbook(os.path.join(work, "return%d.xls" % i))
        ref = book.sheet_by_name("Ref")
        jacket = book.sheet_by_name("T2_1")
        want_ref = str(ref.cell_value(2, 1)).replace(" ", "")
        want_t2 = str(jacket.cell_value(17, 6)).replace(" ", "")
        if bn[1:] != [want_ref, want_t2]:
            failures.append("case %d: business numbers %r, xlrd reads %r" % (i, bn[1:], [want_ref, want_t2]))
        want_year = []
        for col in (14, 20):
            cell = jacket.cell(21, col)
            if cell.ctype not in (xlrd.XL_CELL_NUMBER, xlrd.XL_CELL_DATE):
                failures.append("case %d: T2_1 row 22 column %d is no date: %r" % (i, col + 1, cell.value))
                continue
            y, m, d = xlrd.xldate_as_tuple(cell.value, book.datemode)[:3]
            want_year.append("%04d-%02d-%02d" % (y, m, d))
        if year[1:] != want_year:
            failures.append("case %d: tax year %r, xlrd reads %r" % (i, year[1:], want_year))
        if sheets[1:] != book.sheet_names():
            failures.append("case %d: the view lists %r, xlrd %r" % (i, sheets[1:], book.sheet_names()))
        if book.sheet_names() != expected_sheets:
            failures.append("case %d: sheets %r, forms.tsv gives %r" % (i, book.sheet_names(), expected_sheets))
    for failure in failures:
        print(failure)
    print("%d returns compared with xlrd, %d failures" % (len(CASES), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
