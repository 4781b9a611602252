"""An .ico file's first image as PIL reads it.

usage: ico_pixels.py FILE
Prints the format and size ("ICO W H"), then each pixel, rows top first,
as "R G B A".
"""
import sys

from PIL import Image

with Image.open(sys.argv[1]) as image:
    print(f"{image.format} {image.size[0]} {image.size[1]}")
    rgba = image.convert("RGBA")
    for y in range(rgba.size[1]):
        for x in range(rgba.size[0]):
            print("%d %d %d %d" % rgba.getpixel((x, y)))
