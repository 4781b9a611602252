"""Shared helpers of the PDF417 peer scripts: run the encoder probe and
turn its matrix into an image an outside reader can take."""
import atexit
import os
import subprocess
import sys


class Symbol:
    def __init__(self, out):
        lines = out.split("\n")
        fields = {}
        i = 0
        while i < len(lines) and lines[i] and lines[i] != "matrix":
            key, _, value = lines[i].partition(" ")
            fields[key] = value
            i += 1
        self.error = int(fields["error"])
        if self.error:
            return
        self.level = int(fields["level"])
        self.columns = int(fields["columns"])
        self.rows = int(fields["rows"])
        self.bit_columns = int(fields["bitcolumns"])
        self.codewords = [int(c) for c in fields["codewords"].split()]
        hex_rows = [l for l in lines[i + 1:] if l]
        self.bits = []
        for h in hex_rows:
            b = bin(int(h, 16))[2:].zfill(len(h) * 4)
            self.bits.append([int(ch) for ch in b])

    def dark(self, row, col, inverted):
        return self.bits[row][col] != (1 if inverted else 0)


class _Probe:
    """One encoder probe process that answers every request of the run, so
    the sanitizer build starts once; its exit status is checked at the end
    (the leak checker reports then)."""

    def __init__(self, path):
        self.process = subprocess.Popen([path], stdin=subprocess.PIPE, stdout=subprocess.PIPE)

    def encode(self, text, options):
        request = b"".join(b"%s %s\n" % (k.encode(), str(v).encode()) for k, v in options.items())
        self.process.stdin.write(request + b"text %d\n" % len(text) + text)
        self.process.stdin.flush()
        lines = []
        while True:
            line = self.process.stdout.readline()
            if not line:
                raise RuntimeError("the encoder probe ended before answering (status %s)"
                                   % self.process.wait())
            if line == b"end\n":
                return "".join(lines)
            lines.append(line.decode("ascii"))

    def close(self):
        self.process.stdin.close()
        return self.process.wait()


_probes = {}


def _close_probes():
    for path, probe in _probes.items():
        status = probe.close()
        if status != 0:
            print(f"FAIL the encoder probe {path} ended with status {status}", flush=True)
            sys.stderr.flush()
            os._exit(1)


atexit.register(_close_probes)


def encode(probe, text=b"", **options):
    if probe not in _probes:
        _probes[probe] = _Probe(probe)
    return Symbol(_probes[probe].encode(text, options))


def write_image(symbol, path, inverted=False, scale=3, quiet=4):
    """Greyscale PGM: each module scale pixels wide, each row 3 modules tall,
    with a white border of quiet modules."""
    width = (symbol.bit_columns + 2 * quiet) * scale
    height = (symbol.rows * 3 + 2 * quiet) * scale
    pixels = bytearray([255]) * (width * height)
    for r in range(symbol.rows):
        for c in range(symbol.bit_columns):
            if not symbol.dark(r, c, inverted):
                continue
            for y in range((quiet + 3 * r) * scale, (quiet + 3 * r + 3) * scale):
                start = y * width + (quiet + c) * scale
                pixels[start:start + scale] = b"\0" * scale
    with open(path, "wb") as f:
        f.write(b"P5\n%d %d\n255\n" % (width, height))
        f.write(pixels)


def zxing_read(path):
    """ZXingReader's fields for the one PDF417 symbol in the image."""
    out = subprocess.run(["ZXingReader", "-format", "PDF417", path],
                         capture_output=True, check=False).stdout.decode("latin-1")
    fields = {}
    for line in out.splitlines():
        key, sep, value = line.partition(":")
        if sep:
            fields.setdefault(key.strip(), value.strip())
    return fields
