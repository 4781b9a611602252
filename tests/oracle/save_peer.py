#!/usr/bin/python3
"""Excel 97 files the engine saves, read by other programs.

container: olefile sees the root entry and one stream, "Workbook", whose
bytes are those the writer produced in memory.
strings: texts that cross CONTINUE records in the shared strings read back
exactly in Gnumeric (ssconvert), LibreOffice and xlrd. When the first text
starts in a CONTINUE record the SST record holds only its counts, which
xlrd cannot read (it expects a string there); xlrd reads a second book
whose first text is short, the other two read both.

usage: save_peer.py PROBE WORKDIR container|strings
"""
import csv
import os
import shutil
import subprocess
import sys
import tempfile

import olefile


def run_probe(probe, workdir, mode):
    xls = os.path.join(workdir, mode + ".xls")
    stream = os.path.join(workdir, mode + ".bin")
    subprocess.run([probe, mode, xls, stream], check=True)
    with open(stream, "rb") as f:
        return xls, f.read()


def check_container(xls, stream):
    ole = olefile.OleFileIO(xls)
    entries = ole.listdir(streams=True, storages=True)
    assert entries == [["Workbook"]], entries
    assert ole.root is not None and ole.root.name == "Root Entry", ole.root
    data = ole.openstream("Workbook").read()
    assert data == stream, "the Workbook stream differs from the writer's (%d vs %d bytes)" % (len(data), len(stream))


def expected_texts(short_first):
    cyrillic = "".join(bytes([0xC0 + i % 64]).decode("cp1251") for i in range(5000))
    if short_first:
        return ["short", cyrillic, "\u00e9" * 9000, "tail"]
    return [cyrillic, "\u00e9" * 9000, "short", "tail"]


def first_column_xlrd(xls):
    import xlrd
    book = xlrd.open_workbook(xls)
    sheet = book.sheet_by_index(0)
    return [sheet.cell_value(r, 0) for r in range(sheet.nrows)]


def first_column_gnumeric(xls, workdir):
    out = os.path.join(workdir, "strings-gnumeric.txt")
    subprocess.run(["ssconvert", "-T", "Gnumeric_stf:stf_assistant",
                    "-O", "format=raw separator=| quoting-mode=never charset=UTF-8",
                    "-S", xls, out + ".%n"], check=True, capture_output=True)
    with open(out + ".0", encoding="utf-8") as f:
        return [line.rstrip("\r\n").split("|")[0] for line in f if line.strip()]


def convert_with_libreoffice(files, workdir):
    """One start of LibreOffice, with a private profile, for all files."""
    profile = tempfile.mkdtemp(prefix="lo-profile-", dir=workdir)
    outdir = os.path.join(workdir, "lo")
    os.makedirs(outdir, exist_ok=True)
    try:
        subprocess.run(["soffice", "-env:UserInstallation=file://" + profile, "--headless",
                        "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false",
                        "--outdir", outdir] + files, check=True, capture_output=True, timeout=300)
    finally:
        shutil.rmtree(profile, ignore_errors=True)
    return outdir


def first_column_libreoffice(xls, outdir):
    name = os.path.splitext(os.path.basename(xls))[0] + ".csv"
    with open(os.path.join(outdir, name), encoding="utf-8", newline="") as f:
        return [row[0] for row in csv.reader(f) if row]


def check_strings(books, workdir):
    failures = []
    lo_out = convert_with_libreoffice([xls for _, xls in books], workdir)
    for short_first, xls in books:
        expected = expected_texts(short_first)
        readers = [("gnumeric", lambda: first_column_gnumeric(xls, workdir)),
                   ("libreoffice", lambda: first_column_libreoffice(xls, lo_out))]
        if short_first:
            readers.append(("xlrd", lambda: first_column_xlrd(xls)))
        for name, read in readers:
            got = read()
            if got != expected:
                lengths = [len(t) for t in got]
                failures.append("%s read %r (lengths %s) from %s" % (name, [t[:12] for t in got], lengths, xls))
    assert not failures, "\n".join(failures)


def main():
    probe, workdir, mode = sys.argv[1:4]
    os.makedirs(workdir, exist_ok=True)
    os.environ["HOME"] = workdir
    os.environ["TMPDIR"] = workdir
    if mode == "container":
        check_container(*run_probe(probe, workdir, mode))
    else:
        books = [(False, run_probe(probe, workdir, "strings")[0]),
                 (True, run_probe(probe, workdir, "strings-short-first")[0])]
        check_strings(books, workdir)
    print("ok")


if __name__ == "__main__":
    main()
