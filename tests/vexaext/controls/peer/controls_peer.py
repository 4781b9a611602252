#!/usr/bin/python3
"""Independent answers for the controls library's checks.

  controls_peer.py files DIR
      Writes files of seeded random bytes (some with zero bytes) into DIR
      and prints "name hex" per file: the hex of the bytes Python reads up
      to the first zero byte ("-" for none).
  controls_peer.py pictures DIR WIDTH HEIGHT
      Writes smooth BMP pictures with PIL (24-bit, 8-bit palette, 1-bit)
      into DIR and, beside each, PIL's resize of it to WIDTH x HEIGHT as
      "<name>.resized.png"; prints the names.
"""
import os
import random
import sys

from PIL import Image


def files(folder):
    draw = random.Random(42)
    shapes = {
        "empty.bin": b"",
        "text.txt": b"Line one\r\nLine two\r\n\xe9t\xe9 \x80\r\n",
        "zero-first.bin": b"\x00after",
        "zero-middle.bin": b"before\x00after\x00more",
        "large.bin": bytes(draw.randrange(1, 256) for _ in range(250000)) + b"\x00tail",
        "random.bin": bytes(draw.randrange(0, 256) for _ in range(5000)),
    }
    for name, data in shapes.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)
    for name in shapes:
        with open(os.path.join(folder, name), "rb") as source:
            text = source.read().split(b"\x00")[0]
        print(name, text.hex() or "-")


def gradient(width, height):
    picture = Image.new("RGB", (width, height))
    pixels = picture.load()
    for y in range(height):
        for x in range(width):
            pixels[x, y] = (x * 255 // (width - 1), y * 255 // (height - 1),
                            (x + y) * 255 // (width + height - 2))
    return picture


def pictures(folder, width, height):
    source = gradient(48, 32)
    kinds = {
        "rgb24": source,
        "pal8": source.quantize(64),
        # Halves of black and white, so stretching keeps its edge sharp.
        "mono1": Image.eval(source.convert("L"), lambda v: 255 if v > 127 else 0).convert("1"),
    }
    for name, picture in kinds.items():
        path = os.path.join(folder, name + ".bmp")
        picture.save(path)
        with Image.open(path) as stored:
            stored.convert("RGB").resize((width, height), Image.NEAREST).save(
                os.path.join(folder, name + ".resized.png"))
        print(name)


def main():
    if sys.argv[1] == "files":
        files(sys.argv[2])
    elif sys.argv[1] == "pictures":
        pictures(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
    else:
        sys.exit("unknown command " + sys.argv[1])


if __name__ == "__main__":
    main()
