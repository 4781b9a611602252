#!/usr/bin/python3
"""A1 reference text from xlrd.

  columns           the letters of columns 0..255, one a line
  cells SEED N      N random cells as "row col relative absolute", where
                    relative is xlrd's cellname and absolute its cellnameabs
  ranges SEED N     N random ranges (a quarter of them single cells) as
                    "row1 col1 row2 col2 relative absolute pair": the range's
                    text from colname and row numbers, from cellnameabs, and
                    cellnameabs of both corners joined by ":" even for a cell
"""
import random
import sys

from xlrd.formula import cellname, cellnameabs, colname


def main():
    if sys.argv[1] == "columns":
        for col in range(256):
            print(colname(col))
    elif sys.argv[1] == "cells":
        rng = random.Random(int(sys.argv[2]))
        for _ in range(int(sys.argv[3])):
            row = rng.randrange(65536)
            col = rng.randrange(256)
            print(row, col, cellname(row, col), cellnameabs(row, col))
    elif sys.argv[1] == "ranges":
        rng = random.Random(int(sys.argv[2]))
        for _ in range(int(sys.argv[3])):
            row1, col1 = rng.randrange(65536), rng.randrange(255)
            if rng.randrange(4) == 0:
                row2, col2 = row1, col1
            else:
                row2, col2 = rng.randrange(row1, 65536), rng.randrange(col1, 255)
            relative = colname(col1) + str(row1 + 1)
            absolute = cellnameabs(row1, col1)
            pair = absolute + ":" + cellnameabs(row2, col2)
            if (row2, col2) != (row1, col1):
                relative += ":" + colname(col2) + str(row2 + 1)
                absolute = pair
            print(row1, col1, row2, col2, relative, absolute, pair)
    else:
        sys.exit("unknown request " + sys.argv[1])


main()
