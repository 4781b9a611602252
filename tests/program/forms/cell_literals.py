#!/usr/bin/python3
"""No form cell is named by a literal coordinate in the program's code.

Reads every string literal (not comments) of the C++ sources under the
folders given and reports each one that reads as a cell or a range, with
or without a sheet ("O70", "T2_9!O70", "$B$10:D12"), naming file, line and
literal: such places are named through the constants generated from the
cell contract, and forms through their code constants (never "S100"). A
literal that only looks like a cell (a publication number) carries
"// not-a-cell" on its line.

It first runs on a fixture that holds two such literals (and a comment, a
character literal, a raw string and an exempt line that must not count)
and fails unless exactly those two are found.

usage: cell_literals.py FIXTURE_FILE FOLDER...
"""
import os
import re
import sys

CELL = r"\$?[A-Za-z]{1,3}\$?[0-9]+"
SHEET = r"(?:'[^']+'|[A-Za-z0-9_.]+)!"
LOOKS_LIKE_CELL = re.compile(r"^(?:%s)?%s(?::%s)?$" % (SHEET, CELL, CELL))
EXEMPT = "// not-a-cell"
SOURCE_ENDINGS = (".cpp", ".h", ".hpp", ".cc")


def literals(text):
    """(line, literal text) of every string literal, escapes left as written."""
    out = []
    i, line, n = 0, 1, len(text)
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            i += 1
        elif text.startswith("//", i):
            end = text.find("\n", i)
            i = n if end < 0 else end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            line += text.count("\n", i, end)
            i = end
        elif c == "'" and not (i > 0 and (text[i - 1].isalnum())):
            # A character literal ('a', '\''); a digit separator (1'000) is
            # part of a number and handled below.
            j = i + 1
            while j < n and text[j] != "'":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
        elif c == "R" and i + 1 < n and text[i + 1] == '"' and not (i > 0 and text[i - 1].isalnum()
                                                                  and text[i - 1] not in "uUL8"):
            open_end = text.find("(", i + 2)
            delim = text[i + 2:open_end]
            close = text.find(")" + delim + '"', open_end)
            close = n if close < 0 else close
            out.append((line, text[open_end + 1:close]))
            line += text.count("\n", i, close)
            i = close + len(delim) + 2
        elif c == '"':
            j = i + 1
            while j < n and text[j] != '"' and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append((line, text[i + 1:j]))
            i = j + 1
        elif c.isalnum() or c == "_":
            # Skip a whole word or number, so that 1'000 and u8"" read right.
            j = i
            while j < n and (text[j].isalnum() or text[j] == "_" or
                             (text[j] == "'" and j + 1 < n and text[j + 1].isalnum() and text[i].isdigit())):
                j += 1
            if j < n and text[j] in "\"" and text[i:j] in ("u8", "u", "U", "L"):
                i = j
            elif j < n and text[j] == '"' and text[i:j] in ("u8R", "uR", "UR", "LR", "R"):
                i = j - 1
            else:
                i = j
        else:
            i += 1
    return out


def findings(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    lines = text.split("\n")
    found = []
    for line, literal in literals(text):
        if EXEMPT in lines[line - 1]:
            continue
        if LOOKS_LIKE_CELL.match(literal):
            found.append((path, line, literal))
    return found


def scan(folders):
    found = []
    for folder in folders:
        for root, _dirs, files in os.walk(folder):
            for name in sorted(files):
                if name.endswith(SOURCE_ENDINGS):
                    found += findings(os.path.join(root, name))
    return found


def main():
    fixture, folders = sys.argv[1], sys.argv[2:]
    planted = [(line, literal) for _path, line, literal in findings(fixture)]
    expected = [(9, "T2_9!O70"), (14, "B10:D12")]
    if planted != expected:
        print("the check misreads its fixture: found %r, expected %r" % (planted, expected))
        return 1
    found = scan(folders)
    for path, line, literal in found:
        print('%s:%d: the literal "%s" names a cell; use the contract\'s constant' % (path, line, literal))
    scanned = [f for f in folders if os.path.isdir(f)]
    print("%d folders scanned, %d cell literals" % (len(scanned), len(found)))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
