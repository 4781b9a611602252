"""Our PDF417 matrices bit for bit against BWIPP (npm bwip-js, pinned in
tests/package.json), given our codewords, shape and level.

usage: pdf417_bwipp_peer.py PDF417_PROBE
"""
import json
import os
import subprocess
import sys

from pdf417_common import encode

HERE = os.path.dirname(os.path.abspath(__file__))


def bwipp_matrices(symbols):
    """BWIPP's rows for each symbol, from one node process."""
    request = json.dumps([{"codewords": s.codewords[1:], "columns": s.columns, "rows": s.rows,
                           "level": s.level} for s in symbols])
    out = subprocess.run(["node", os.path.join(HERE, "bwipp_raw.js")], input=request.encode(),
                         capture_output=True, check=True).stdout.decode()
    return json.loads(out)


def main():
    probe = sys.argv[1]
    macro = dict(options=439, index=1, count=3, fileid="X")
    cases = [
        # 1 x 3 holds only the length descriptor, which BWIPP refuses as empty data.
        ("1 x 4", (1, 4), b"", dict(options=64 | 16 | 1, columns=1, rows=3, level=0, raw="2 65")),
        ("3 x 6", (3, 6), b"PDF417", dict(options=1, columns=3, rows=6)),
        ("14 x 50", (14, 50), b"Macro segment text", dict(columns=14, rows=50, **macro)),
        ("15 x 50", (15, 50), b"w" * 800, dict(columns=14, rows=50, level=5, **macro)),
        ("16 x 58", (16, 58), b"square 16", dict(options=1, columns=20, rows=90)),
        ("29 x 32", (29, 32), b"square 29 1234567890123", dict(options=1, columns=30, rows=90)),
    ]
    failures = 0
    compared = []  # (label, our rows, symbol)
    for name, shape, text, options in cases:
        for flip in (0, 128):
            opts = dict(options)
            opts["options"] ^= flip
            inverted = bool(opts["options"] & 128)
            symbol = encode(probe, text, **opts)
            label = f"{name} {'inverted' if inverted else 'plain'}"
            if symbol.error or (symbol.columns, symbol.rows) != shape:
                print(f"FAIL {label}: error {symbol.error}, shape {getattr(symbol, 'columns', '?')}"
                      f" x {getattr(symbol, 'rows', '?')}")
                failures += 1
                continue
            ours = ["".join("1" if symbol.dark(r, c, inverted) else "0"
                            for c in range(symbol.bit_columns)) for r in range(symbol.rows)]
            compared.append((label, ours, symbol))
    all_theirs = bwipp_matrices([symbol for _, _, symbol in compared]) if compared else []
    for (label, ours, _), theirs in zip(compared, all_theirs, strict=True):
        if ours != theirs:
            bad = next((i for i, (a, b) in enumerate(zip(ours, theirs)) if a != b), None)
            print(f"FAIL {label}: rows differ (first at {bad}; {len(ours)} vs {len(theirs)} rows)")
            failures += 1
    if failures:
        print(f"{failures} failures")
        return 1
    print("all matrices equal BWIPP's")
    return 0


if __name__ == "__main__":
    sys.exit(main())
