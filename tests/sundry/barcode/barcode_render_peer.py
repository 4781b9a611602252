"""The barcode chain against independent programs: our PostScript rendered by
Ghostscript's own pnggray device, our display-device BMP held against that
rendering, file(1) and ZXingReader, and our metafile read by emf2svg.

usage: barcode_render_peer.py BARCODE_PROBE
"""
import base64
import io
import os
import re
import subprocess
import sys
import tempfile

from PIL import Image

failures = []


def check(name, cond, detail=""):
    if not cond:
        failures.append(name)
        print(f"FAIL {name}: {detail}")


def probe(env, *args, data=b""):
    out = subprocess.run([sys.argv[1], *args], input=data, capture_output=True, env=env, check=True)
    return out.stdout.decode().strip()


def dark_box(img):
    """Bounding box of the pixels that are not pure white (right/bottom exclusive)."""
    return Image.eval(img.convert("L"), lambda v: 255 - v).getbbox()


def zxing_bytes(path):
    out = subprocess.run(["ZXingReader", "-format", "PDF417", path], capture_output=True).stdout.decode("latin-1")
    m = re.search(r"^Bytes:\s*(.*)$", out, re.M)
    return m.group(1).strip() if m else None


def with_border(img, border):
    framed = Image.new("L", (img.width + 2 * border, img.height + 2 * border), 255)
    framed.paste(img.convert("L"), (border, border))
    return framed


def main():
    with tempfile.TemporaryDirectory() as tmp:
        env = dict(os.environ, HOME=tmp, TMPDIR=tmp, XDG_CONFIG_HOME=tmp, XDG_DATA_HOME=tmp)
        cases = [
            ("plain", b"Harbinlow barcode page", []),
            ("macro first", b"T2 return, page 1. " * 12, ["0", "3", "X"]),
            ("macro last", bytes(range(256)) * 2, ["2", "3", "X"]),
        ]
        for name, text, macro in cases:
            ps = os.path.join(tmp, f"{name}.ps")
            bmp = os.path.join(tmp, f"{name}.bmp")
            png = os.path.join(tmp, f"{name}.png")
            check(f"{name} ps", probe(env, "ps", ps, *macro, data=text) == "0")
            with open(ps) as f:
                scale = f.readline().split()
            columns, rows = int(scale[0]), int(float(scale[1])) // 3
            data_columns = (columns - 69) // 17

            subprocess.run(["gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dTextAlphaBits=4",
                            "-dGraphicAlphaBits=4", "-sDEVICE=pnggray", "-r72",
                            f"-sOutputFile={png}", ps], check=True, env=env)
            page = Image.open(png).convert("L")
            box = dark_box(page)
            check(f"{name} pnggray box", box is not None and
                  (box[2] - box[0], box[3] - box[1]) == (17 * data_columns + 69, 3 * rows), f"{box}")
            symbol = page.crop(box)
            framed = os.path.join(tmp, f"{name}-framed.png")
            with_border(symbol, 12).save(framed)
            check(f"{name} pnggray decodes", zxing_bytes(framed) == text.hex(" ").upper())

            check(f"{name} bmp", probe(env, "bmp", ps, bmp) == "0")
            described = subprocess.run(["file", "-b", bmp], capture_output=True).stdout.decode()
            want = f"{symbol.width} x {symbol.height} x 24"
            check(f"{name} file(1)", "PC bitmap" in described and want in described, described)
            ours = Image.open(bmp)
            check(f"{name} bmp pixels", ours.convert("L").tobytes() == symbol.tobytes()
                  and ours.size == symbol.size, f"{ours.size} vs {symbol.size}")
            red, green, blue = ours.convert("RGB").split()
            check(f"{name} bmp grey", red.tobytes() == green.tobytes() == blue.tobytes())
            check(f"{name} bmp decodes", zxing_bytes(bmp) == text.hex(" ").upper())

            emf = os.path.join(tmp, f"{name}.emf")
            svg = os.path.join(tmp, f"{name}.svg")
            check(f"{name} emf", probe(env, "emf", bmp, emf) == "0")
            subprocess.run(["emf2svg-conv", "-i", emf, "-o", svg], check=True, capture_output=True)
            with open(svg) as f:
                content = f.read()
            images = re.findall(r"<image[^>]*>", content)
            check(f"{name} svg image count", len(images) == 1, f"{len(images)} images")
            if images:
                tag = images[0]
                w = re.search(r'width="([\d.]+)"', tag)
                h = re.search(r'height="([\d.]+)"', tag)
                size = (float(w.group(1)), float(h.group(1))) if w and h else None
                check(f"{name} svg image size", size == (symbol.width, symbol.height), f"{size}")
                m = re.search(r'base64,([A-Za-z0-9+/=]+)', tag)
                if m:
                    embedded = Image.open(io.BytesIO(base64.b64decode(m.group(1)))).convert("RGB")
                    check(f"{name} svg pixels", embedded.tobytes() == ours.convert("RGB").tobytes())
                else:
                    check(f"{name} svg embedded png", False, tag[:200])
            if name == "macro first":
                check("default macro is 307 x 150", ours.size == (307, 150), f"{ours.size}")
    if failures:
        print(f"{len(failures)} failures")
        return 1
    print("rendering agrees with the peers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
