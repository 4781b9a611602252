"""Truths about code pages, character classes, folding and wildcards, taken
from Python's codecs, unicodedata and fnmatch, for the engine's peer tests.

usage:
  cp_tables.py cp1252          per byte: "byte digit space" (1 or 0)
  cp_tables.py CODEPAGE        the BMP units the code page encodes strictly,
                               as ranges "XXXX-YYYY" or "XXXX" (874, 932,
                               936, 949, 950, 1250 to 1258, 1361)
  cp_tables.py fold            "XXXX YYYY" for each BMP unit that folds:
                               decimal digits to 0-9, U+FF01..U+FF5E by NFKC
  cp_tables.py wildcard FILE   per line "xPATTERN xTEXT" (x and the hex of
                               Windows-1252 bytes, already upper-cased):
                               1 or 0 from fnmatch.fnmatchcase
"""
import fnmatch
import sys
import unicodedata

CODECS = {
    874: "cp874", 932: "cp932", 936: "gbk", 949: "cp949", 950: "cp950",
    1250: "cp1250", 1251: "cp1251", 1252: "cp1252", 1253: "cp1253",
    1254: "cp1254", 1255: "cp1255", 1256: "cp1256", 1257: "cp1257",
    1258: "cp1258", 1361: "johab",
}


def cp1252_classes():
    for b in range(256):
        try:
            ch = bytes([b]).decode("cp1252")
        except UnicodeDecodeError:
            ch = chr(b)  # Windows maps the five undefined bytes to C1 controls
        digit = unicodedata.digit(ch, None) is not None
        print(b, int(digit), int(ch.isspace()))


def ranges(units):
    start = prev = None
    for u in units:
        if start is not None and u == prev + 1:
            prev = u
            continue
        if start is not None:
            yield start, prev
        start = prev = u
    if start is not None:
        yield start, prev


def coverage(code_page):
    codec = CODECS[code_page]
    units = []
    for u in range(1, 0x10000):
        if 0xD800 <= u < 0xE000:
            continue
        try:
            chr(u).encode(codec)
        except UnicodeEncodeError:
            continue
        units.append(u)
    for a, b in ranges(units):
        print("%04X-%04X" % (a, b) if b > a else "%04X" % a)


def fold():
    for u in range(0x10000):
        if 0xD800 <= u < 0xE000:
            continue
        ch = chr(u)
        d = unicodedata.decimal(ch, None)
        if d is not None:
            folded = str(d)
        elif 0xFF01 <= u <= 0xFF5E:
            folded = unicodedata.normalize("NFKC", ch)
        else:
            continue
        if len(folded) != 1:
            sys.exit("U+%04X folds to more than one character" % u)
        if folded != ch:
            print("%04X %04X" % (u, ord(folded)))


def wildcard(path):
    with open(path) as f:
        for line in f:
            pattern, text = (bytes.fromhex(x[1:]).decode("cp1252") for x in line.split())
            print(int(fnmatch.fnmatchcase(text, pattern)))


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    mode = argv[1]
    if mode == "cp1252":
        cp1252_classes()
    elif mode == "fold":
        fold()
    elif mode == "wildcard":
        wildcard(argv[2])
    else:
        coverage(int(mode.removeprefix("cp")))


if __name__ == "__main__":
    main(sys.argv)
