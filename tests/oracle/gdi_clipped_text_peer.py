#!/usr/bin/python3
"""Clipped text on a PDF page, read back with poppler.

A worksheet prints each number clipped to its cell; a cell just big enough
for its text must show every digit whole. For several sizes and positions,
the probe prints a number clipped to a tight cell (its row's height, the
text's width and a pixel or two) and the same number, on the same line,
clipped to a roomy cell that stays clear of the text. pdftoppm rasterises
the page well above the device's resolution; the ink of each pair must
cover the same rows and as many columns, else the clip cut off a part of
the digits that the cell holds.

usage: gdi_clipped_text_peer.py PROBE FONTS_CONF
"""
import os
import subprocess
import sys
import tempfile

from PIL import Image

DPI = 600  # the page's device units
RASTER_DPI = 1200
FACE = "Arial"
TEXT = "1,234,567.89"
ROOMY_SHIFT = 2400  # device units right of the tight cell: whole raster pixels
ROW_PITCH = 260
GAP_ABOVE = 9  # the row's top above the text's, as a worksheet leaves it
# Heights (device units) and sub-point offsets of the row's top, so that the
# text's top falls on different fractions of a point.
HEIGHTS = [-67, -83, -100, -133]
OFFSETS = [0, 3, 5]


def run(args, env):
    return subprocess.run(args, env=env, check=True, capture_output=True, text=True).stdout


def ink_box(image, box):
    """The ink's (left, top, right, bottom) inside box, in raster pixels."""
    crop = image.crop(box).point(lambda v: 255 if v < 160 else 0)
    return crop.getbbox()


def main():
    probe, fonts_conf = sys.argv[1], sys.argv[2]
    base = os.path.join(os.environ.get("HARBINLOW_BINARY_DIR", tempfile.gettempdir()), "testtmp")
    os.makedirs(base, exist_ok=True)
    with tempfile.TemporaryDirectory(dir=base) as folder:
        env = dict(os.environ, HOME=folder, XDG_CACHE_HOME=os.path.join(folder, "cache"),
                   FONTCONFIG_FILE=fonts_conf)
        cases, args = [], []
        row_top = 100
        for height in HEIGHTS:
            width, _, ascent, descent = map(int, run([probe, "measure", FACE, str(height), TEXT],
                                                     env).split())
            for offset in OFFSETS:
                top = row_top + offset
                x, y = 100, top + GAP_ABOVE
                tight = (x - 2, top, x + width + 2, y + ascent + descent)
                roomy = (x + ROOMY_SHIFT - 100, top - 40, x + ROOMY_SHIFT + width + 300,
                         y + ascent + descent + 40)
                for (left, t, right, bottom), at in ((tight, x), (roomy, x + ROOMY_SHIFT)):
                    args += [FACE, str(height), str(left), str(t), str(right), str(bottom),
                             str(at), str(y), TEXT]
                cases.append((height, offset, tight, roomy))
                row_top += ROW_PITCH
        pdf = os.path.join(folder, "cells.pdf")
        run([probe, "cells", pdf, str(DPI)] + args, env)
        scale = RASTER_DPI / DPI
        stem = os.path.join(folder, "cells")
        run(["pdftoppm", "-gray", "-r", str(RASTER_DPI), "-x", "0", "-y", "0",
             "-W", str(int(5000 * scale)), "-H", str(int((row_top + 100) * scale)),
             "-singlefile", pdf, stem], env)
        image = Image.open(stem + ".pgm")
        failures = 0
        for height, offset, tight, roomy in cases:
            # Both cells seen through the roomy one's window, the tight one's
            # shifted back by whole raster pixels.
            window = [int(v * scale) for v in roomy]
            shifted = [window[0] - int(ROOMY_SHIFT * scale), window[1],
                       window[2] - int(ROOMY_SHIFT * scale), window[3]]
            seen_tight = ink_box(image, shifted)
            seen_roomy = ink_box(image, window)
            ok = seen_tight is not None and seen_tight == seen_roomy
            print(f"height {height} offset {offset}: tight {seen_tight} roomy {seen_roomy}"
                  f" {'ok' if ok else 'FAIL'}")
            failures += not ok
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
