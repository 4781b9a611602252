#!/usr/bin/python3
"""The tax-year roll of the carry-forward against Python's datetime.

For every month end of 2022 to 2026, the 28th and 29th of February of
2023 to 2025 (where the day exists) and 31 December 2024, this script
rolls the year with datetime.date and timedelta by the two February
rules: a new start on 29 February moves to 1 March; the old end's day
kept a year on, 29 February becoming 28 February, and an end whose next
day is 29 February moving onto it. The probe's INFO J26, T2 R22 and X22
(date serials) and its message must equal the script's, and the
"will NOT be supported" paragraph must appear exactly when the new end
passes 2026-05-31.

usage: carry_roll_peer.py PROBE
"""
import calendar
import datetime
import subprocess
import sys

EPOCH = datetime.date(1899, 12, 30)
FIRST = datetime.date(2023, 1, 1)
LAST = datetime.date(2026, 5, 31)


def serial(day):
    return (day - EPOCH).days


def old_ends():
    ends = []
    for year in range(2022, 2027):
        for month in range(1, 13):
            ends.append(datetime.date(year, month, calendar.monthrange(year, month)[1]))
    for year in (2023, 2024, 2025):
        for day in (28, 29):
            if day <= calendar.monthrange(year, 2)[1]:
                ends.append(datetime.date(year, 2, day))
    ends.append(datetime.date(2024, 12, 31))
    return ends


def roll(end):
    start = end + datetime.timedelta(days=1)
    if (start.month, start.day) == (2, 29):
        start += datetime.timedelta(days=1)
    day = 28 if (end.month, end.day) == (2, 29) else end.day
    new_end = datetime.date(end.year + 1, end.month, day)
    after = new_end + datetime.timedelta(days=1)
    if (after.month, after.day) == (2, 29):
        new_end = after
    text = ("The new tax year-end is carried forward from %s to %s. You also can modify it at "
            "line 061 on T2 later." % (start.strftime("%Y/%m/%d"), new_end.strftime("%Y/%m/%d")))
    if new_end < FIRST or new_end > LAST:
        text += "\n\n%s will NOT be supported in version 2025.2" % new_end.strftime("%Y/%m/%d")
    return start, new_end, text


def main():
    probe = sys.argv[1]
    ends = old_ends()
    out = subprocess.run([probe] + [str(serial(e)) for e in ends], check=True,
                         capture_output=True, text=True).stdout.splitlines()
    if len(out) != len(ends):
        print("the probe answered %d lines for %d year ends" % (len(out), len(ends)))
        return 1
    failures = 0
    for end, line in zip(ends, out):
        old, j26, r22, x22, message = line.split("\t", 4)
        message = message.replace("\\n", "\n")
        start, new_end, text = roll(end)
        got = (int(old), int(j26), int(r22), int(x22), message)
        want = (serial(end), serial(end), serial(start), serial(new_end), text)
        if got != want:
            print("%s: the program gives %r, datetime %r" % (end, got, want))
            failures += 1
        warned = "will NOT be supported" in message
        if warned != (new_end > LAST):
            print("%s: the warning is %s for a new end of %s" % (end, warned, new_end))
            failures += 1
    print("%d year ends rolled, %d differences" % (len(ends), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
