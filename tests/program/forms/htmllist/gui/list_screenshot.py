#!/usr/bin/python3
"""What the screen shows of the HTML list, read by PIL.

Grabs a rectangle of the screen into a PNG (kept for a person to look at)
and answers, in that picture's coordinates: the colour at a point of the
selected item where nothing is written, and how many pixels of a link's
rectangle are blue (blue near full, red and green low: the link's text and
its underline).

usage: list_screenshot.py OUT.png X Y W H SEL_X SEL_Y  LINK_L LINK_T LINK_R LINK_B ...
prints "selection R G B" and, per link rectangle, "link L T R B: N blue".
"""
import sys

from PIL import ImageGrab


def main():
    out = sys.argv[1]
    x, y, w, h, sel_x, sel_y = map(int, sys.argv[2:8])
    links = list(map(int, sys.argv[8:]))
    shot = ImageGrab.grab(bbox=(x, y, x + w, y + h)).convert("RGB")
    shot.save(out)
    print("selection %d %d %d" % shot.getpixel((sel_x, sel_y)))
    for i in range(0, len(links), 4):
        left, top, right, bottom = links[i:i + 4]
        blue = 0
        for px in range(left, right):
            for py in range(top, bottom):
                r, g, b = shot.getpixel((px, py))
                if b >= 200 and r <= 60 and g <= 60:
                    blue += 1
        print("link %d %d %d %d: %d blue" % (left, top, right, bottom, blue))
    return 0


if __name__ == "__main__":
    sys.exit(main())
