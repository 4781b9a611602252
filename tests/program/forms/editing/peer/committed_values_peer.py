#!/usr/bin/python3
"""Values committed through the in-cell editor against python3-xlrd,
LibreOffice and Gnumeric.

The GUI test typed into the editing fixture (T2 page 1 R22; S50 page 2) and
saved the book as Excel 97. Both peers recalculate it (the limit cell's
cached result is made wrong first) and print their values; xlrd reads the
cells:

- "12.345" under "#,##0.00" is 12.34 (digits beyond the format cut);
- 50 under a percent format is 0.5, and 150 is 1;
- minus five under "#,##0" (no "-", ";(" or ";[") is 0;
- "2024/02/29" is that date for xlrd.xldate_as_tuple and for LibreOffice;
  "1900/03/01" is serial 61; "1900/01/15" is serial 15, which Gnumeric
  shows as 1900/01/15 (xlrd refuses serials before March 1900 and
  LibreOffice counts them one day earlier);
- T2 page 1: R22 of 2023-03-01 puts into X22 the last day of that tax year
  as Python's datetime counts it;
- 900 typed over the "<" limit D7 (=C5*1000+250) is stored as the value
  both peers compute for D7.

usage: committed_values_peer.py BOOK WORK_FOLDER
"""
import datetime
import os
import shutil
import struct
import sys

import olefile
import xlrd

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "..", "oracle", "calc"))
import peer_calc  # noqa: E402

LIBREOFFICE_EPOCH = datetime.date(1899, 12, 30)


def cell_at(name):
    """(row, col), 0-based, of an A1 name."""
    letters = "".join(c for c in name if c.isalpha())
    col = 0
    for c in letters:
        col = col * 26 + ord(c) - 64
    return int(name[len(letters):]) - 1, col - 1


def origin(sheet):
    """The first filled row and column: Gnumeric's export starts there."""
    filled = [(row, col) for row in range(sheet.nrows) for col in range(sheet.ncols)
              if sheet.cell_type(row, col) not in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK)]
    if not filled:
        return 0, 0
    return min(r for r, _ in filled), min(c for _, c in filled)


def plant(source, target, sheet_index, row, col):
    """Copies the book with a wrong cached result (the right one plus
    1000.25, "calculate always" cleared) in the FORMULA record at the 0-based
    row and col of the sheet at sheet_index; returns the right value."""
    with olefile.OleFileIO(source) as ole:
        data = bytearray(ole.openstream("Workbook").read())
    pos, sheet, right = 0, -1, None
    while pos + 4 <= len(data):
        kind, length = struct.unpack_from("<HH", data, pos)
        body = pos + 4
        if kind == 0x0809 and length >= 4 and struct.unpack_from("<H", data, body + 2)[0] == 0x10:
            sheet += 1
        elif kind == 0x0006 and sheet == sheet_index and struct.unpack_from("<HH", data, body) == (row, col):
            (right,) = struct.unpack_from("<d", data, body + 6)
            struct.pack_into("<d", data, body + 6, right + 1000.25)
            (options,) = struct.unpack_from("<H", data, body + 14)
            struct.pack_into("<H", data, body + 14, options & ~0x0001)
            break
        pos = body + length
    if right is None:
        raise SystemExit("no FORMULA record at the limit cell")
    shutil.copyfile(source, target)
    with olefile.OleFileIO(target, write_mode=True) as ole:
        ole.write_stream("Workbook", bytes(data))
    return right


def number(text):
    try:
        return float(text.replace(",", ""))
    except ValueError:
        return None


def as_date(text):
    """A peer's text for a date cell: a date shown, or a serial counted
    from LibreOffice's epoch."""
    for pattern in ("%Y/%m/%d", "%Y-%m-%d", "%m/%d/%Y", "%m/%d/%y"):
        try:
            return datetime.datetime.strptime(text, pattern).date()
        except ValueError:
            pass
    value = number(text)
    return LIBREOFFICE_EPOCH + datetime.timedelta(days=value) if value is not None else None


def main():
    book_path, work = sys.argv[1], os.path.abspath(sys.argv[2])
    book = xlrd.open_workbook(book_path)
    names = book.sheet_names()
    failures = []
    for name in ("T2_1", "S50_2"):
        if name not in names:
            raise SystemExit("no sheet %s in the saved book: %r" % (name, names))
    jacket, page = book.sheet_by_name("T2_1"), book.sheet_by_name("S50_2")

    def xl(sheet, name):
        row, col = cell_at(name)
        if row >= sheet.nrows or col >= sheet.ncols or sheet.cell_type(row, col) not in (xlrd.XL_CELL_NUMBER, xlrd.XL_CELL_DATE):
            failures.append("xlrd: %s!%s is no number" % (sheet.name, name))
            return None
        return sheet.cell_value(row, col)

    def expect(what, got, want):
        if got is None or abs(got - want) > 1e-9:
            failures.append("%s: %r, expected %r" % (what, got, want))

    # What xlrd reads.
    expect("S50_2!B5 (12.345 under cents)", xl(page, "B5"), 12.34)
    expect("S50_2!C5 (50%)", xl(page, "C5"), 0.5)
    expect("S50_2!D5 (150%)", xl(page, "D5"), 1.0)
    expect("S50_2!E5 (-5 without a sign)", xl(page, "E5"), 0.0)
    leap = xl(page, "B6")
    if leap is not None and xlrd.xldate_as_tuple(leap, book.datemode)[:3] != (2024, 2, 29):
        failures.append("xlrd: S50_2!B6 is %r, not 2024/02/29" % (xlrd.xldate_as_tuple(leap, book.datemode),))
    march = xl(page, "C6")
    expect("S50_2!C6 (1900/03/01)", march, 61)
    if march is not None and xlrd.xldate_as_tuple(march, book.datemode)[:3] != (1900, 3, 1):
        failures.append("xlrd: S50_2!C6 is %r, not 1900/03/01" % (xlrd.xldate_as_tuple(march, book.datemode),))
    expect("S50_2!D6 (1900/01/15)", xl(page, "D6"), 15)
    start = xl(jacket, "R22")
    end = xl(jacket, "X22")
    if start is not None and end is not None:
        first = xlrd.xldate_as_datetime(start, book.datemode).date()
        if first != datetime.date(2023, 3, 1):
            failures.append("xlrd: T2_1!R22 is %s, not 2023-03-01" % first)
        last = datetime.date(first.year + 1, first.month, first.day) - datetime.timedelta(days=1)
        if xlrd.xldate_as_datetime(end, book.datemode).date() != last:
            failures.append("xlrd: T2_1!X22 is %s, the tax year ends %s"
                            % (xlrd.xldate_as_datetime(end, book.datemode).date(), last))
    limited = xl(page, "B7")

    # What the peers compute and show, from a copy whose limit cell D7
    # carries a wrong cached result: only a recalculation gives 750.
    canary = os.path.join(work, "canary.xls")
    plant(book_path, canary, names.index("S50_2"), *cell_at("D7"))
    env = peer_calc.private_env(work)
    gnumeric = peer_calc.gnumeric_values(canary, work, env)
    padded = []
    for position, rows in enumerate(gnumeric):
        top, left = origin(book.sheet_by_index(position))
        padded.append([[]] * top + [[""] * left + row for row in rows])
    peers = {"gnumeric": padded, "libreoffice": peer_calc.libreoffice_values(canary, names, work, env)}
    for who, sheets in peers.items():
        def text(sheet, name, sheets=sheets):
            row, col = cell_at(name)
            return peer_calc.peer_text(sheets, names.index(sheet), row, col)

        for name, want in (("B5", 12.34), ("C5", 0.5), ("D5", 1.0), ("E5", 0.0)):
            got = number(text("S50_2", name).rstrip("%"))
            if text("S50_2", name).endswith("%") and got is not None:
                got /= 100
            expect("%s S50_2!%s" % (who, name), got, want)
        limit = number(text("S50_2", "D7"))
        expect("%s S50_2!D7 (=C5*1000+250)" % who, limit, 750)
        if limit is not None:
            expect("%s: B7 typed over the limit against %s's D7" % (who, who), limited, limit)
        for sheet, name in (("S50_2", "B6"), ("T2_1", "X22")):
            shown = text(sheet, name)
            if who == "libreoffice":
                want = {"B6": datetime.date(2024, 2, 29), "X22": datetime.date(2024, 2, 29)}[name]
                if as_date(shown) != want:
                    failures.append("libreoffice %s!%s shows %r, not %s" % (sheet, name, shown, want))
        if who == "gnumeric" and text("S50_2", "D6") != "1900/01/15":
            failures.append("gnumeric S50_2!D6 shows %r, not 1900/01/15" % text("S50_2", "D6"))
        if who == "gnumeric" and text("S50_2", "C6") != "1900/03/01":
            failures.append("gnumeric S50_2!C6 shows %r, not 1900/03/01" % text("S50_2", "C6"))

    for failure in failures:
        print(failure)
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
