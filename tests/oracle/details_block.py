#!/usr/bin/python3
"""The details block of a return file, written and read a second time.

The layout as this script carries it, with struct: a 32-bit little-endian
count and that many key and value strings for the entered values, then
(from version 231) the comments and (from version 261) the override marks
the same way. A string is a length prefix (one byte below 255; else 0xFF
and a 16-bit length below 0xFFFE; else 0xFF, 0xFFFF and a 32-bit length)
and its bytes. From version 120 every string is each byte XOR the key.

usage:
  details_block.py corpus DIR KEY
      writes one fixture per version the reader tells apart (two bytes of
      version, then the block) and truncations of some, the fuzz corpus.
  details_block.py check PROBE KEY WORK
      writes the fixtures afresh, has the probe read each (and every
      truncation of two) and compares what it read with what was written;
      then has the probe write a version-300 block of maps this script
      chooses and parses it field by field.
"""
import os
import shutil
import struct
import subprocess
import sys

VERSIONS = [10, 119, 120, 179, 180, 219, 220, 229, 230, 231, 260, 261, 269, 270, 280, 289,
            290, 299]
# The versions whose fixtures also hold strings at the 16- and 32-bit
# prefixes' edge.
LONG_STRINGS = (119, 290)
DISCARD_BELOW = 270  # the program's version text "2025.2" does not end in "1"


def entries(version):
    pairs = [
        (b"S=S9,R=20,C=6", b"1;1500.00"),
        (b"S=S9,R=21,C=2", b"0;" + b"x" * 252),  # a value of 254 bytes
        (b"S=S9,R=21,C=3", b"0;" + b"y" * 253),  # 255 bytes
        (b"S=T2_8,R=82,C=3", b"1;8.00"),
        (b"S=S4_6,R=5,C=2", b"1;6.00"),
    ]
    if version == 10:
        pairs.append((b"S=S9,R=30,C=2", b"1;3.00"))
    if version in LONG_STRINGS:
        pairs.append((b"S=S9,R=40,C=2", b"0;" + b"z" * 65532))  # 65,534 bytes
        pairs.append((b"S=S9,R=41,C=2", b"0;" + b"w" * 65533))  # 65,535 bytes
    return pairs


# A later pair with the key of an earlier one replaces it.
COMMENTS = [(b"S9,20-20,6-6", b"the first one"), (b"S9,21-22,2-3", b"another"),
            (b"S9,20-20,6-6", b"the second one")]
OVERRIDES = [(b"S9,21-21,2-2", b"1")]


def prefix(length):
    if length < 0xFF:
        return struct.pack("<B", length)
    if length < 0xFFFE:
        return struct.pack("<BH", 0xFF, length)
    return struct.pack("<BHI", 0xFF, 0xFFFF, length)


def scramble(data, key):
    return bytes(b ^ key for b in data)


def pairs_bytes(pairs, key):
    out = struct.pack("<i", len(pairs))
    for k, v in pairs:
        for text in (k, v):
            text = scramble(text, key) if key is not None else text
            out += prefix(len(text)) + text
    return out


def block(version, key):
    out = pairs_bytes(entries(version), key if version > 119 else None)
    if version > 230:
        out += pairs_bytes(COMMENTS, key)
    if version > 260:
        out += pairs_bytes(OVERRIDES, key)
    return out


def fixture(version, key):
    return struct.pack("<H", version) + block(version, key)


def expected(version):
    """What a reader keeps: the entries in order, the maps after the
    discard rule."""
    keep = version >= DISCARD_BELOW
    comments = dict(COMMENTS) if keep and version > 230 else {}
    overrides = dict(OVERRIDES) if keep and version > 260 else {}
    return entries(version), comments, overrides


def write_corpus(folder, key):
    os.makedirs(folder, exist_ok=True)
    for version in VERSIONS:
        data = fixture(version, key)
        with open(os.path.join(folder, "v%d.bin" % version), "wb") as f:
            f.write(data)
        if version in (120, 231, 280):
            for cut in (3, 6, len(data) // 2, len(data) - 1):
                with open(os.path.join(folder, "v%d_cut%d.bin" % (version, cut)), "wb") as f:
                    f.write(data[:cut])


class Parser:
    def __init__(self, data):
        self.data, self.pos = data, 0

    def take(self, fmt):
        values = struct.unpack_from(fmt, self.data, self.pos)
        self.pos += struct.calcsize(fmt)
        return values[0]

    def string(self):
        length = self.take("<B")
        if length == 0xFF:
            length = self.take("<H")
            if length == 0xFFFF:
                length = self.take("<I")
        text = self.data[self.pos:self.pos + length]
        if len(text) != length:
            raise ValueError("a string runs past the end")
        self.pos += length
        return text

    def pairs(self, key):
        count = self.take("<i")
        return [(scramble(self.string(), key), scramble(self.string(), key)) for _ in range(count)]


def parse_probe(out):
    """The probe's reading per file: ERROR, or entries, maps and bytes left."""
    results, current = {}, None
    for line in out.splitlines():
        fields = line.split("\t")
        if fields[0] == "FILE":
            current = {"entries": [], "comments": {}, "overrides": {}, "error": False}
            results[fields[1]] = current
        elif fields[0] == "ERROR":
            current["error"] = True
        elif fields[0] == "LEFT":
            current["left"] = int(fields[1])
        else:
            k, v = bytes.fromhex(fields[1]), bytes.fromhex(fields[2])
            if fields[0] == "E":
                current["entries"].append((k, v))
            else:
                current["comments" if fields[0] == "C" else "overrides"][k] = v
    return results


def check(probe, key, work):
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    failures, checks = [], 0
    args, files = [probe, "read"], {}
    for version in VERSIONS:
        data = fixture(version, key)
        path = os.path.join(work, "v%d.bin" % version)
        with open(path, "wb") as f:
            f.write(data[2:])
        args += [str(version), path]
        files[path] = ("whole", version)
        if version in (120, 290):
            for cut in range(0, len(data) - 2, 1 if len(data) < 4000 else 997):
                cut_path = os.path.join(work, "v%d_cut%d.bin" % (version, cut))
                with open(cut_path, "wb") as f:
                    f.write(data[2:2 + cut])
                args += [str(version), cut_path]
                files[cut_path] = ("cut", version)
    got = parse_probe(subprocess.run(args, check=True, capture_output=True).stdout.decode("latin-1"))
    for path, (kind, version) in files.items():
        checks += 1
        result = got.get(path)
        if result is None:
            failures.append("%s: the probe said nothing" % path)
        elif kind == "cut":
            if not result["error"] or result["entries"]:
                failures.append("%s: a block cut short was read" % path)
        else:
            want = expected(version)
            if result["error"] or result.get("left") != 0:
                failures.append("%s: not read whole" % path)
            elif (result["entries"], result["comments"], result["overrides"]) != want:
                failures.append("version %d: read %r, written %r" % (
                    version, [(k, v[:20]) for k, v in result["entries"]],
                    [(k, v[:20]) for k, v in want[0]]))

    # The program's own writer: entries with an empty value are left out and
    # not counted; every map in key order; everything scrambled.
    maps = {
        "E": [(b"S=S9,R=20,C=6", b"1;1500.00"), (b"S=A,R=1,C=1", b""),
              (b"S=S8_2,R=96,C=2", b"2;=2+3"), (b"S=S9,R=21,C=2", b"0;" + b"\x81" * 300),
              (b"S=S9,R=40,C=2", b"0;" + b"q" * 70000)],
        "C": [(b"S9,20-20,6-6", b"a comment"), (b"A,1-2,3-4", b"")],
        "O": [(b"S9,21-21,2-2", b"1")],
    }
    maps_file = os.path.join(work, "maps.txt")
    with open(maps_file, "w", encoding="ascii") as f:
        for kind, pairs in maps.items():
            for k, v in pairs:
                f.write("%s\t%s\t%s\n" % (kind, k.hex(), v.hex()))
    written = os.path.join(work, "v300.bin")
    subprocess.run([probe, "write", maps_file, written], check=True)
    with open(written, "rb") as f:
        parser = Parser(f.read())
    read = {"E": parser.pairs(key), "C": parser.pairs(key), "O": parser.pairs(key)}
    want = {"E": sorted((k, v) for k, v in maps["E"] if v), "C": sorted(maps["C"]),
            "O": sorted(maps["O"])}
    checks += 1
    if read != want or parser.pos != len(parser.data):
        failures.append("the program's version-300 block reads %r, not %r" % (
            {k: [(a, b[:20]) for a, b in v] for k, v in read.items()},
            {k: [(a, b[:20]) for a, b in v] for k, v in want.items()}))
    for failure in failures:
        print("FAIL:", failure)
    print("%d checks, %d failures" % (checks, len(failures)))
    return 1 if failures else 0


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "corpus":
        write_corpus(sys.argv[2], int(sys.argv[3], 0))
        return 0
    if len(sys.argv) == 5 and sys.argv[1] == "check":
        return check(sys.argv[2], int(sys.argv[3], 0), os.path.abspath(sys.argv[4]))
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main())
