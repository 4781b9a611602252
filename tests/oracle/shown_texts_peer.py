#!/usr/bin/python3
"""What LibreOffice and Gnumeric show for number formats.

  shown_texts_peer.py book BOOK.xls
      The first column of the book's first sheet as each converts it to CSV
      (cells as displayed): "ROW<TAB>LIBREOFFICE<TAB>GNUMERIC", 1-based.
  shown_texts_peer.py codes NUMBER FILE
      LibreOffice (UNO, en-US) formats NUMBER with each code of FILE (one a
      line, UTF-8): one text a line, "#CODE" for a code it does not take.

Texts are given as shown, blanks at either end dropped and Gnumeric's
minus sign (U+2212) written "-".
"""
import csv
import os
import shutil
import subprocess
import sys
import tempfile

import uno
from com.sun.star.lang import Locale

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lo_recalc import office, prop  # noqa: E402


def plain(text):
    return text.replace("\u2212", "-").strip()


def first_column(path):
    with open(path, encoding="utf-8", newline="") as f:
        return [plain(row[0]) if row else "" for row in csv.reader(f)]


def book(path, work):
    profile = os.path.join(work, "profile")
    subprocess.run(["soffice", "-env:UserInstallation=file://" + profile, "--headless", "--norestore",
                    "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76,1", "--outdir", work, path],
                   check=True, capture_output=True, timeout=300)
    office_texts = first_column(os.path.join(work, os.path.splitext(os.path.basename(path))[0] + ".csv"))
    gnumeric_csv = os.path.join(work, "gnumeric.csv")
    subprocess.run(["ssconvert", "-T", "Gnumeric_stf:stf_assistant", "-O", "format=preserve", path,
                    gnumeric_csv], check=True, capture_output=True, timeout=300)
    gnumeric = first_column(gnumeric_csv)
    for row in range(max(len(office_texts), len(gnumeric))):
        print("%d\t%s\t%s" % (row + 1, office_texts[row] if row < len(office_texts) else "",
                              gnumeric[row] if row < len(gnumeric) else ""))


def codes(number, texts, work):
    english = Locale("en", "US", "")
    with office(os.path.join(work, "profile")) as desktop:
        doc = desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, (prop("Hidden", True),))
        formats = doc.NumberFormats
        cell = doc.Sheets.getByIndex(0).getCellByPosition(0, 0)
        cell.setValue(float(number))
        for code in texts:
            key = formats.queryKey(code, english, False)
            if key < 0:
                try:
                    key = formats.addNew(code, english)
                except Exception:
                    print("#" + code)
                    continue
            cell.NumberFormat = key
            print(plain(cell.getString()))
        doc.close(True)


def main():
    work = tempfile.mkdtemp(prefix="shown-texts-")
    try:
        if sys.argv[1] == "book":
            book(sys.argv[2], work)
        else:
            with open(sys.argv[3], encoding="utf-8") as f:
                codes(sys.argv[2], f.read().splitlines(), work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
