#!/usr/bin/python3
"""The new-return dialog's proposed year ends and supported bounds against
Python's datetime.

For every start from 2022-12-25 to 2026-06-05 the end is start + 366 - 1
days when a 29 February lies in the year that begins on the start, else
start + 365 - 1; the bounds are the days from 1899-12-30 to 2023-01-01 and
2026-05-31.

usage: new_return_periods_peer.py SHELL_PEER_PROBE
"""
import datetime
import subprocess
import sys

FIRST = datetime.date(2022, 12, 25)
LAST = datetime.date(2026, 6, 5)
DAY_ZERO = datetime.date(1899, 12, 30)


def holds_leap_day(start):
    # The year that begins on start ends the day before its anniversary.
    for year in (start.year, start.year + 1):
        try:
            leap = datetime.date(year, 2, 29)
        except ValueError:
            continue
        anniversary = (start.replace(year=start.year + 1) if not (start.month == 2 and start.day == 29)
                       else datetime.date(start.year + 1, 3, 1))
        if start <= leap < anniversary:
            return True
    return False


def main():
    out = subprocess.run([sys.argv[1], "proposed-ends", FIRST.strftime("%Y/%m/%d"),
                          LAST.strftime("%Y/%m/%d")], check=True, capture_output=True,
                         text=True).stdout.splitlines()
    failures = []
    bounds = out[0].split()
    expected = ["bounds", str((datetime.date(2023, 1, 1) - DAY_ZERO).days),
                str((datetime.date(2026, 5, 31) - DAY_ZERO).days)]
    if bounds != expected:
        failures.append("bounds %s, expected %s" % (bounds, expected))
    rows = [line.split() for line in out[1:]]
    day, count = FIRST, 0
    for start, end in rows:
        days = 366 if holds_leap_day(day) else 365
        want = day + datetime.timedelta(days=days - 1)
        if start != day.strftime("%Y/%m/%d") or end != want.strftime("%Y/%m/%d"):
            failures.append("%s gives %s, expected %s" % (start, end, want.strftime("%Y/%m/%d")))
        day += datetime.timedelta(days=1)
        count += 1
    if day != LAST + datetime.timedelta(days=1):
        failures.append("the probe stopped at %s" % day)
    for failure in failures[:20]:
        print(failure)
    print("%d starts, %d disagreements" % (count, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
