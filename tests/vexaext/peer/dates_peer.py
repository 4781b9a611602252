#!/usr/bin/python3
"""The calendar of Python's standard library, for the date-time edit's
checks. Serials count days from 30 December 1899.

  dates_peer.py month-ends       -> "year month serial" of each month's last
                                    day, 1900 to 2050
  dates_peer.py dates SEED COUNT -> "serial text" of COUNT dates drawn from
                                    1900 to 2050, text by strftime('%Y/%m/%d')
"""
import calendar
import datetime
import random
import sys

EPOCH = datetime.date(1899, 12, 30)


def serial(day):
    return (day - EPOCH).days


def month_ends():
    for year in range(1900, 2051):
        for month in range(1, 13):
            last = datetime.date(year, month, calendar.monthrange(year, month)[1])
            print(year, month, serial(last))


def dates(seed, count):
    draw = random.Random(seed)
    first, last = serial(datetime.date(1900, 1, 1)), serial(datetime.date(2050, 12, 31))
    for _ in range(count):
        day = EPOCH + datetime.timedelta(days=draw.randint(first, last))
        print(serial(day), day.strftime('%Y/%m/%d'))


if __name__ == '__main__':
    if sys.argv[1] == 'month-ends':
        month_ends()
    else:
        dates(int(sys.argv[2]), int(sys.argv[3]))
