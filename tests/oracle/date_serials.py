#!/usr/bin/python3
"""Reads serials of the 1900 date system, one a line, and prints each as
year month day weekday (1 Sunday) with Python's own calendar, where serial n
is 30 December 1899 plus n days (right from serial 61 on)."""
import datetime
import sys

epoch = datetime.date(1899, 12, 30)
with open(sys.argv[1]) as serials:
    for line in serials:
        n = int(line)
        d = epoch + datetime.timedelta(days=n)
        print(d.year, d.month, d.day, d.isoweekday() % 7 + 1)
