"""Draws the program's own tool bar pictures: 16 x 16 tiles with a short
label, one per button that has no stock picture. Run once by hand when a
picture changes; the BMP files are kept in the repository and the build
embeds them (bitmaps.txt lists them under their command numbers; lines of
other scripts stay).

usage: /usr/bin/python3 make_toolbar_bitmaps.py
"""
import os

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))

# command, file, label, tile colour
TILES = [
    (32844, "import_carry_forward", "CF", (70, 120, 180)),
    (1234, "add_gifi_forms", "G+", (60, 140, 90)),
    (33000, "balance_sheet", "BS", (40, 110, 160)),
    (33001, "income_statement", "IS", (40, 110, 160)),
    (33007, "instalments", "In", (40, 110, 160)),
    (33011, "summary", "Su", (120, 90, 160)),
    (32984, "gifi_code_list", "GC", (60, 140, 90)),
    (32863, "left_side_bar", None, (90, 90, 90)),
    (33025, "efile_information", "EF", (170, 110, 40)),
    (33015, "history", "Hi", (120, 90, 160)),
    (33063, "refile", "RF", (170, 70, 60)),
    (33016, "alberta_at1", "AB", (50, 90, 170)),
    (32968, "ready_to_file", "T2", (170, 70, 60)),
]


def tile(label, colour):
    image = Image.new("RGB", (16, 16), colour)
    draw = ImageDraw.Draw(image)
    draw.rectangle([0, 0, 15, 15], outline=(255, 255, 255))
    if label is None:
        # A pane on the left of a window.
        draw.rectangle([2, 2, 13, 13], outline=(255, 255, 255))
        draw.rectangle([3, 3, 6, 12], fill=(255, 255, 255))
        return image
    font = ImageFont.load_default()
    left, top, right, bottom = draw.textbbox((0, 0), label, font=font)
    x = (16 - (right - left)) // 2 - left
    y = (16 - (bottom - top)) // 2 - top
    draw.text((x, y), label, fill=(255, 255, 255), font=font)
    return image


def main():
    header = ["# The program's bitmaps: resource number and BMP file (made by the",
              "# make_*_bitmaps.py scripts). Tool bar pictures carry their command's number."]
    lines = []
    for command, name, label, colour in TILES:
        tile(label, colour).save(os.path.join(HERE, name + ".bmp"))
        lines.append("%d bitmaps/%s.bmp" % (command, name))
    path = os.path.join(HERE, "..", "bitmaps.txt")
    others = []
    if os.path.exists(path):
        with open(path) as f:
            others = [line for line in f.read().splitlines()
                      if line and not line.startswith("#") and line not in lines]
    with open(path, "w") as f:
        f.write("\n".join(header + lines + others) + "\n")


main()
