#!/usr/bin/python3
"""The function catalogue held against xlrd, an independent reader of the
files the engine writes: against xlrd's own function table
(xlrd.formula.func_defs: for each function number its name, argument
bounds, volatile flag, result class and argument classes), and against
xlrd's reading of the calls the engine compiles.

Usage: catalogue_peer.py CATALOGUE_PROBE FORMULA_PROBE DEVIATIONS

CATALOGUE_PROBE is engine_catalogue_probe (the rows), FORMULA_PROBE
engine_formula_probe (its "compile" command). For every row, these fields
are compared:
  name      xlrd's name for the row's number ("missing" when xlrd's table
            has no such number; the other fields are then not compared)
  min, max  the argument bounds
  classes   reference or value, argument by argument up to the maximum
            count; shown as letters, a last letter standing for the rest
  volatile  volatile when compiled, and xlrd's volatile flag
  result    may return a reference, and xlrd's reference result class
  read N    NAME(1,...,1) with N arguments (the minimum, and the maximum up
            to 30), compiled by the engine, decompiled by xlrd with its own
            table: the same call, or what xlrd made of it
DEVIATIONS lists the differences we keep, one a line:
NAME<TAB>field<TAB>ours<TAB>xlrd<TAB>why. Every difference must be listed
as it shows, and a listed difference that no longer shows fails too.
"""
import subprocess
import sys

import xlrd.formula

CATALOGUE_PROBE, FORMULA_PROBE, DEVIATIONS = sys.argv[1:4]
XLRD_VOLATILE = 0x08  # func_defs flags: 0x02 fixed count, 0x04 variable, 0x08 volatile


class StubBook:
    """What xlrd's decompiler asks of a book for calls of constants."""
    biff_version = 80
    logfile = sys.stderr


def catalogue():
    out = subprocess.run([CATALOGUE_PROBE], check=True, capture_output=True, text=True).stdout
    rows = []
    for line in out.splitlines():
        name, number, low, high, classes, *flags = line.split("\t")
        rows.append({"name": name, "number": int(number), "min": int(low), "max": int(high),
                     "classes": classes, "flags": set(flags)})
    return rows


def canonical_classes(letters, count):
    """The class of each of count arguments (the last letter repeating),
    with the repeated tail written once."""
    if count == 0:
        return ""
    full = "".join(letters[min(i, len(letters) - 1)] if letters else "V" for i in range(count))
    return full.rstrip(full[-1]) + full[-1]


def compiled(calls):
    """The engine's tokens (hex) for each call text; None where it refused."""
    script = "".join("compile\t%s\n" % text for text in calls)
    out = subprocess.run([FORMULA_PROBE], input=script, check=True, capture_output=True,
                         text=True).stdout.splitlines()
    assert len(out) == len(calls), out
    return [line.split("\t")[1] if line.startswith("ok\t") else None for line in out]


def read_back(hex_tokens):
    if hex_tokens is None:
        return "not compiled"
    tokens = bytes.fromhex(hex_tokens)
    try:
        return xlrd.formula.decompile_formula(StubBook(), tokens, len(tokens), xlrd.formula.FMLA_TYPE_CELL,
                                              0, 0)
    except (AssertionError, xlrd.formula.FormulaError) as failure:
        return "refused (%s)" % (str(failure) or type(failure).__name__)


def differences(rows):
    found = {}
    calls = []
    for row in rows:
        defs = xlrd.formula.func_defs.get(row["number"])
        if defs is None:
            found[(row["name"], "name")] = (row["name"], "missing")
            continue
        name, low, high, flags, _, result, classes = defs
        count = max(row["max"], high)
        theirs = {
            "name": name,
            "min": str(low),
            "max": str(high),
            "classes": canonical_classes(classes, min(count, 30)),
            "volatile": "yes" if flags & XLRD_VOLATILE else "no",
            "result": "reference" if result == "R" else "value",
        }
        ours = {
            "name": row["name"],
            "min": str(row["min"]),
            "max": str(row["max"]),
            "classes": canonical_classes(row["classes"], min(count, 30)),
            "volatile": "yes" if "volatile" in row["flags"] else "no",
            "result": "reference" if "ref" in row["flags"] else "value",
        }
        for field in ours:
            if ours[field] != theirs[field]:
                found[(row["name"], field)] = (ours[field], theirs[field])
        for n in sorted({row["min"], min(row["max"], 30)}):
            calls.append((row["name"], n))
    texts = ["%s(%s)" % (name, ",".join(["1"] * n)) for name, n in calls]
    for (name, n), tokens in zip(calls, compiled(texts)):
        expected = "%s(%s)" % (name, ",".join(["1.0"] * n))
        shown = read_back(tokens)
        if shown != expected:
            found[(name, "read %d" % n)] = (expected, shown)
    return found


def listed():
    kept = {}
    with open(DEVIATIONS, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) != 5 or not fields[4]:
                sys.exit("%s:%d: want NAME, field, ours, xlrd and why" % (DEVIATIONS, number))
            kept[(fields[0], fields[1])] = (fields[2], fields[3])
    return kept


def main():
    rows = catalogue()
    if len(rows) < 100:
        sys.exit("the catalogue probe gave %d rows" % len(rows))
    found = differences(rows)
    kept = listed()
    failures = []
    for key in sorted(set(found) | set(kept)):
        if key not in kept:
            failures.append("%s %s: ours %r, xlrd %r (not listed)" % (key + found[key]))
        elif key not in found:
            failures.append("%s %s: listed, but no longer differs" % key)
        elif found[key] != kept[key]:
            failures.append("%s %s: ours %r, xlrd %r, listed as %r, %r" % (key + found[key] + kept[key]))
    for failure in failures:
        print(failure)
    print("%d rows, %d listed differences, %d failures" % (len(rows), len(kept), len(failures)))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
