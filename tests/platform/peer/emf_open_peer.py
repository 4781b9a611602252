#!/usr/bin/python3
"""The platform's GetEnhMetaFileA against emf2svg: Sundry's ConverBmp2Emf
writes a metafile of a BMP made here; emf2svg-conv converts the same file.
The picture we open has the size of the image emf2svg finds in it, and
played at that size it shows the image's pixels.

    emf_open_peer.py EMF_OPEN_PROBE
"""
import base64
import io
import os
import re
import struct
import subprocess
import sys
import tempfile

from PIL import Image


def bmp_bytes(width, height, pixel):
    stride = (width * 3 + 3) & ~3
    rows = b""
    for y in range(height - 1, -1, -1):
        row = b"".join(bytes(reversed(pixel(x, y))) for x in range(width))
        rows += row + b"\0" * (stride - len(row))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    head = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(rows), 0, 0, 14 + len(info))
    return head + info + rows


def main():
    probe = sys.argv[1]
    cases = [
        # (emf2svg sizes a one-pixel picture as "nan": the smallest is 2 x 1.)
        (2, 1, lambda x, y: (200, 10, 30)),
        (7, 5, lambda x, y: (x * 30, y * 50, 255 - x * y * 5)),
        (33, 12, lambda x, y: (255, 255, 255) if (x + y) % 3 else (0, 0, 128)),
    ]
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        for width, height, pixel in cases:
            name = f"{width}x{height}"
            bmp = os.path.join(tmp, f"{name}.bmp")
            emf = os.path.join(tmp, f"{name}.emf")
            svg = os.path.join(tmp, f"{name}.svg")
            with open(bmp, "wb") as f:
                f.write(bmp_bytes(width, height, pixel))
            out = subprocess.run([probe, bmp, emf], capture_output=True, text=True,
                                 check=True).stdout.split("\n")
            if len(out) < 1 or out[0] in ("refused", "not written"):
                failures.append(f"{name}: {out[0] if out else 'no output'}")
                continue
            ours = tuple(int(v) for v in out[0].split())
            subprocess.run(["emf2svg-conv", "-i", emf, "-o", svg], check=True,
                           capture_output=True)
            with open(svg) as f:
                content = f.read()
            images = re.findall(r"<image[^>]*>", content)
            if len(images) != 1:
                failures.append(f"{name}: emf2svg found {len(images)} images")
                continue
            tag = images[0]
            w = re.search(r'\swidth="([\d.]+)"', tag)
            h = re.search(r'\sheight="([\d.]+)"', tag)
            if not w or not h:
                failures.append(f"{name}: emf2svg's image has no size: {tag[:120]}")
                continue
            w, h = float(w.group(1)), float(h.group(1))
            if ours != (round(w), round(h)):
                failures.append(f"{name}: size {ours} against emf2svg's {(w, h)}")
            embedded = Image.open(io.BytesIO(base64.b64decode(
                re.search(r"base64,([A-Za-z0-9+/=]+)", tag).group(1)))).convert("RGB")
            want = ["".join("%02X%02X%02X" % embedded.getpixel((x, y)) for x in range(embedded.width))
                    for y in range(embedded.height)]
            if out[1:1 + len(want)] != want:
                failures.append(f"{name}: played pixels differ from emf2svg's image")
    for f in failures:
        print("FAIL", f)
    if failures:
        return 1
    print(f"{len(cases)} pictures agree with emf2svg")
    return 0


if __name__ == "__main__":
    sys.exit(main())
