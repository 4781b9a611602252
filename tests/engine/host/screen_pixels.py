"""Reads a screenshot of the host program's worksheet with PIL.

  screen_pixels.py PNG box R G B       the bounding box (left top right
                                       bottom, right and bottom exclusive)
                                       of the pixels of that colour, or
                                       "none"
  screen_pixels.py PNG lines X Y0 Y1   the rows y in Y0..Y1-1 whose pixel
                                       at x differs from the colour most
                                       common there (the grid lines of an
                                       empty column)
"""
import sys
from collections import Counter

from PIL import Image


def box(image, colour):
    mask = Image.new("1", image.size)
    mask.putdata([pixel == colour for pixel in image.getdata()])
    found = mask.getbbox()
    print("none" if found is None else "%d %d %d %d" % found)


def lines(image, x, y0, y1):
    column = [image.getpixel((x, y)) for y in range(y0, y1)]
    background = Counter(column).most_common(1)[0][0]
    print(" ".join(str(y0 + i) for i, pixel in enumerate(column) if pixel != background))


def main():
    image = Image.open(sys.argv[1]).convert("RGB")
    numbers = [int(a) for a in sys.argv[3:]]
    if sys.argv[2] == "box":
        box(image, tuple(numbers))
    elif sys.argv[2] == "lines":
        lines(image, *numbers)
    else:
        sys.exit("unknown command " + sys.argv[2])


if __name__ == "__main__":
    main()
