"""Draws the start screen's pictures: the two marks a user puts on a recent
return (293 a red flag, 294 a green tick) and the list's sort arrows (329
ascending, 330 descending), 16 x 16 each. The arrows stand on the 3-D face
grey (192), which the program shows in the theme's own colour. Run once by
hand when a picture changes; the BMP files are kept in the repository and
the build embeds them (bitmaps.txt lists them; lines of other scripts stay).

usage: /usr/bin/python3 make_start_screen_bitmaps.py
"""
import os

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
LIST = os.path.join(HERE, "..", "bitmaps.txt")
FACE = (192, 192, 192)
WHITE = (255, 255, 255)


def flag():
    image = Image.new("RGB", (16, 16), WHITE)
    draw = ImageDraw.Draw(image)
    draw.line([(3, 1), (3, 14)], fill=(60, 60, 60), width=2)
    draw.polygon([(4, 2), (13, 4), (4, 8)], fill=(200, 30, 30))
    return image


def tick():
    image = Image.new("RGB", (16, 16), WHITE)
    draw = ImageDraw.Draw(image)
    draw.line([(2, 8), (6, 12), (13, 3)], fill=(20, 140, 40), width=3)
    return image


def arrow(up):
    image = Image.new("RGB", (16, 16), FACE)
    draw = ImageDraw.Draw(image)
    points = [(4, 10), (11, 10), (7.5, 5)] if up else [(4, 6), (11, 6), (7.5, 11)]
    draw.polygon(points, fill=(96, 96, 96))
    return image


PICTURES = [
    (293, "mark_flag", flag),
    (294, "mark_tick", tick),
    (329, "sort_ascending", lambda: arrow(True)),
    (330, "sort_descending", lambda: arrow(False)),
]


def main():
    ours = ["%d bitmaps/%s.bmp" % (number, name) for number, name, _ in PICTURES]
    for _, name, draw in PICTURES:
        draw().save(os.path.join(HERE, name + ".bmp"))
    with open(LIST) as f:
        kept = [line for line in f.read().splitlines() if line not in ours]
    with open(LIST, "w") as f:
        f.write("\n".join(kept + ours) + "\n")


main()
