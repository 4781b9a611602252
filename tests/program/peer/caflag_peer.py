#!/usr/bin/python3
"""The flag picture, read by peers: PIL reads the generator's BMP (a 2:1
picture; red bands of a quarter of the width each side, a white centre
whose leaf pixels are red and lie inside the centre only, the leaf left to
right symmetric); emf2svg converts caflag.emf to an SVG of the drawing's
size; and a second run of the generator gives the same bytes.

usage: caflag_peer.py CAFLAG BMP EMF WORK_FOLDER
"""
import os
import re
import subprocess
import sys

from PIL import Image

RED = (213, 43, 30)
WHITE = (255, 255, 255)


def fail(message):
    sys.exit("caflag_peer: " + message)


def check_bmp(path):
    image = Image.open(path)
    if image.format != "BMP" or image.mode != "RGB":
        fail("%s is %s %s, not a 24-bit BMP" % (path, image.format, image.mode))
    width, height = image.size
    if width != 2 * height:
        fail("the flag is %dx%d, not twice as wide as high" % (width, height))
    band = width // 4
    pixels = image.load()
    leaf = []
    for y in range(height):
        for x in range(width):
            colour = pixels[x, y]
            if x < band or x >= width - band:
                if colour != RED:
                    fail("pixel %d,%d of a red band is %s" % (x, y, colour))
            elif colour == RED:
                leaf.append((x, y))
            elif colour != WHITE:
                fail("pixel %d,%d of the centre is %s, neither white nor red" % (x, y, colour))
    if len(leaf) < (2 * band) * height // 10:
        fail("the leaf has only %d red pixels" % len(leaf))
    # Inside the centre only: never on its edge columns or its top and bottom rows.
    for x, y in leaf:
        if x in (band, width - band - 1) or y in (0, height - 1):
            fail("a leaf pixel %d,%d touches the centre's edge" % (x, y))
    mirrored = {(width - 1 - x, y) for x, y in leaf}
    if len(mirrored.symmetric_difference(leaf)) > len(leaf) // 50:
        fail("the leaf is not left to right symmetric")
    return width, height


def check_emf(path, width, height, work):
    svg = os.path.join(work, "caflag.svg")
    subprocess.run(["emf2svg-conv", "-i", path, "-o", svg], check=True)
    text = open(svg, encoding="utf-8").read()
    m = re.search(r'<svg[^>]*\bwidth="([0-9.]+)"[^>]*\bheight="([0-9.]+)"', text)
    if m is None:
        fail("emf2svg gave no size: " + text[:200])
    w, h = float(m.group(1)), float(m.group(2))
    if abs(w - width) > 1 or abs(h - height) > 1:
        fail("emf2svg gives %gx%g, the drawing is %dx%d" % (w, h, width, height))
    if "<image" not in text:
        fail("emf2svg shows no bitmap")


def main():
    caflag, bmp, emf, work = sys.argv[1:5]
    os.makedirs(work, exist_ok=True)
    width, height = check_bmp(bmp)
    check_emf(emf, width, height, work)
    again_bmp, again_emf = os.path.join(work, "again.bmp"), os.path.join(work, "again.emf")
    subprocess.run([caflag, again_bmp, again_emf], check=True)
    for first, second in ((bmp, again_bmp), (emf, again_emf)):
        if open(first, "rb").read() != open(second, "rb").read():
            fail("%s differs from a second run" % first)
    print("caflag: %dx%d, %s and %s read by PIL and emf2svg" % (width, height, bmp, emf))


main()
