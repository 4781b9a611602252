#!/usr/bin/python3
"""A1 reference text from xlrd.

  columns           the letters of columns 0..255, one a line
  cells SEED N      N random cells as "row col relative absolute", where
                    relative is xlrd's cellname and absolute its cellnameabs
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
    else:
        sys.exit("unknown request " + sys.argv[1])


main()
