"""Damaged copies of a compound file, for the engine's stream-file checks.

mutate(data) -> [(label, bytes)]: truncations, looping FAT chains, sector
numbers out of range, a huge directory and bad sector-size shifts, each made
from the file's own header and directory so that it hits the structure it
names.
"""
import struct

FREE, END = 0xFFFFFFFF, 0xFFFFFFFE


def u16(b, at):
    return struct.unpack_from("<H", b, at)[0]


def u32(b, at):
    return struct.unpack_from("<I", b, at)[0]


def put32(b, at, value):
    struct.pack_into("<I", b, at, value & 0xFFFFFFFF)


class Layout:
    def __init__(self, data):
        self.data = data
        self.shift = u16(data, 0x1E)
        self.size = 1 << self.shift
        self.first_dir = u32(data, 0x30)
        self.fat_sectors = [u32(data, 0x4C + 4 * i) for i in range(min(u32(data, 0x2C), 109))]

    def offset(self, sector):
        return (sector + 1) * self.size

    def fat_offset(self, sector):
        """Where the FAT entry of a sector lies in the file."""
        per = self.size // 4
        fat = self.fat_sectors[sector // per]
        return self.offset(fat) + 4 * (sector % per)

    def fat(self, sector):
        return u32(self.data, self.fat_offset(sector))

    def dir_entries(self):
        """(file offset, name, type, start, size) of the first directory sector."""
        entries = []
        base = self.offset(self.first_dir)
        for i in range(self.size // 128):
            at = base + 128 * i
            if at + 128 > len(self.data):
                break
            length = u16(self.data, at + 64)
            name = self.data[at:at + max(length - 2, 0)].decode("utf-16-le", "replace")
            entries.append((at, name, self.data[at + 66], u32(self.data, at + 116),
                            u32(self.data, at + 120)))
        return entries


def mutate(data):
    data = bytes(data)
    out = []

    def variant(label, change):
        b = bytearray(data)
        change(b)
        out.append((label, bytes(b)))

    for n in (0, 8, 511, 512, 513, len(data) // 2, len(data) - 1):
        out.append((f"truncated_{n}", data[:n]))

    lay = Layout(data)
    streams = [e for e in lay.dir_entries() if e[2] == 2]
    big = max(streams, key=lambda e: e[4]) if streams else None

    # Looping chains: the directory's own, and the largest stream's.
    variant("dir_chain_loop", lambda b: put32(b, lay.fat_offset(lay.first_dir), lay.first_dir))
    if big and big[4] >= u32(data, 0x38):
        start = big[3]
        nxt = lay.fat(start)
        variant("stream_chain_self_loop", lambda b: put32(b, lay.fat_offset(start), start))
        if nxt < 0xFFFFFFFA:
            variant("stream_chain_back_loop", lambda b: put32(b, lay.fat_offset(nxt), start))
        variant("stream_chain_free", lambda b: put32(b, lay.fat_offset(start), FREE))

    # Sector numbers out of range.
    variant("dir_start_out_of_range", lambda b: put32(b, 0x30, 0x00FFFFF0))
    variant("fat_sector_out_of_range", lambda b: put32(b, 0x4C, 0x7FFFFFF0))
    variant("fat_count_huge", lambda b: put32(b, 0x2C, 0x7FFFFFFF))
    variant("minifat_start_out_of_range", lambda b: put32(b, 0x3C, 0x00FFFFF0))
    if big:
        at = big[0]
        variant("stream_start_out_of_range", lambda b: put32(b, at + 116, 0x00FFFFF0))
        variant("stream_size_huge", lambda b: put32(b, at + 120, 0xFFFFFFF0))
        variant("stream_size_high_word", lambda b: put32(b, at + 124, 0x7FFFFFFF))
        variant("fat_entry_out_of_range", lambda b: put32(b, lay.fat_offset(big[3]), 0x00FFFFF0))

    # A huge directory: more sectors claimed, and sibling ids far beyond it.
    variant("dir_sector_count_huge", lambda b: put32(b, 0x28, 0xFFFFFFFF))
    root = lay.offset(lay.first_dir)
    variant("dir_child_out_of_range", lambda b: put32(b, root + 76, 0x7FFFFFF0))
    for e in lay.dir_entries()[1:2]:
        variant("dir_sibling_out_of_range", lambda b, at=e[0]: put32(b, at + 68, 0x00FFFFFF))
        variant("dir_sibling_self", lambda b, at=e[0]: put32(b, at + 72, 1))

    # Bad sector-size shifts.
    for shift in (0, 7, 8, 10, 12, 16, 31, 0xFFFF):
        variant(f"sector_shift_{shift}", lambda b, s=shift: struct.pack_into("<H", b, 0x1E, s))
    variant("mini_shift_huge", lambda b: struct.pack_into("<H", b, 0x20, 0xFFFF))
    return out
