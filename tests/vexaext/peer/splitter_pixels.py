#!/usr/bin/python3
# Reads a screenshot with PIL and prints the colour at each point asked for,
# one "x y r g b" line a point: splitter_pixels.py FILE X,Y [X,Y ...]
import sys

from PIL import Image

image = Image.open(sys.argv[1]).convert("RGB")
for point in sys.argv[2:]:
    x, y = (int(v) for v in point.split(","))
    r, g, b = image.getpixel((x, y))
    print(x, y, r, g, b)
