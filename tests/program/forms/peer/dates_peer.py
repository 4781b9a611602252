#!/usr/bin/python3
"""The tax year's days, adding months and skipping the leap day against
Python's datetime and calendar.

GetDaysInTaxYear for every start from 2023-01-01 to 2026-05-31: 366 when
the year from the start (up to the same date a year on) holds a 29
February. AddMonths for every day of 2023 to 2026 and 0 to 23 months: a
month end stays a month end, another day keeps its number or becomes the
target month's last day. SkipLeapDay: onto 29 February from the day before.

usage: dates_peer.py PROBE
"""
import calendar
import datetime
import os
import subprocess
import sys


def year_on(start):
    """The same date a year on (1 March for 29 February)."""
    try:
        return start.replace(year=start.year + 1)
    except ValueError:
        return datetime.date(start.year + 1, 3, 1)


def days_in_tax_year(start):
    end = year_on(start)
    for year in (start.year, start.year + 1):
        if calendar.isleap(year) and start <= datetime.date(year, 2, 29) < end:
            return 366
    return 365


def add_months(day, months):
    last = calendar.monthrange(day.year, day.month)[1]
    index = day.year * 12 + day.month - 1 + months
    year, month = divmod(index, 12)
    month += 1
    target_last = calendar.monthrange(year, month)[1]
    if day.day == last:
        return datetime.date(year, month, target_last)
    return datetime.date(year, month, min(day.day, target_last))


def skip_leap_day(day):
    nxt = day + datetime.timedelta(days=1)
    return nxt if (nxt.month, nxt.day) == (2, 29) else day


def main():
    env = dict(os.environ, ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0")
    out = subprocess.run([sys.argv[1], "dates"], check=True, capture_output=True, text=True, env=env).stdout
    failures, counts = [], {"days": 0, "add": 0, "skip": 0}
    parse = datetime.date.fromisoformat
    for line in out.splitlines():
        f = line.split("\t")
        counts[f[0]] += 1
        if f[0] == "days":
            expected = days_in_tax_year(parse(f[1]))
            if int(f[2]) != expected:
                failures.append("GetDaysInTaxYear(%s) is %s, not %d" % (f[1], f[2], expected))
        elif f[0] == "add":
            expected = add_months(parse(f[1]), int(f[2])).isoformat()
            if f[3] != expected:
                failures.append("AddMonths(%s, %s) is %s, not %s" % (f[1], f[2], f[3], expected))
        elif f[0] == "skip":
            expected = skip_leap_day(parse(f[1])).isoformat()
            if f[2] != expected:
                failures.append("SkipLeapDay(%s) is %s, not %s" % (f[1], f[2], expected))
    wanted = {"days": (datetime.date(2026, 5, 31) - datetime.date(2023, 1, 1)).days + 1,
              "add": 1461 * 24, "skip": 1461}
    if counts != wanted:
        failures.append("the probe answered %r cases, not %r" % (counts, wanted))
    for failure in failures[:40]:
        print(failure)
    print("%d dates compared with Python, %d failures" % (sum(counts.values()), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
