#!/usr/bin/python3
"""Independent answers for the Sundry helper tests.

Usage: sundry_peer.py MODE < cases > answers

One case a line in, one answer a line out. A list travels as its count
followed by its items, all separated by the unit separator (0x1F). Text is
read and written as Latin-1 bytes, so every byte passes unchanged.
"""
import calendar
import csv
import datetime
import sys
from decimal import Decimal, ROUND_HALF_UP, getcontext

import openpyxl.utils
from stdnum import luhn
from stdnum.ca import bn as stdnum_bn

SEP = "\x1f"
PROGRAM_IDS = ("RC", "RZ", "RM", "RT", "RP", "RR")


def pack(items):
    return SEP.join([str(len(items))] + list(items))


def unpack(line):
    parts = line.split(SEP)
    count = int(parts[0])
    items = parts[1:]
    assert len(items) == count, line
    return items


def round_half_up(case):
    value, places = case.split()
    getcontext().prec = 100
    exact = Decimal(float.fromhex(value))
    return float(exact.quantize(Decimal(1).scaleb(-int(places)), ROUND_HALF_UP)).hex()


def date_valid(text):
    year, month, day = int(text[:4]), int(text[4:6]), int(text[6:])
    try:
        datetime.date(year, month, day)
    except ValueError:
        return "0"
    return "1" if 1900 <= year <= 2050 else "0"


def bn_rule(number):
    ok = (luhn.is_valid(number[:9]) and number[9:11].upper() in PROGRAM_IDS
          and number[11:].isdigit() and number[0] != "0" and number[-1] != "0")
    return "1" if ok else "0"


def split(case):
    delimiter, text = unpack(case)
    pieces = text.split(delimiter)
    if pieces and pieces[-1] == "":
        pieces.pop()
    return pack(pieces)


MODES = {
    "currency2": lambda case: format(float.fromhex(case), ",.2f"),
    "currency0": lambda case: format(float.fromhex(case), ",.0f"),
    "currency64": lambda case: format(int(case), ",d"),
    "column_letter": lambda case: openpyxl.utils.get_column_letter(int(case)),
    "column_index": lambda case: str(openpyxl.utils.column_index_from_string(case)),
    "round": round_half_up,
    "isleap": lambda case: "1" if calendar.isleap(int(case)) else "0",
    "date_valid": date_valid,
    "luhn": lambda case: "1" if luhn.is_valid(case) else "0",
    "bn_rule": bn_rule,
    "stdnum_bn": lambda case: "1" if stdnum_bn.is_valid(case) else "0",
    "csv": lambda case: pack(next(csv.reader([case]), [])),
    "sorted_asc": lambda case: pack(sorted(unpack(case), key=str.lower)),
    "sorted_desc": lambda case: pack(sorted(unpack(case), key=str.lower, reverse=True)),
    "split": split,
}


def main():
    answer = MODES[sys.argv[1]]
    lines = sys.stdin.buffer.read().decode("latin-1").split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    out = [answer(line) for line in lines]
    sys.stdout.buffer.write(("".join(a + "\n" for a in out)).encode("latin-1"))


if __name__ == "__main__":
    main()
