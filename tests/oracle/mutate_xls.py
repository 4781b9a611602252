"""Damaged copies of an Excel 97 "Workbook" stream, for the loader's checks
and the fuzz corpus. mutate(stream) yields (label, bytes) pairs:

- truncation at record boundaries and inside records;
- a record length above 8,224;
- an SST cut so that its strings run into a record other than CONTINUE;
- an SST unique count of 2^31;
- a BOUNDSHEET position past the end;
- a huge DIMENSIONS;
- an XF naming a missing font;
- formulas with a bad string length and a bad jump.
"""
import struct


def records(stream):
    """(offset, number, length) of each record."""
    out, pos = [], 0
    while pos + 4 <= len(stream):
        number, length = struct.unpack_from("<HH", stream, pos)
        out.append((pos, number, length))
        pos += 4 + length
    return out


def patched(stream, offset, fmt, value):
    data = bytearray(stream)
    struct.pack_into(fmt, data, offset, value)
    return bytes(data)


def first(recs, number):
    return next((r for r in recs if r[1] == number), None)


# Operand bytes of the file's fixed-size tokens by base code.
FIXED = {0x01: 4, 0x02: 4, 0x1A: 10, 0x1B: 4, 0x1C: 1, 0x1D: 1, 0x1E: 2, 0x1F: 8, 0x20: 7, 0x21: 2,
         0x22: 3, 0x23: 4, 0x24: 4, 0x25: 8, 0x26: 6, 0x27: 6, 0x28: 6, 0x29: 2, 0x2A: 4, 0x2B: 8,
         0x2C: 4, 0x2D: 8, 0x2E: 2, 0x2F: 2, 0x39: 6, 0x3A: 6, 0x3B: 10, 0x3C: 6, 0x3D: 10}


def tokens(stream, start, end):
    """(offset, base code) of each file-form token in stream[start:end],
    as far as they walk."""
    at = start
    while at < end:
        code = stream[at]
        base = code if code < 0x20 else (code & 0x1F) | 0x20
        if 0x03 <= base <= 0x16:
            size = 1
        elif base == 0x17 and at + 2 < end:
            option = stream[at + 2]
            size = 3 + stream[at + 1] * (2 if option & 1 else 1)
            size += (2 if option & 8 else 0) + (4 if option & 4 else 0)
        elif base == 0x19 and at + 3 < end:
            size = 4 + (2 * (stream[at + 2] + 256 * stream[at + 3] + 1) if stream[at + 1] & 0x04 else 0)
        elif base in FIXED:
            size = 1 + FIXED[base]
        else:
            return
        yield at, base
        at += size


def mutate(stream):
    recs = records(stream)
    for i, (pos, _, length) in enumerate(recs[1:], start=1):
        if i % 10 == 0:
            yield f"cut-at-{i}", stream[:pos]
            yield f"cut-inside-{i}", stream[:pos + 4 + length // 2]
    pos, _, _ = recs[len(recs) // 2]
    yield "length-9000", patched(stream, pos + 2, "<H", 9000)
    sst = first(recs, 0x00FC)
    if sst is not None:
        pos, _, length = sst
        yield "sst-count-2p31", patched(stream, pos + 8, "<I", 0x80000000)
        if length > 12:
            # The strings no longer fit their record: the next one must be
            # CONTINUE, and is not.
            yield "missing-continue", patched(stream, pos + 2, "<H", 12)
    sheet = first(recs, 0x0085)
    if sheet is not None:
        yield "boundsheet-past-end", patched(stream, sheet[0] + 4, "<I", len(stream) + 1000)
    dims = first(recs, 0x0200)
    if dims is not None:
        yield "huge-dimensions", patched(stream, dims[0] + 8, "<I", 0x7FFFFFFF)
    xfs = [r for r in recs if r[1] == 0x00E0]
    if xfs:
        yield "xf-missing-font", patched(stream, xfs[-1][0] + 4, "<H", 200)
    # The first string token and the first jump (IF, CHOOSE or skip) of any
    # formula: a character count past the record, a jump past the tokens.
    string = jump = None
    for pos, number, length in recs:
        if number != 0x0006 or length < 24:
            continue
        for at, base in tokens(stream, pos + 4 + 22, pos + 4 + length):
            if base == 0x17 and string is None:
                string = at
            if base == 0x19 and stream[at + 1] & 0x0E and jump is None:
                jump = at
    if string is not None:
        yield "formula-string-length", patched(stream, string + 1, "<B", 250)
    if jump is not None:
        yield "formula-bad-jump", patched(stream, jump + 2, "<H", 0x7000)
    # Always at least one bad formula: the first formula's token length
    # claims more than the record holds.
    formula = first(recs, 0x0006)
    if formula is not None:
        yield "formula-long-tokens", patched(stream, formula[0] + 4 + 20, "<H", 5000)
