#!/usr/bin/python3
"""LibreOffice's printing of a workbook, to hold the engine's pages against.

  xls FIXTURE OUT        ssconvert: the Gnumeric fixture as an Excel 97 file
  lo BOOK FOLDER         soffice --headless --convert-to pdf with a private
                         profile in FOLDER; prints the PDF's path
  layout PDF             poppler's words: "page N WORD..." for the words
                         starting with "Row" on each page, then "x WORD XMIN"
                         for the first words of the first page's columns
"""
import os
import re
import subprocess
import sys


def run(args, **options):
    return subprocess.run(args, check=True, capture_output=True, text=True, **options).stdout


def xls(fixture, out):
    run(["ssconvert", fixture, out])


def lo(book, folder):
    profile = os.path.join(folder, "lo-profile")
    run(["soffice", "-env:UserInstallation=file://" + profile, "--headless",
         "--convert-to", "pdf", "--outdir", folder, book], timeout=180)
    print(os.path.join(folder, os.path.splitext(os.path.basename(book))[0] + ".pdf"))


def layout(pdf):
    boxes = run(["pdftotext", "-bbox", pdf, "-"])
    pages = boxes.split("<page ")[1:]
    for number, page in enumerate(pages, 1):
        words = re.findall(r'<word xMin="([\d.]+)"[^>]*>([^<]*)</word>', page)
        print("page", number, *[word for _, word in words if word.startswith("Row")])
        if number == 1:
            for x, word in words:
                if word in ("Alpha", "Bravo", "Charlie"):
                    print("x", word, x)


if __name__ == "__main__":
    command, arguments = sys.argv[1], sys.argv[2:]
    {"xls": xls, "lo": lo, "layout": layout}[command](*arguments)
