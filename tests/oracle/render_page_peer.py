#!/usr/bin/python3
"""Gnumeric and poppler for the rendered-page peer check.

  convert FIXTURE FOLDER  ssconvert writes FOLDER/page.xls from the fixture,
                          then exports that file's displayed texts; prints
                          "ROW<TAB>COL<TAB>TEXT" (0-based) for each filled cell
  words PDF               pdftotext -bbox: "XMIN YMIN XMAX YMAX WORD" in points
  fonts PDF               pdffonts: "NAME EMBEDDED" (subset prefix removed)
  png PDF PNG             the page as a 96 dpi PNG for a person to look at
"""
import html
import os
import re
import subprocess
import sys
import tempfile


def run(args):
    return subprocess.run(args, check=True, capture_output=True, text=True).stdout


def convert(fixture, folder):
    os.makedirs(folder, exist_ok=True)
    book = os.path.join(folder, "page.xls")
    run(["ssconvert", "-T", "Gnumeric_Excel:excel_biff8", fixture, book])
    export = os.path.join(folder, "page.txt")
    run(["ssconvert", "-S", "-T", "Gnumeric_stf:stf_assistant",
         "-O", "separator=| format=preserve quoting-mode=never", book, export])
    with open(export + ".0", encoding="utf-8") as lines:
        for row, line in enumerate(lines):
            for col, text in enumerate(line.rstrip("\n").split("|")):
                if text:
                    print(f"{row}\t{col}\t{text}")


WORD = re.compile(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>')


def words(pdf):
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "words.html")
        run(["pdftotext", "-bbox", pdf, out])
        with open(out, encoding="utf-8") as page:
            for match in WORD.finditer(page.read()):
                print(*match.groups()[:4], html.unescape(match.group(5)))


def fonts(pdf):
    # name type encoding emb sub uni object ID: the name and "emb".
    for line in run(["pdffonts", pdf]).splitlines()[2:]:
        fields = line.split()
        if len(fields) >= 7:
            name = fields[0].split("+", 1)[-1]
            print(name, fields[-5])


def png(pdf, target):
    stem = target[:-4] if target.endswith(".png") else target
    run(["pdftoppm", "-png", "-r", "96", "-singlefile", pdf, stem])


if __name__ == "__main__":
    command, arguments = sys.argv[1], sys.argv[2:]
    {"convert": convert, "words": words, "fonts": fonts, "png": png}[command](*arguments)
