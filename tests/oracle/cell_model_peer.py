#!/usr/bin/python3
"""Independent answers for the engine's cell model, from xlrd, olefile,
Gnumeric's ssconvert and LibreOffice.

  rk WORD...        each RK word (8 hex digits) decoded by xlrd
  error-codes       the file codes xlrd knows for error values
  formula-results   FORMULA cached results of a committed workbook, as
                    written by ssconvert and by LibreOffice: the 8 result
                    bytes with xlrd's cached type and value
  round             values and ROUND(value, 2) computed by ssconvert

Every outside program runs with HOME, XDG_* and TMPDIR in a private
temporary folder."""
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile

import xlrd

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import biff_dump  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def private_env(folder):
    env = dict(os.environ)
    home = os.path.join(folder, "home")
    os.makedirs(home, exist_ok=True)
    env.update(HOME=home, TMPDIR=folder, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_CACHE_HOME=os.path.join(home, ".cache"), XDG_DATA_HOME=os.path.join(home, ".local/share"),
               XDG_RUNTIME_DIR=folder)
    return env


def run(command, env):
    subprocess.run(command, env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def cell_report(path):
    book = xlrd.open_workbook(path)
    sheet = book.sheet_by_index(0)
    for row, col, result in biff_dump.formula_results(path):
        cell = sheet.cell(row, col)
        value = cell.value
        shown = repr(value) if cell.ctype == xlrd.XL_CELL_NUMBER else str(int(value)) if cell.ctype in (
            xlrd.XL_CELL_BOOLEAN, xlrd.XL_CELL_ERROR) else value.encode("cp1252").hex() or "-"
        print(row, col, result.hex(), cell.ctype, shown)


def formula_results():
    folder = tempfile.mkdtemp()
    try:
        env = private_env(folder)
        source = os.path.join(HERE, "formula_results.gnumeric")
        gnumeric_xls = os.path.join(folder, "gnumeric.xls")
        run(["ssconvert", "-T", "Gnumeric_Excel:excel_biff8", source, gnumeric_xls], env)
        print("# ssconvert")
        cell_report(gnumeric_xls)
        # LibreOffice reads the workbook that Gnumeric wrote and writes its own.
        office_in = os.path.join(folder, "in")
        office_out = os.path.join(folder, "out")
        os.makedirs(office_in)
        shutil.copy(gnumeric_xls, os.path.join(office_in, "office.xls"))
        run(["soffice", "--headless", "--convert-to", "xls:MS Excel 97", "--outdir", office_out,
             os.path.join(office_in, "office.xls")], env)
        print("# soffice")
        cell_report(os.path.join(office_out, "office.xls"))
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def round_values():
    values = [1.005, 2.675, 1.015, 0.285, -1.005, 1234.565]
    rng = random.Random(20261216)
    values += [rng.randint(-200000, 200000) / 1000 + 0.0005 for _ in range(200)]
    cells = []
    for row, value in enumerate(values):
        cells.append('<gnm:Cell Row="%d" Col="0" ValueType="40">%r</gnm:Cell>' % (row, value))
        cells.append('<gnm:Cell Row="%d" Col="1">=ROUND(A%d,2)</gnm:Cell>' % (row, row + 1))
    document = """<?xml version="1.0" encoding="UTF-8"?>
<gnm:Workbook xmlns:gnm="http://www.gnumeric.org/v10.dtd">
<gnm:SheetNameIndex><gnm:SheetName>Round</gnm:SheetName></gnm:SheetNameIndex>
<gnm:Sheets><gnm:Sheet><gnm:Name>Round</gnm:Name><gnm:MaxCol>1</gnm:MaxCol><gnm:MaxRow>%d</gnm:MaxRow>
<gnm:Cells>%s</gnm:Cells></gnm:Sheet></gnm:Sheets></gnm:Workbook>
""" % (len(values) - 1, "\n".join(cells))
    folder = tempfile.mkdtemp()
    try:
        env = private_env(folder)
        source = os.path.join(folder, "round.gnumeric")
        with open(source, "w") as f:
            f.write(document)
        target = os.path.join(folder, "round.xls")
        run(["ssconvert", "--recalc", "-T", "Gnumeric_Excel:excel_biff8", source, target], env)
        sheet = xlrd.open_workbook(target).sheet_by_index(0)
        for row, value in enumerate(values):
            assert sheet.cell(row, 0).value == value
            print(repr(value), repr(sheet.cell(row, 1).value))
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    command = sys.argv[1]
    if command == "rk":
        for word in sys.argv[2:]:
            print(repr(xlrd.sheet.unpack_RK(struct.pack("<I", int(word, 16)))))
    elif command == "error-codes":
        print(" ".join(str(code) for code in sorted(xlrd.biffh.error_text_from_code)))
    elif command == "formula-results":
        formula_results()
    elif command == "round":
        round_values()
    else:
        sys.exit("unknown command " + command)


if __name__ == "__main__":
    main()
