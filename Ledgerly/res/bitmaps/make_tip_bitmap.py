"""Draws the Tip of the Day's picture (112): a light bulb, 55 x 53, on
white, which the dialog turns into the button-shadow colour. Run once by
hand when the picture changes; the BMP is kept in the repository and the
build embeds it (bitmaps.txt lists it; lines of other scripts stay).

usage: /usr/bin/python3 make_tip_bitmap.py
"""
import os

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
LIST = os.path.join(HERE, "..", "bitmaps.txt")
WHITE = (255, 255, 255)


def bulb():
    image = Image.new("RGB", (55, 53), WHITE)
    draw = ImageDraw.Draw(image)
    draw.ellipse([14, 4, 41, 31], fill=(255, 236, 110), outline=(120, 100, 20), width=2)
    draw.rectangle([21, 30, 34, 38], fill=(255, 236, 110), outline=(120, 100, 20), width=2)
    for y in (40, 44):
        draw.rectangle([20, y, 35, y + 2], fill=(130, 130, 130))
    draw.rectangle([24, 48, 31, 50], fill=(90, 90, 90))
    draw.line([(27, 12), (27, 30)], fill=(200, 150, 20), width=1)
    return image


def main():
    ours = ["112 bitmaps/tip_bulb.bmp"]
    bulb().save(os.path.join(HERE, "tip_bulb.bmp"))
    with open(LIST) as f:
        kept = [line for line in f.read().splitlines() if line not in ours]
    with open(LIST, "w") as f:
        f.write("\n".join(kept + ours) + "\n")


main()
