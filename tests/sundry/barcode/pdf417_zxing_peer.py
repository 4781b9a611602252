"""PDF417 symbols from our encoder, read back by zxing-cpp's ZXingReader:
the bytes and the correction level must come back, plain and inverted, and
Macro segments must show their place in the sequence.

usage: pdf417_zxing_peer.py PDF417_PROBE
"""
import os
import random
import sys
import tempfile

from pdf417_common import encode, write_image, zxing_read

failures = []


def check(name, cond, detail=""):
    if not cond:
        failures.append(f"{name}: {detail}")
        print(f"FAIL {name}: {detail}")


def read_back(tmp, symbol, inverted):
    path = os.path.join(tmp, "s.pgm")
    write_image(symbol, path, inverted=inverted)
    return zxing_read(path)


def round_trip(probe, tmp, name, text, raw_expect=None, **options):
    for flip in (0, 128):
        opts = dict(options)
        opts["options"] = opts.get("options", 0) ^ flip
        invert = bool(opts["options"] & 128)
        symbol = encode(probe, text, **opts)
        label = f"{name} {'inverted' if invert else 'plain'}"
        check(label, symbol.error == 0, f"encoder error {symbol.error}")
        if symbol.error:
            continue
        got = read_back(tmp, symbol, invert)
        want = (raw_expect if raw_expect is not None else text).hex(" ").upper()
        check(label, got.get("Bytes", "") == want, f"bytes {got.get('Bytes')!r} want {want[:80]}")
        check(label, got.get("EC Level") == str(symbol.level),
              f"level {got.get('EC Level')} want {symbol.level}")


def largest(probe, make, options):
    """The longest text of the family that still encodes."""
    lo, hi = 1, 5420
    while lo < hi:
        mid = (lo + hi + 1) // 2
        if encode(probe, make(mid), **options).error == 0:
            lo = mid
        else:
            hi = mid - 1
    return lo


def base900(data):
    """Byte compaction of whole groups of six, as the reader undoes it."""
    out = []
    for i in range(0, len(data) - len(data) % 6, 6):
        v = int.from_bytes(data[i:i + 6], "big")
        group = []
        for _ in range(5):
            group.append(v % 900)
            v //= 900
        out += reversed(group)
    return out + list(data[len(data) - len(data) % 6:])


def main():
    probe = sys.argv[1]
    rng = random.Random(15438)
    with tempfile.TemporaryDirectory() as tmp:
        cases = [
            ("plain text", b"Hello, World! Corporation return 2024."),
            ("mixed case", b"aBcDeF ghIJK lmnop; <tag> @home [x] ~!"),
            ("digits 12 in text", b"Account 123456789012 end"),
            ("digits 13 in text", b"Account 1234567890123 end"),
            ("0x92 between text", b"It\x92s fine"),
            ("0x96 between text", b"pages 1\x964"),
            ("0xE9 between text", b"Caf\xe9 au lait"),
            ("bytes run", bytes(range(0x80, 0xA0))),
            ("control bytes", b"\x00\x01\x02text\x7f"),
        ]
        for n in range(8, 13):
            cases.append((f"all digits {n}", b"98765432109876"[:n]))
        alphabet = (b"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
                    b" ,.;:!?-/$%&*()'\"\r\n\t\x92\x96\xe9\xc9")
        mixed = bytes(rng.choice(alphabet) for _ in range(900)) + b"1234567890123456" * 8
        cases.append(("1 KB mixed", mixed[:1024]))
        for name, text in cases:
            round_trip(probe, tmp, name, text)

        families = [
            ("largest text", lambda n: b"AbC12, "[:7] * (n // 7) + b"AbC12, "[:n % 7], 0),
            ("largest digit run", lambda n: b"7" * n, 0),
            ("largest byte string", lambda n: bytes((i * 37) % 256 for i in range(n)), 0),
            ("largest Macro bytes", lambda n: b"x" * n, 439),
        ]
        for name, make, options in families:
            extra = {"index": 0, "count": 1, "fileid": "X", "columns": 14, "rows": 50} if options else {}
            n = largest(probe, make, dict(options=options, **extra))
            check(name, encode(probe, make(n + 1), options=options, **extra).error == 1,
                  f"{n + 1} bytes should not fit")
            round_trip(probe, tmp, f"{name} ({n})", make(n), options=options, **extra)

        blocks = [b"PDF", bytes(range(256))[:12], bytes(range(200, 213))]
        for block in blocks:
            latch = 924 if len(block) % 6 == 0 else 901
            cws = [latch] + base900(block)
            raw = " ".join(str(c) for c in [len(cws) + 1] + cws)
            round_trip(probe, tmp, f"raw {len(block)} bytes", b"", raw_expect=block,
                       options=64, raw=raw)

        macro_text = b"Schedule 1 line 2 " * 20
        for index, want in ((0, "symbol 1 of 0 (parity/id: '719')"),
                            (1, "symbol 2 of 0 (parity/id: '719')"),
                            (2, "symbol 3 of 3 (parity/id: '719')")):
            symbol = encode(probe, macro_text, options=439, columns=14, rows=50,
                            index=index, count=3, fileid="X")
            check(f"macro {index} shape", (symbol.bit_columns, symbol.rows) == (307, 50),
                  f"{symbol.bit_columns} x {symbol.rows}")
            got = read_back(tmp, symbol, True)
            check(f"macro {index}", got.get("Structured Append") == want,
                  f"{got.get('Structured Append')!r}")
            check(f"macro {index} bytes", got.get("Bytes") == macro_text.hex(" ").upper(), "")
    if failures:
        print(f"{len(failures)} failures")
        return 1
    print("all symbols read back")
    return 0


if __name__ == "__main__":
    sys.exit(main())
