#!/usr/bin/python3
"""The comment and override fills read from a screenshot with PIL.

The colour of a cell is the one most of the pixels inside its rectangle
(one pixel in from each edge, clear of the grid lines) have: its text
covers only a few. Shown, a commented cell is light green (224, 255, 224)
and an overridden one cyan (0, 255, 255); hidden, both are white.

usage: cell_marks_pixels.py PNG comment|override shown|hidden RECT
       (the cell's rectangle "left,top,right,bottom" in the PNG's pixels)
"""
import sys
from collections import Counter

from PIL import Image

WANT = {
    "shown": {"comment": (224, 255, 224), "override": (0, 255, 255)},
    "hidden": {"comment": (255, 255, 255), "override": (255, 255, 255)},
}


def cell_colour(image, rect):
    left, top, right, bottom = (int(n) for n in rect.split(","))
    if left < 0 or top < 0 or right > image.width or bottom > image.height:
        return None
    pixels = [image.getpixel((x, y)) for x in range(left + 1, right - 1)
              for y in range(top + 1, bottom - 1)]
    if not pixels:
        return None
    return Counter(pixels).most_common(1)[0][0]


def main():
    image = Image.open(sys.argv[1]).convert("RGB")
    kind, state, rect = sys.argv[2], sys.argv[3], sys.argv[4]
    want = WANT[state][kind]
    failures = []
    got = cell_colour(image, rect)
    print("%s %s: %r" % (kind, rect, got))
    if got != want:
        failures.append("%s cell %s is %r, expected %r" % (kind, rect, got, want))
    for failure in failures:
        print(failure)
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
