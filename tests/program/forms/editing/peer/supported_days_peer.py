#!/usr/bin/python3
"""The supported tax-year period against Python's calendar.

The worksheet counts days from 1899-12-30 (day 0). The program's first and
last supported days (kFirstSupportedDay, kLastSupportedDay in
NewReturnRules.h) must be 2023-01-01 and 2026-05-31, the dates its message
names; the day numbers the form-notes tests use at the boundaries
(2022-12-31 refused, 2026-06-01 refused) must be those days' serials.

usage: supported_days_peer.py NEW_RETURN_RULES_H FORM_NOTES_TEST_CPP
"""
import re
import sys
from datetime import date

EPOCH = date(1899, 12, 30)


def serial(day):
    return (day - EPOCH).days


def main():
    header = open(sys.argv[1], encoding="utf-8").read()
    tests = open(sys.argv[2], encoding="utf-8").read()
    first = int(re.search(r"kFirstSupportedDay = (\d+);", header).group(1))
    last = int(re.search(r"kLastSupportedDay = (\d+);", header).group(1))
    failures = []
    if first != serial(date(2023, 1, 1)):
        failures.append("first supported day %d is not 2023-01-01 (%d)" % (first, serial(date(2023, 1, 1))))
    if last != serial(date(2026, 5, 31)):
        failures.append("last supported day %d is not 2026-05-31 (%d)" % (last, serial(date(2026, 5, 31))))
    # The tests' boundary rows: {start, end, taken}.
    rows = re.findall(r"\{(\d+), (\d+), (true|false)\}", tests)
    if not rows:
        failures.append("no boundary rows found in the tests")
    for start, end, taken in rows:
        start, end = int(start), int(end)
        expected = serial(date(2023, 1, 1)) <= start <= serial(date(2026, 5, 31)) and \
            serial(date(2023, 1, 1)) <= end <= serial(date(2026, 5, 31))
        if expected != (taken == "true"):
            failures.append("row %d-%d: the calendar says %s" % (start, end, expected))
    for day, when in ((44926, date(2022, 12, 31)), (46174, date(2026, 6, 1))):
        if serial(when) != day or str(day) not in tests:
            failures.append("boundary %s is not day %d in the tests" % (when, day))
    for f in failures:
        print("FAIL:", f)
    print("%d boundary rows checked" % len(rows))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
