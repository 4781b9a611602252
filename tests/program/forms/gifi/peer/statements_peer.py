#!/usr/bin/python3
"""The GIFI reports rebuilt from the saved book, against python3-xlrd,
Gnumeric and LibreOffice.

The probe fills a fixture return (S100 with repeated codes, cents and a
formula total; two S125 copies; S140 with a 9999 line), rebuilds BALANCE
and INCOME and saves the book as Excel 97. This script reads the input
pages with xlrd and builds the expected lines by its own grouping: each
amount cut to a whole number with math.trunc, codes compared without case,
lines in first-met order; a formula cell (a FORMULA record of the file) is
no line. It compares them with the descriptions and amounts of BALANCE and
INCOME read from the same file, and with their hidden rows. Then, with a
canary planted in the book, Gnumeric and LibreOffice recalculate the
reports' total formulas to the values the engine saved.

usage: statements_peer.py PROBE TEMPLATES WORK_FOLDER
"""
import math
import os
import shutil
import subprocess
import sys

import xlrd

HERE = os.path.dirname(os.path.abspath(__file__))
ORACLE = os.path.join(HERE, "..", "..", "..", "..", "oracle")
sys.path.insert(0, os.path.join(ORACLE, "calc"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "peer"))
import peer_calc  # noqa: E402  (puts tests/oracle on the path)
import biff_dump  # noqa: E402
from lines_peer import origin  # noqa: E402
from sheet_map_peer import install  # noqa: E402

# 0-based columns.
B, C, D, E, H, J, K, L, M, O = 1, 2, 3, 4, 7, 9, 10, 11, 12, 14


def formula_cells(path, names):
    """{(sheet name, row, col)} of every FORMULA record."""
    cells = set()
    sheet = -1
    for kind, body in biff_dump.records(path):
        if kind == biff_dump.BOF and len(body) >= 4 and body[2:4] == b"\x10\x00":
            sheet += 1
        elif kind == biff_dump.FORMULA:
            row = int.from_bytes(body[0:2], "little")
            col = int.from_bytes(body[2:4], "little")
            cells.add((names[sheet], row, col))
    return cells


class Reader:
    def __init__(self, book, formulas):
        self.book, self.formulas = book, formulas

    def value(self, sheet, row, col):
        s = self.book.sheet_by_name(sheet)
        if row >= s.nrows or col >= s.ncols:
            return ""
        return s.cell_value(row, col)

    def number(self, sheet, row, col):
        v = self.value(sheet, row, col)
        return float(v) if isinstance(v, float) else 0.0

    def text(self, sheet, row, col):
        v = self.value(sheet, row, col)
        if isinstance(v, float):
            return ("%d" % v) if v == int(v) else repr(v)
        return v

    def rows(self, sheet, first, last, desc, code):
        """(code, description, current, prior, current is a formula) per row
        (1-based rows first to last)."""
        for row in range(first - 1, last):
            yield (self.text(sheet, row, code), self.text(sheet, row, desc),
                   self.number(sheet, row, code + 1), self.number(sheet, row, code + 2),
                   (sheet, row, code + 1) in self.formulas)


def add_up(lines, code, desc, current, prior):
    for line in lines:
        if line[0].lower() == code.lower():
            line[2] += current
            line[3] += prior
            return
    lines.append([code, desc, current, prior])


def taken(current, prior, formula):
    return not formula and (math.trunc(current) != 0 or math.trunc(prior) != 0)


def balance_lines(r):
    a, b, c = [], [], []
    for page in ("S100_1", "S100_3"):
        for code, desc, cur, pri, f in r.rows(page, 14, 89, B, C):
            if taken(cur, pri, f):
                add_up(a, code, desc, math.trunc(cur), math.trunc(pri))
    for page in ("S100_1", "S100_3"):
        for code, desc, cur, pri, f in r.rows(page, 14, 89, J, K):
            if taken(cur, pri, f):
                add_up(b, code, desc, math.trunc(cur), math.trunc(pri))
    left = list(r.rows("S100_2", 14, 89, B, C))
    right = list(r.rows("S100_2", 14, 89, J, K))
    for pair in zip(left, right):
        for code, desc, cur, pri, f in pair:
            if taken(cur, pri, f):
                add_up(c, code, desc, math.trunc(cur), math.trunc(pri))
    net, net_prior = r.number("S100_2", 14, L), r.number("S100_2", 14, M)
    if net != 0 or net_prior != 0:
        c.append(["3680", "Net income/loss", math.trunc(net), math.trunc(net_prior)])
    return a, b, c


def income_lines(r, copies):
    a, b, c = [], [], []
    for copy in copies:
        for page, desc, code in (("_1", B, C), ("_2", H, K)):
            for cd, ds, cur, pri, f in r.rows(copy + page, 24, 89, desc, code):
                if taken(cur, pri, f):
                    add_up(a, cd, ds, math.trunc(cur), math.trunc(pri))
        page1 = False
        for page, last, desc, code in (("_1", 90, H, K), ("_2", 89, B, C), ("_3", 89, B, C)):
            if page == "_2" and page1:
                b.append(["-1", "-1", 0, 0])
            for cd, ds, cur, pri, f in r.rows(copy + page, 24, last, desc, code):
                if f and cd != "8519":
                    continue
                if math.trunc(cur) == 0 and math.trunc(pri) == 0:
                    continue
                add_up(b, cd, ds, math.trunc(cur), math.trunc(pri))
                page1 = page1 or page == "_1"
        for cd, ds, cur, pri, f in r.rows(copy + "_3", 24, 89, J, K):
            other(c, cd, ds, cur, pri, f)
    if "S140" in r.book.sheet_names():
        for cd, ds, cur, pri, f in r.rows("S140", 18, 55, J, K):
            other(c, cd, ds, cur, pri, f)
    return a, b, c


def other(c, code, desc, cur, pri, formula):
    code = code.strip().replace("*", "").strip()
    net = code == "9999"
    if formula and not net:
        return
    if not net and math.trunc(cur) == 0 and math.trunc(pri) == 0:
        return
    c.append([code, desc, math.trunc(cur), math.trunc(pri)])


def hidden(book, sheet, row):
    info = book.sheet_by_name(sheet).rowinfo_map.get(row)
    return bool(info and info.hidden)


def check_band(r, sheet, lines, first, last, desc_col, failures, what):
    """Lines on rows first.. (1-based; no band here reaches its last row),
    shown; the rest of the band hidden."""
    for i, line in enumerate(lines):
        row = first - 1 + i
        got = (r.text(sheet, row, desc_col), r.number(sheet, row, K), r.number(sheet, row, O))
        if got != (line[1], line[2], line[3]):
            failures.append("%s row %d: got %r, expected %r" % (what, row + 1, got, line[1:]))
        if hidden(r.book, sheet, row):
            failures.append("%s row %d is hidden" % (what, row + 1))
    for row in range(first - 1 + len(lines), last):
        if not hidden(r.book, sheet, row):
            failures.append("%s row %d is shown" % (what, row + 1))


def main():
    probe, templates, work = sys.argv[1], sys.argv[2], os.path.abspath(sys.argv[3])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    env = dict(peer_calc.private_env(work),
               ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0",
               HARBINLOW_INSTALL_DIR=install(work, templates))
    saved = os.path.join(work, "statements.xls")
    subprocess.run([probe, "statements", saved], check=True, env=env, capture_output=True)
    book = xlrd.open_workbook(saved, formatting_info=True)
    names = book.sheet_names()
    r = Reader(book, formula_cells(saved, names))
    failures = []

    a, b, c = balance_lines(r)
    if not a or not b or not c:
        failures.append("the fixture gave an empty balance list")
    check_band(r, "BALANCE", a, 9, 100, C, failures, "BALANCE band 1")
    check_band(r, "BALANCE", b, 103, 154, C, failures, "BALANCE band 2")
    check_band(r, "BALANCE", c, 157, 191, C, failures, "BALANCE band 3")

    copies = sorted({n.rsplit("_", 1)[0] for n in names if n.startswith("S125")},
                    key=lambda n: (len(n), n))
    a, b, c = income_lines(r, copies)
    check_band(r, "INCOME", a, 9, 100, C, failures, "INCOME band 1")
    # Band 2: separators are "Operating Expenses" headings in B, the gross
    # profit's description in B, other descriptions in C.
    # A separator that is the last line leaves its row alone (hidden).
    if b and b[-1][0] == "-1":
        b = b[:-1]
    for i, line in enumerate(b):
        row = 102 + i
        if line[0] == "-1":
            got = r.text("INCOME", row, B)
            if got != "Operating Expenses":
                failures.append("INCOME row %d: separator %r" % (row + 1, got))
            continue
        col = B if line[1] == "Gross profit/loss" else C
        got = (r.text("INCOME", row, col), r.number("INCOME", row, K), r.number("INCOME", row, O))
        if got != (line[1], line[2], line[3]):
            failures.append("INCOME row %d: got %r, expected %r" % (row + 1, got, line[1:]))
    if any(line[0] == "-1" for line in b) and r.text("INCOME", 101, B) != "Expenses (Cost of Sales)":
        failures.append("INCOME B102 lacks the cost-of-sales heading")
    for row in range(102 + len(b), 191):
        if not hidden(book, "INCOME", row):
            failures.append("INCOME row %d is shown" % (row + 1))
    others = [line for line in c if line[0] != "9999"]
    nets = [line for line in c if line[0] == "9999"]
    for i, line in enumerate(others):
        got = (r.text("INCOME", 192 + i, B), r.number("INCOME", 192 + i, K))
        if got != (line[1], line[2]):
            failures.append("INCOME row %d: got %r, expected %r" % (193 + i, got, line[1:3]))
    if not nets or (r.number("INCOME", 205, K), r.number("INCOME", 205, O)) != tuple(nets[-1][2:]):
        failures.append("INCOME row 206 does not hold the last 9999 line %r" % nets[-1:])

    # The totals the engine saved, recalculated by the peers.
    totals = [("BALANCE", row, col) for row in (100, 154, 191) for col in (K, O)] + \
             [("INCOME", row, col) for row in (100, 191, 206) for col in (K, O)]
    canary = os.path.join(work, "canary.xls")
    planted = subprocess.run(["/usr/bin/python3", os.path.join(ORACLE, "plant_canary.py"), saved,
                              canary], check=True, capture_output=True, text=True).stdout.split("\t")
    canary_row, canary_col, right = int(planted[0]), int(planted[1]), planted[2]
    gnumeric = peer_calc.gnumeric_values(canary, work, env)
    padded = []
    for position, rows in enumerate(gnumeric):
        top, left = origin(book.sheet_by_index(position))
        padded.append([[]] * top + [[""] * left + row for row in rows])
    peers = {"gnumeric": padded, "libreoffice": peer_calc.libreoffice_values(canary, names, work, env)}
    for who, sheets in peers.items():
        text = peer_calc.peer_text(sheets, names.index("Ref"), canary_row, canary_col)
        if not peer_calc.same(["num", right], text, who):
            failures.append("%s shows %s for the planted cell, not %s" % (who, text, right))
            continue
        for sheet, row, col in totals:
            ours = r.number(sheet, row, col)
            theirs = peer_calc.peer_text(sheets, names.index(sheet), row, col).replace(",", "")
            if not peer_calc.same(["num", repr(ours)], theirs, who):
                failures.append("%s: %s row %d col %d is %r, the engine saved %r"
                                % (who, sheet, row + 1, col + 1, theirs, ours))

    for failure in failures:
        print("FAIL", failure)
    if failures:
        sys.exit(1)
    print("ok: BALANCE and INCOME match their own grouping; %d totals recalculated by both peers"
          % len(totals))


if __name__ == "__main__":
    main()
