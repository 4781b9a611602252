#!/usr/bin/python3
"""A second writer of return files, straight from the format's
tables with struct: it pins the byte layout the program writes and reads.

  return_file_corpus.py corpus DIR
      writes the fuzz corpus: the fixtures and their truncations, each with
      a first byte that chooses open (0) or import (1) mode.
The program's tests open every whole fixture (return_file_test.cpp) and the
fuzz target replays them all. parse() reads a file back field by field
from the same tables (return_file_peer.py checks the program's saves).
"""
import os
import struct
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


class Reader:
    """Reads a return file field by field; ValueError on anything the
    format does not allow, including bytes left over at the end."""

    def __init__(self, data):
        self.data = data
        self.at = 0

    def take(self, n):
        if n < 0 or self.at + n > len(self.data):
            raise ValueError("read past the end at %d (%d bytes wanted)" % (self.at, n))
        out = self.data[self.at:self.at + n]
        self.at += n
        return out

    def i32(self):
        return struct.unpack("<i", self.take(4))[0]

    def u32(self):
        return struct.unpack("<I", self.take(4))[0]

    def cstr(self):
        n = self.take(1)[0]
        if n == 0xFF:
            n = struct.unpack("<H", self.take(2))[0]
            if n == 0xFFFE:
                raise ValueError("a wide string at %d" % self.at)
            if n == 0xFFFF:
                n = self.u32()
        return self.take(n).decode("cp1252")

    def count(self, size):
        n = self.i32()
        if n < 0 or n * size > len(self.data) - self.at:
            raise ValueError("count %d at %d" % (n, self.at))
        return n


def parse(data):
    """A return file written with a software code, as a dict of its fields."""
    r = Reader(data)
    out = {"code": r.cstr(), "version": r.i32()}
    version = out["version"]
    if version >= 180:
        out["text"] = r.cstr()
    out["form_set"] = r.i32()
    if version > 11:
        out["password"] = scramble(r.cstr())
    if version > 200:
        out["first_int"] = r.i32()
    if version > 220:
        out["second_int"] = r.i32()
    out["tree"] = [r.u32() for _ in range(r.count(4))]
    out["tree_comments"] = []
    if version >= 280:
        for _ in range(r.count(5)):
            form = r.u32()
            out["tree_comments"].append((form, r.cstr()))

    def pairs():
        items = []
        for _ in range(r.count(2)):
            key = scramble(r.cstr())
            items.append((key, scramble(r.cstr())))
        return items
    out["entries"] = pairs()
    out["comments"] = pairs() if version >= 231 else []
    out["overrides"] = pairs() if version >= 261 else []
    if r.at != len(data):
        raise ValueError("%d bytes left after the details block" % (len(data) - r.at))
    return out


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


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] != "corpus":
        sys.exit("usage: return_file_corpus.py corpus DIR")
    write_corpus(sys.argv[2])
