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
    for pos, number, length in recs:
        if number != 0x0006 or length < 24:
            continue
        tokens = pos + 4 + 22
        code = stream[tokens]
        if code == 0x17:
            yield "formula-string-length", patched(stream, tokens + 1, "<B", 250)
        if code == 0x19 or 0x19 in stream[tokens:pos + 4 + length]:
            at = stream.index(0x19, tokens, pos + 4 + length)
            yield "formula-bad-jump", patched(stream, at + 2, "<H", 0x7000)
            break
    # Always at least one bad formula: the first formula's token length
    # claims more than the record holds.
    formula = first(recs, 0x0006)
    if formula is not None:
        yield "formula-long-tokens", patched(stream, formula[0] + 4 + 20, "<H", 5000)
