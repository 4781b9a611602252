#!/usr/bin/python3
"""A second writer and reader of return files, straight from the format's
tables with struct: it pins the byte layout the program writes and reads.

  return_file_peer.py corpus DIR
      writes the fuzz corpus: the fixtures and their truncations, each with
      a first byte that chooses open (0) or import (1) mode.
  return_file_peer.py check PROBE WORKDIR
      writes the fixtures, has the probe open every one (it prints what it
      read), then has it save a return and parses that file field by field.
"""
import os
import struct
import subprocess
import sys

KEY = 0x1B


def cstr(text):
    """The archive's string: 1-byte length below 255, else 0xFF and a 16-bit
    length below 0xFFFE, else 0xFF, 0xFFFF and a 32-bit length."""
    data = text.encode("cp1252")
    n = len(data)
    if n < 255:
        return struct.pack("<B", n) + data
    if n < 0xFFFE:
        return struct.pack("<BH", 0xFF, n) + data
    return struct.pack("<BHI", 0xFF, 0xFFFF, n) + data


def scramble(text):
    return "".join(chr(ord(c) ^ KEY) for c in text)


def i32(value):
    return struct.pack("<i", value)


def u32(value):
    return struct.pack("<I", value)


def header(version=300, code="HL25", password="", text="2025.2"):
    out = cstr(code) if code is not None else b""
    out += i32(version)
    if version >= 180:
        out += cstr(text)
    out += i32(8)
    if version > 11:
        out += cstr(scramble(password))
    if version > 200:
        out += i32(1)
    if version > 220:
        out += i32(1)
    return out


def tree(entries, comments=None, version=300):
    out = i32(len(entries)) + b"".join(u32(e) for e in entries)
    if version >= 280:
        comments = comments or {}
        out += i32(len(comments))
        for form, text in comments.items():
            out += u32(form) + cstr(text)
    return out


def details(entries, comments=(), overrides=(), version=300):
    def pairs(items):
        return i32(len(items)) + b"".join(
            cstr(scramble(k)) + cstr(scramble(v)) for k, v in items)
    out = pairs(entries)
    if version >= 231:
        out += pairs(comments)
    if version >= 261:
        out += pairs(overrides)
    return out


T2, INFO, S24 = 26, 223, 53


def fixtures():
    """name -> (import mode, bytes)"""
    entries = [("S=Ref,R=2,C=2", "Maple Ltd."), ("S=Ref,R=4,C=5", "Memo"),
               ("S=Ref,R=2,C=2", "Later Ltd.")]
    long_values = [("S=Ref,R=%d,C=5" % (10 + i), "x" * n)
                   for i, n in enumerate((254, 255, 65534, 65535))]
    return {
        "plain": (0, header() + tree([0, 2, T2, INFO, 3, 1]) + details(entries)),
        "password": (0, header(password="abc") + tree([T2]) + details([])),
        "comments": (0, header() + tree([2, T2, S24 | 2 << 16, 0xFFFFFFFF],
                                        {T2: "Jacket", S24: "Minutes"})
                     + details(entries, [("S=Ref,R=2,C=2", "Name")],
                               [("S=Ref,R=3,C=2", "1")])),
        "v279": (1, header(279, "HL23", text="2023.2") + tree([T2], version=279)
                 + details(entries, [("S=Ref,R=2,C=2", "c")], [("S=Ref,R=3,C=2", "1")],
                           version=279)),
        "v280": (1, header(280, "HL24", text="2024.2") + tree([T2], {T2: "J"}, version=280)
                 + details(entries, version=280)),
        "v210": (1, header(210, None, text="2010.1") + tree([T2], version=210)
                 + details(entries, version=210)),
        "long": (0, header() + tree([T2], {T2: "c" * 65535}) + details(long_values)),
        "v301": (0, header(301)),
        "v10001": (0, header(10001)),
        "cor": (1, b"200\x1d1\nBODY OF A COR FILE"),
    }


def write_corpus(folder):
    os.makedirs(folder, exist_ok=True)
    for name, (mode, data) in fixtures().items():
        blob = bytes([mode]) + data
        if len(blob) > 4096:
            # Long fixtures only whole: their cuts add nothing but time.
            cuts = []
        else:
            cuts = sorted({len(blob) // 2, len(blob) - 1, 12})
        with open(os.path.join(folder, name + ".bin"), "wb") as f:
            f.write(blob)
        for cut in cuts:
            if 1 < cut < len(blob):
                with open(os.path.join(folder, "%s-cut%d.bin" % (name, cut)), "wb") as f:
                    f.write(blob[:cut])


class Reader:
    def __init__(self, data):
        self.data, self.pos = data, 0

    def take(self, fmt):
        values = struct.unpack_from(fmt, self.data, self.pos)
        self.pos += struct.calcsize(fmt)
        return values[0] if len(values) == 1 else values

    def string(self):
        n = self.take("<B")
        if n == 0xFF:
            n = self.take("<H")
            if n == 0xFFFF:
                n = self.take("<I")
        text = self.data[self.pos:self.pos + n].decode("cp1252")
        self.pos += n
        return text


def check(probe, workdir):
    os.makedirs(workdir, exist_ok=True)
    failures = []
    expected = {"plain": "version=300 forms=%d entries=2" % 6,
                "password": "version=300 forms=1 entries=0",
                "comments": "version=300 forms=3 entries=2 comments=1 overrides=1 treecomments=2 maxcopy=2",
                "v279": "version=279 forms=1 entries=2 comments=0 overrides=0",
                "v280": "version=280 forms=1 entries=2",
                "v210": "version=210 forms=1 entries=2",
                "long": "version=300 forms=1 entries=4 longest=65535 treecomment=65535",
                "v301": "refused", "v10001": "refused", "cor": "refused"}
    for name, (mode, data) in fixtures().items():
        path = os.path.join(workdir, name + ".t252")
        with open(path, "wb") as f:
            f.write(data)
        out = subprocess.run([probe, "open", path, str(mode)], capture_output=True,
                             text=True, check=False).stdout.strip()
        for part in expected[name].split():
            if part not in out.split():
                failures.append("%s: %r lacks %r" % (name, out, part))
    saved = os.path.join(workdir, "saved.t252")
    subprocess.run([probe, "save", saved], check=True)
    with open(saved, "rb") as f:
        r = Reader(f.read())
    fields = [r.take("<B"), r.data[1:5].decode()]
    r.pos = 5
    fields += [r.take("<i"), r.string(), r.take("<i"), r.string(), r.take("<i"), r.take("<i")]
    want = [4, "HL25", 300, "2025.2", 8, scramble("pw"), 1, 1]
    if fields != want:
        failures.append("saved header %r, expected %r" % (fields, want))
    count = r.take("<i")
    forms = [r.take("<I") for _ in range(count)]
    ncomments = r.take("<i")
    tree_comments = {r.take("<I"): r.string() for _ in range(ncomments)}
    if T2 not in forms or tree_comments.get(T2) != "Jacket":
        failures.append("saved tree %r %r" % (forms, tree_comments))
    blocks = []
    for _ in range(3):
        n = r.take("<i")
        blocks.append({scramble(r.string()): scramble(r.string()) for _ in range(n)})
    if blocks[0].get("S=Ref,R=2,C=2") != "Maple Ltd.":
        failures.append("saved entries %r" % blocks[0])
    if r.pos != len(r.data):
        failures.append("saved file has %d bytes after its last block" % (len(r.data) - r.pos))
    for failure in failures:
        print("FAIL", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    if sys.argv[1] == "corpus":
        write_corpus(sys.argv[2])
        sys.exit(0)
    sys.exit(check(sys.argv[2], sys.argv[3]))
