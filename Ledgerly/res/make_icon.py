"""Draws the program's icon for the desktop: a 48 x 48 PNG of a ledger page
with a green tick, kept in the repository beside this script and installed
as share/icons/hicolor/48x48/apps/harbinlow.png. Run once by hand when the
picture changes.

usage: /usr/bin/python3 make_icon.py
"""
import os

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))


def icon():
    image = Image.new("RGBA", (48, 48), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    # The page, its binding and its ruled lines.
    draw.rounded_rectangle([6, 3, 41, 44], radius=3, fill=(250, 250, 245, 255), outline=(60, 80, 120, 255), width=2)
    draw.rectangle([6, 3, 12, 44], fill=(40, 90, 160, 255))
    for y in range(12, 40, 6):
        draw.line([(16, y), (37, y)], fill=(150, 170, 200, 255), width=1)
    # The tick of a return that checks out.
    draw.line([(18, 27), (24, 34), (37, 17)], fill=(20, 140, 40, 255), width=4)
    return image


icon().save(os.path.join(HERE, "harbinlow.png"))
