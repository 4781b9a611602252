#!/usr/bin/python3
"""PIL's side of the picture check.

  picture_peer.py gradient <bmp>        writes a 64 x 32 red-to-blue gradient
  picture_peer.py psnr <bmp> <ppm>      PIL's resize of the BMP to the PPM's
                                        size against the PPM: the PSNR in dB
  picture_peer.py images <pdf>          pdfimages -list: "PAGE TYPE WIDTH HEIGHT"
                                        for each image of the document
"""
import math
import subprocess
import sys

from PIL import Image


def gradient(path):
    image = Image.new("RGB", (64, 32))
    for x in range(64):
        for y in range(32):
            t = x / 63.0
            image.putpixel((x, y), (round(255 * (1 - t)), round(64 * y / 31.0), round(255 * t)))
    image.save(path, "BMP")


def psnr(bmp, ppm):
    rendered = Image.open(ppm).convert("RGB")
    expected = Image.open(bmp).convert("RGB").resize(rendered.size, Image.BILINEAR)
    a = rendered.tobytes()
    b = expected.tobytes()
    mse = sum((x - y) ** 2 for x, y in zip(a, b)) / len(a)
    print("inf" if mse == 0 else f"{10 * math.log10(255 * 255 / mse):.2f}")


def images(pdf):
    listing = subprocess.run(["pdfimages", "-list", pdf], check=True, capture_output=True,
                             text=True).stdout
    for line in listing.splitlines()[2:]:
        fields = line.split()
        if fields:
            print(fields[0], fields[2], fields[3], fields[4])


if __name__ == "__main__":
    if sys.argv[1] == "gradient":
        gradient(sys.argv[2])
    elif sys.argv[1] == "images":
        images(sys.argv[2])
    else:
        psnr(sys.argv[2], sys.argv[3])
