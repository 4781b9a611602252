#!/usr/bin/python3
"""poppler's reading of a printed document, for the print job peer checks.

  pages PDF           pdfinfo: "WIDTH HEIGHT" in points, one line per page
  text PDF N          pdftotext -raw of page N (1-based): texts in drawing order
  fonts PDF           pdffonts: the font names, subset prefix removed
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


if __name__ == "__main__":
    command, arguments = sys.argv[1], sys.argv[2:]
    {"pages": pages, "text": text, "fonts": fonts}[command](*arguments)
