#!/usr/bin/python3
"""Books printed by the engine and by LibreOffice, for the host's printing
checks.

  write FOLDER    one LibreOffice (UNO, private profile) writes, as Excel 97
                  files in FOLDER:
                    merged.xls    merged areas over several rows and over
                                  several columns, with texts, one filled;
                    print300.xls  eight columns that fit one Letter page
                                  across, a manual break before row 16, the
                                  footer "Page &P of &N"; LibreOffice's page
                                  setup asks for 300 dpi;
                  Gnumeric (ssconvert) writes print600.xls from print300.xls
                  (its page setup asks for 600 dpi) and merged-gnumeric.xls
                  from merged.xls (it gives an unfilled area's empty places
                  no cells); LibreOffice then prints each of the four to
                  NAME-lo.pdf.
  compare OURS THEIRS [footer]
                  poppler's words (pdftotext -bbox) of both documents: the
                  same number of pages, the same cell texts on each page, with
                  "footer" the footer "Page N of M" on every page of OURS, and
                  every word of OURS on its paper inside the right margin.
                  Prints "ok",
                  else one line per difference.
"""
import os
import re
import shutil
import subprocess
import sys

import uno

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lo_recalc import office, prop  # noqa: E402

COLUMNS = 8
ROWS = 30
BREAK_BEFORE_ROW = 16  # 1-based: the first row of page 2
LETTER = (21590, 27940)  # 1/100 mm
HALF_INCH = 1270
COLUMN_WIDTH = 2360  # eight of them: 188.8 mm of the 190.5 mm between margins
MARGIN_POINTS = 36


def cell_text(row, col):
    return "r%dc%d" % (row, col)


def page_style(doc, sheet):
    return doc.StyleFamilies.getByName("PageStyles").getByName(sheet.PageStyle)


def footer_with_page_numbers(doc, style):
    style.FooterIsOn = True
    footer = style.RightPageFooterContent
    text = footer.CenterText
    text.setString("")
    cursor = text.createTextCursor()
    text.insertString(cursor, "Page ", False)
    text.insertTextContent(cursor, doc.createInstance("com.sun.star.text.TextField.PageNumber"), False)
    text.insertString(cursor, " of ", False)
    text.insertTextContent(cursor, doc.createInstance("com.sun.star.text.TextField.PageCount"), False)
    style.RightPageFooterContent = footer


def letter_page(style):
    style.Width, style.Height = LETTER
    style.LeftMargin = style.RightMargin = HALF_INCH
    style.TopMargin = style.BottomMargin = HALF_INCH
    style.HeaderIsOn = False


def store(doc, path, filter_name):
    doc.storeToURL(uno.systemPathToFileUrl(path), (prop("FilterName", filter_name),))


def merged_book(desktop, path):
    doc = desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, (prop("Hidden", True),))
    sheet = doc.Sheets.getByIndex(0)
    letter_page(page_style(doc, sheet))
    # Over four rows and two columns, filled; a heading over three columns
    # of one row, wider than one column; over four rows, not filled; plain
    # cells around them.
    sheet.getCellRangeByName("A2").setString("Merged rows")
    area = sheet.getCellRangeByName("A2:B5")
    area.merge(True)
    area.CellBackColor = 0xFFC000
    sheet.getCellRangeByName("C1").setString("Heading across three")
    sheet.getCellRangeByName("C1:E1").merge(True)
    sheet.getCellRangeByName("C3").setString("Plain")
    sheet.getCellRangeByName("A7").setString("Below")
    sheet.getCellRangeByName("A9").setString("Unfilled area")
    sheet.getCellRangeByName("A9:B12").merge(True)
    store(doc, path, "MS Excel 97")
    doc.close(True)


def print_book(desktop, path):
    doc = desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, (prop("Hidden", True),))
    sheet = doc.Sheets.getByIndex(0)
    style = page_style(doc, sheet)
    letter_page(style)
    footer_with_page_numbers(doc, style)
    for col in range(COLUMNS):
        sheet.Columns.getByIndex(col).Width = COLUMN_WIDTH
    for row in range(1, ROWS + 1):
        for col in range(1, COLUMNS + 1):
            sheet.getCellByPosition(col - 1, row - 1).setString(cell_text(row, col))
    sheet.Rows.getByIndex(BREAK_BEFORE_ROW - 1).IsStartOfNewPage = True
    store(doc, path, "MS Excel 97")
    doc.close(True)


def print_to_pdf(desktop, book, pdf):
    doc = desktop.loadComponentFromURL(uno.systemPathToFileUrl(book), "_blank", 0,
                                       (prop("Hidden", True),))
    store(doc, pdf, "calc_pdf_Export")
    doc.close(True)


def write(folder):
    folder = os.path.abspath(folder)
    os.makedirs(folder, exist_ok=True)
    work = os.path.join(folder, "lo-work")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    try:
        with office(os.path.join(work, "profile")) as desktop:
            merged_book(desktop, os.path.join(folder, "merged.xls"))
            print_book(desktop, os.path.join(folder, "print300.xls"))
            for source, target in (("print300", "print600"), ("merged", "merged-gnumeric")):
                subprocess.run(["ssconvert", "-T", "Gnumeric_Excel:excel_biff8",
                                os.path.join(folder, source + ".xls"), os.path.join(folder, target + ".xls")],
                               check=True, capture_output=True)
            for name in ("merged", "merged-gnumeric", "print300", "print600"):
                # LibreOffice prints from a copy, so no lock file lands
                # beside the book the engine reads.
                copy = os.path.join(work, name + ".xls")
                shutil.copyfile(os.path.join(folder, name + ".xls"), copy)
                print_to_pdf(desktop, copy, os.path.join(folder, name + "-lo.pdf"))
    finally:
        shutil.rmtree(work, ignore_errors=True)


def pages(pdf):
    """[(width, height, [(xMin, yMin, xMax, yMax, word)])] per page."""
    out = subprocess.run(["pdftotext", "-bbox", pdf, "-"], check=True, capture_output=True,
                         text=True).stdout
    result = []
    for page in re.finditer(r'<page width="([\d.]+)" height="([\d.]+)">(.*?)</page>', out, re.S):
        words = [(float(a), float(b), float(c), float(d), w) for a, b, c, d, w in re.findall(
            r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>',
            page.group(3))]
        result.append((float(page.group(1)), float(page.group(2)), words))
    return result


MERGED_WORDS = {"Merged", "rows", "Heading", "across", "three", "Unfilled", "area", "Plain", "Below"}


def cells(words):
    return sorted({w for _, _, _, _, w in words if re.fullmatch(r"r\d+c\d+", w) or w in MERGED_WORDS})


def compare(ours, theirs):
    mine, office_pages = pages(ours), pages(theirs)
    problems = []
    if len(mine) != len(office_pages):
        problems.append("%d pages, LibreOffice %d" % (len(mine), len(office_pages)))
    for number, ((width, height, words), (_, _, other)) in enumerate(zip(mine, office_pages), 1):
        if cells(words) != cells(other):
            problems.append("page %d: %s, LibreOffice %s" % (number, " ".join(cells(words)),
                                                             " ".join(cells(other))))
        text = " ".join(w for _, _, _, _, w in words)
        if "footer" in sys.argv[4:] and "Page %d of %d" % (number, len(mine)) not in text:
            problems.append("page %d: no footer in %r" % (number, text))
        for x0, y0, x1, y1, word in words:
            if x0 < 0 or y0 < 0 or y1 > height or x1 > width - MARGIN_POINTS + 1:
                problems.append("page %d: %r at %.1f,%.1f-%.1f,%.1f is off the paper's printable part"
                                % (number, word, x0, y0, x1, y1))
    print("\n".join(problems) if problems else "ok")


if __name__ == "__main__":
    if sys.argv[1] == "write":
        write(sys.argv[2])
    else:
        compare(sys.argv[2], sys.argv[3])
