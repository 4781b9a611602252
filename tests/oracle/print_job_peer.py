#!/usr/bin/python3
"""poppler's reading of a printed document, for the print job peer checks.

  pages PDF           pdfinfo: "WIDTH HEIGHT" in points, one line per page
  text PDF N          pdftotext -raw of page N (1-based): texts in drawing order
  fonts PDF           pdffonts: the font names, subset prefix removed
  check PDF           qpdf --check: "ok", else what qpdf found
  boxes PDF N         pdftotext -bbox of page N: "xMin yMin word", one a line
"""
import re
import subprocess
import sys


def run(args):
    return subprocess.run(args, check=True, capture_output=True, text=True).stdout


def pages(pdf):
    count = 0
    for line in run(["pdfinfo", pdf]).splitlines():
        if line.startswith("Pages:"):
            count = int(line.split()[1])
    for number in range(1, count + 1):
        for line in run(["pdfinfo", "-f", str(number), "-l", str(number), pdf]).splitlines():
            match = re.match(r"Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts", line)
            if match:
                print(round(float(match.group(1))), round(float(match.group(2))))


def text(pdf, number):
    sys.stdout.write(run(["pdftotext", "-raw", "-f", number, "-l", number, pdf, "-"]))


def fonts(pdf):
    for line in run(["pdffonts", pdf]).splitlines()[2:]:
        fields = line.split()
        if fields:
            print(fields[0].split("+", 1)[-1])


def check(pdf):
    result = subprocess.run(["qpdf", "--check", pdf], capture_output=True, text=True)
    print("ok" if result.returncode == 0 else (result.stdout + result.stderr).replace("\n", " | "))


def boxes(pdf, number):
    page = run(["pdftotext", "-bbox", "-f", number, "-l", number, pdf, "-"])
    for match in re.finditer(r'<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>([^<]*)</word>', page):
        print(match.group(1), match.group(2), match.group(3))


if __name__ == "__main__":
    command, arguments = sys.argv[1], sys.argv[2:]
    {"pages": pages, "text": text, "fonts": fonts, "check": check, "boxes": boxes}[command](
        *arguments)
