#!/usr/bin/python3
"""The day an information return is marked amended against Python's calendar.

The check-box prompts' tests tick the amended boxes at midday of the fixed
clock's day and expect that day's serial in "Ref" (the worksheet counts days
from 1899-12-30, day 0). The fixed clock is the shell tests' (microseconds
since 1970 in shell_test_support.h); the serial the tests expect is their
kFixedClockDay.

usage: amended_day_peer.py SHELL_TEST_SUPPORT_H CHECK_BOX_PROMPTS_TEST_CPP
"""
import re
import sys
from datetime import date, datetime, timedelta, timezone

EPOCH = date(1899, 12, 30)


def main():
    support = open(sys.argv[1], encoding="utf-8").read()
    tests = open(sys.argv[2], encoding="utf-8").read()
    micros = re.search(r"FixedClock clock\{(\d+)LL \* 1000000\}", support)
    expected = re.search(r"kFixedClockDay = (\d+);", tests)
    if not micros or not expected:
        print("FAIL: the fixed clock or the tests' day was not found")
        return 1
    midday = datetime.fromtimestamp(int(micros.group(1)), timezone.utc) + timedelta(hours=12)
    serial = (midday.date() - EPOCH).days
    print("fixed clock's day %s is serial %d; the tests expect %s" %
          (midday.date(), serial, expected.group(1)))
    if serial != int(expected.group(1)):
        print("FAIL: the tests' day is not the calendar's")
        return 1
    if ('"%d.00"' % serial) not in tests:
        print("FAIL: the recorded entry of the day is not %d.00 in the tests" % serial)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
