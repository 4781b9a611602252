#!/usr/bin/python3
"""The import's reader against Python's csv module.

A table of fixture files (quoted commas and tabs, doubled quotes, line
breaks inside quotes, CR LF and LF ends, empty fields, a trailing
delimiter, an open quote at the end, Windows-1252 letters) is written to a
folder; for each, the rows the probe's reader gives must equal
csv.reader(open(path, newline='', encoding='cp1252'), delimiter=...) with
carriage returns removed from the fields. The delimiter is the import's: a
tab when the file holds one, else a comma.

usage: gifi_csv_peer.py PROBE WORK_FOLDER
"""
import csv
import os
import shutil
import subprocess
import sys

FIXTURES = [
    ("quoted_comma", b'Code,Description,Amount\r\n1000,"Cash, on hand",12\r\n'),
    ("quoted_tab", b'Code\tDescription\n1060\t"Trade\treceivables"\t5\n'),
    ("doubled_quotes", b'a,"say ""hi""",""""\n"",x\n'),
    ("line_breaks", b'a,"one\r\ntwo\nthree",b\r\nc,d\r\n'),
    ("lf_ends", b'1,2\n3,4\n5,6'),
    ("crlf_ends", b'1,2\r\n3,4\r\n'),
    ("empty_fields", b',,\n,x,\n\n,\n'),
    ("trailing_delimiter", b'1000,5,\n1001,6,\n'),
    ("open_quote", b'1000,5\n1001,"never closed,\nmore\n'),
    ("cp1252", b'8000,"Caf\xe9 \x80 sales \x93quoted\x94",1\n\xc9t\xe9,\x96,\x9c\n'),
    ("text_after_quote", b'"ab"cd,e\n"x" y,z\n'),
    ("quote_inside_field", b'x"y",z\n5"6,7\n'),
    ("tab_file_with_commas", b'a,b\tc,d\n"e\tf",g\n'),
]


def python_rows(path, delimiter):
    with open(path, newline="", encoding="cp1252", errors="strict") as f:
        return [[field.replace("\r", "") for field in row]
                for row in csv.reader(f, delimiter=delimiter)]


def probe_rows(probe, path):
    out = subprocess.run([probe, "read", path], check=True, capture_output=True).stdout
    rows = []
    for line in out.decode("ascii").split("\n")[:-1]:
        rows.append([] if line == "" else
                    [bytes.fromhex(h).decode("cp1252") for h in line.split("\t")])
    return rows


def main(probe, work):
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    failures = 0
    for name, data in FIXTURES:
        path = os.path.join(work, name + ".csv")
        with open(path, "wb") as f:
            f.write(data)
        delimiter = "\t" if b"\t" in data else ","
        expected = python_rows(path, delimiter)
        got = probe_rows(probe, path)
        if got != expected:
            failures += 1
            print("%s: python %r, ours %r" % (name, expected, got))
        else:
            print("%s: %d rows agree" % (name, len(expected)))
    shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
