#!/usr/bin/python3
"""The layout's font measures held against the font files.

The probe prints the book's default font, the width of "0" that the layout
records for its column units at 96 dpi and at 600 dpi, and the widths of a
committed word list at 8, 10 and 12 points drawn through the engine's font
cache, each with the character height in pixels it drew at. fontTools reads
the advances of the file that fontconfig's metric aliases name for the face
(as gdi_text_metrics.py does for the platform); every width must be within
one pixel.

usage: layout_font_metrics.py PROBE FONTS_CONF WORDS
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gdi_text_metrics import expected, font_file, font_environments, private_home  # noqa: E402


def main():
    probe, fonts_conf, words_file = sys.argv[1], sys.argv[2], sys.argv[3]
    with open(words_file, encoding="utf-8") as f:
        words = [line.strip() for line in f if line.strip()]
    with private_home() as home:
        system, pinned = font_environments(home, fonts_conf)
        out = subprocess.run([probe] + words, env=pinned, check=True, capture_output=True,
                             text=True).stdout
        lines = [line.split(" ", 4) for line in out.splitlines()]
        face = next(line[1] for line in lines if line[0] == "font")
        path = font_file(face, system)
        print(f"{face}: {os.path.basename(path)}")
        failures = 0
        checked = {"digit": 0, "word": 0}
        for line in lines:
            if line[0] == "digit":
                dpi, em, width = map(int, line[1:4])
                text, label = "0", f"digit at {dpi} dpi"
            elif line[0] == "word":
                points, em, width = map(int, line[1:4])
                text, label = line[4], f"{line[4]!r} at {points} pt"
            else:
                continue
            want = expected(path, -em, text)[0]
            ok = abs(width - want) <= 1
            print(f"{label} ({em} px): {width}, font file says {want}: {'ok' if ok else 'FAIL'}")
            failures += not ok
            checked[line[0]] += 1
        if checked["digit"] != 2 or checked["word"] != 3 * len(words):
            print(f"probe printed too few lines: {checked}")
            failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
