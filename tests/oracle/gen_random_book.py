#!/usr/bin/python3
"""Random books for the differential recalculation check.

Usage: gen_random_book.py --seed S [--cells 300] [--steps 20]
                          [--features names,3d] --out FOLDER

Writes FOLDER/step_K.xml (K = 0..steps; 0 is the book as built) as
Gnumeric XML, and FOLDER/book.json: the sheets, the names, the cells of
step 0 and the edits of every later step, each cell as
[sheet, row, col, "num" or "formula", value or formula text].

Three sheets of five columns. Rows 0 and 1 hold numbers; a formula refers
only to rows above its own, so no book has a cycle. The formulas use
arithmetic, IF, CHOOSE, SUM over areas, volatile functions with fixed
results (INDEX, OFFSET, INDIRECT, ROWS) and, as --features names,3d
allows, absolute and relative names and references to other sheets and
over several sheets."""
import argparse
import json
import os
import random
from xml.sax.saxutils import escape

SHEETS = ["Sheet1", "Sheet2", "Sheet3"]
COLS = 5
# Name -> (scope 0 the book, its reference, the cell it is relative to).
NAMES = [("Base", "Sheet1!$A$1", "A1"), ("Block", "Sheet2!$A$1:$B$2", "A1"),
         ("Above", "Sheet1!A1", "A2")]


def col_name(col):
    return "ABCDE"[col]


class Generator:
    def __init__(self, rng, rows, features):
        self.rng = rng
        self.rows = rows
        self.names = "names" in features
        self.three_d = "3d" in features

    def number(self):
        r = self.rng.random()
        if r < 0.6:
            return str(self.rng.randint(-40, 40))
        return repr(round(self.rng.uniform(-100, 100), 3))

    def ref(self, sheet, row):
        """A cell above row, on this sheet or (3-D) another."""
        target = self.rng.randrange(row)
        text = "%s%d" % (col_name(self.rng.randrange(COLS)), target + 1)
        if self.three_d and self.rng.random() < 0.25:
            other = self.rng.choice([s for s in SHEETS if s != SHEETS[sheet]])
            return "%s!%s" % (other, text)
        return text

    def area(self, row):
        """An area above row and its number of cells."""
        top = self.rng.randrange(row)
        bottom = self.rng.randrange(top, row)
        left = self.rng.randrange(COLS)
        right = self.rng.randrange(left, COLS)
        cells = (bottom - top + 1) * (right - left + 1)
        return "%s%d:%s%d" % (col_name(left), top + 1, col_name(right), bottom + 1), cells

    def operand(self, sheet, row, depth):
        r = self.rng.random()
        if r < 0.45 or depth > 1:
            return self.ref(sheet, row)
        if r < 0.6:
            return self.number()
        return "(%s)" % self.expression(sheet, row, depth + 1)

    def expression(self, sheet, row, depth=0):
        # Products and sums over areas only scale by small factors, so that
        # values stay far from where doubles lose their integer digits.
        parts = [self.operand(sheet, row, depth)]
        for _ in range(self.rng.randint(0, 2)):
            op = self.rng.choice("+-*")
            if op == "*":
                parts.append("*" + self.rng.choice(["2", "0.5", "-1", "1.5"]))
            else:
                parts.append(op + self.operand(sheet, row, depth))
        if self.rng.random() < 0.1:
            parts.append("/" + self.rng.choice(["2", "4", "8", "0.5"]))
        return "".join(parts)

    def formula(self, sheet, row):
        kinds = ["arith", "arith", "if", "choose", "sum", "volatile"]
        if self.three_d:
            kinds.append("sum3d")
        if self.names and row > 2:
            kinds.append("name")
        kind = self.rng.choice(kinds)
        e = lambda: self.expression(sheet, row)  # noqa: E731
        if kind == "arith":
            return e()
        if kind == "if":
            return "IF(%s>%s,%s,%s)" % (self.ref(sheet, row), self.number(), e(), e())
        if kind == "choose":
            return "CHOOSE(1+MOD(INT(ABS(%s)),3),%s,%s,%s)" % (self.ref(sheet, row), e(), e(), e())
        if kind == "sum":
            area, cells = self.area(row)
            return "SUM(%s)/%d+%s" % (area, cells, self.ref(sheet, row))
        if kind == "sum3d":
            first, last = sorted(self.rng.sample(range(len(SHEETS)), 2))
            area, cells = self.area(row)
            return "SUM(%s:%s!%s)/%d" % (SHEETS[first], SHEETS[last], area, cells * (last - first + 1))
        if kind == "name":
            choice = self.rng.randrange(3 if sheet == 0 else 2)
            return ["Base*2+%s" % e(), "SUM(Block)-%s" % e(), "Above+1"][choice]
        # Volatile calls with fixed results, over cells above.
        r = self.rng.randrange(4)
        if r == 0:
            return "INDEX(A1:E%d,%d,%d)+1" % (row, self.rng.randint(1, row), self.rng.randint(1, COLS))
        if r == 1:
            return "OFFSET(A1,%d,%d)*2" % (self.rng.randrange(row), self.rng.randrange(COLS))
        if r == 2:
            return 'INDIRECT("%s%d")-3' % (col_name(self.rng.randrange(COLS)), self.rng.randrange(row) + 1)
        return "ROWS(A1:A%d)+%s" % (row, self.ref(sheet, row))

    def cell(self, sheet, row, col):
        if row < 2 or self.rng.random() < 0.3:
            return [sheet, row, col, "num", self.number()]
        return [sheet, row, col, "formula", self.formula(sheet, row)]


def gnumeric_xml(cells, names):
    def name_entries():
        return "".join("<gnm:Name><gnm:name>%s</gnm:name><gnm:value>%s</gnm:value>"
                       "<gnm:position>%s</gnm:position></gnm:Name>" % n for n in names)

    sheets = []
    for index, sheet in enumerate(SHEETS):
        body = []
        for (s, row, col), (kind, value) in sorted(cells.items()):
            if s != index:
                continue
            if kind == "num":
                body.append('<gnm:Cell Row="%d" Col="%d" ValueType="40">%s</gnm:Cell>' % (row, col, value))
            else:
                body.append('<gnm:Cell Row="%d" Col="%d">=%s</gnm:Cell>' % (row, col, escape(value)))
        sheets.append("<gnm:Sheet><gnm:Name>%s</gnm:Name><gnm:Cells>%s</gnm:Cells></gnm:Sheet>"
                      % (sheet, "".join(body)))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<gnm:Workbook xmlns:gnm="http://www.gnumeric.org/v10.dtd"><gnm:SheetNameIndex>%s'
            "</gnm:SheetNameIndex><gnm:Names>%s</gnm:Names><gnm:Sheets>%s</gnm:Sheets></gnm:Workbook>\n"
            % ("".join("<gnm:SheetName>%s</gnm:SheetName>" % s for s in SHEETS), name_entries(),
               "".join(sheets)))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seed", type=int, required=True)
    parser.add_argument("--cells", type=int, default=300)
    parser.add_argument("--steps", type=int, default=20)
    parser.add_argument("--features", default="names,3d")
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    features = set(f for f in args.features.split(",") if f)
    rng = random.Random(args.seed)
    rows = max(4, args.cells // (len(SHEETS) * COLS))
    gen = Generator(rng, rows, features)
    names = NAMES if gen.names else []
    initial = [gen.cell(s, r, c) for s in range(len(SHEETS)) for r in range(rows) for c in range(COLS)]
    cells = {(s, r, c): (k, v) for s, r, c, k, v in initial}
    steps = []
    os.makedirs(args.out, exist_ok=True)
    with open(os.path.join(args.out, "step_0.xml"), "w", encoding="utf-8") as out:
        out.write(gnumeric_xml(cells, names))
    for step in range(1, args.steps + 1):
        edits = []
        for _ in range(rng.randint(1, 6)):
            s, r, c = rng.randrange(len(SHEETS)), rng.randrange(rows), rng.randrange(COLS)
            edit = gen.cell(s, r, c)
            cells[(s, r, c)] = (edit[3], edit[4])
            edits.append(edit)
        steps.append(edits)
        with open(os.path.join(args.out, "step_%d.xml" % step), "w", encoding="utf-8") as out:
            out.write(gnumeric_xml(cells, names))
    with open(os.path.join(args.out, "book.json"), "w", encoding="utf-8") as out:
        json.dump({"sheets": SHEETS, "names": names, "rows": rows, "cols": COLS, "cells": initial,
                   "steps": steps}, out, indent=0)


if __name__ == "__main__":
    main()
