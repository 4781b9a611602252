#!/usr/bin/python3
"""The import's dates against Python's datetime.

Schedule 3 Part 3 (field 3) and Schedule 6 Part 1 (field 4) files hold
dates written in the three orders of the dialog's date-format box; the
probe's cell for each must hold (date - date(1899, 12, 30)).days with two
decimals, and a date of another format or no calendar date the empty text.

usage: gifi_dates_peer.py PROBE WORK_FOLDER
"""
import datetime
import os
import shutil
import subprocess
import sys

DATES = [datetime.date(1900, 1, 1), datetime.date(1900, 2, 28), datetime.date(1900, 3, 1),
         datetime.date(1999, 12, 31), datetime.date(2000, 2, 29), datetime.date(2023, 1, 1),
         datetime.date(2024, 2, 29), datetime.date(2024, 12, 31), datetime.date(2026, 5, 31),
         datetime.date(2100, 3, 1), datetime.date(9999, 12, 31)]
ORDERS = {0: "%d/%m/%Y", 1: "%m/%d/%Y", 2: "%Y/%m/%d"}
BAD = ["31-12-2024", "13/13/2024", "32/01/2024", "29/02/2023", "2024.12.31", "1/2/2024"]
# (form number, part, fields, the date's field, its column)
TARGETS = [(32, 3, 5, 3, 9), (35, 0, 7, 4, 13)]
FIRST_ROW = {32: 42, 35: 26}
FIRST_PAGE = {32: 3, 35: 1}


def main(probe, work):
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    failures = 0
    for form, part, width, field, col in TARGETS:
        for order, pattern in ORDERS.items():
            texts = ["%s" % d.strftime(pattern) for d in DATES] + BAD
            expected = ["%d.00" % (d - datetime.date(1899, 12, 30)).days for d in DATES]
            expected += [""] * len(BAD)
            lines = [",".join("h%d" % i for i in range(width))]
            for text in texts:
                fields = ["x"] * width
                fields[field - 1] = text
                lines.append(",".join(fields))
            path = os.path.join(work, "dates_%d_%d.csv" % (form, order))
            with open(path, "w", newline="") as f:
                f.write("\r\n".join(lines) + "\r\n")
            out = subprocess.run([probe, "plan", str(form), str(part), str(order), path],
                                 check=True, capture_output=True).stdout.decode("cp1252")
            cells = {}
            for line in out.splitlines():
                page, row, c, text = (line.split(" ", 3) + [""])[:4]
                cells[(int(page), int(row), int(c))] = text
            for i, (text, want) in enumerate(zip(texts, expected)):
                # Schedule 3 Part 3 continues on page 5 from its 12th row.
                if form == 32 and i >= 11:
                    key = (5, FIRST_ROW[form] + i - 11, col)
                else:
                    key = (FIRST_PAGE[form], FIRST_ROW[form] + i, col)
                got = cells.get(key)
                if got != want:
                    failures += 1
                    print("form %d order %d %r: %r, not %r" % (form, order, text, got, want))
    print("%d failures" % failures)
    if not failures:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
