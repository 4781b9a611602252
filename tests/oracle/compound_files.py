"""Holds our compound-file layer against olefile and libgsf's gsf tool.

usage: compound_files.py STORAGE_TOOL

1. A file our layer writes is listed and read back by olefile and by
   `gsf list` / `gsf cat`: the same storages and streams, the same bytes.
2. Files the peers write (`gsf createole` from a folder, then a stream
   rewritten in place by olefile) read back through our layer unchanged.
3. Damaged files (truncated, garbage, chains and directories that loop)
   give a clean error from our layer: exit 1, never a crash, a sanitizer
   report or a file with elements silently missing.
"""
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

import olefile

TOOL = sys.argv[1]
failures = []
ENV = dict(os.environ)
WORK_ROOT = os.path.join(os.environ["HARBINLOW_BINARY_DIR"], "testtmp")
# A sanitizer report must not pass for the tool's own "cannot open" exit.
ENV["ASAN_OPTIONS"] = ENV.get("ASAN_OPTIONS", "") + ":exitcode=86"
ENV["UBSAN_OPTIONS"] = ENV.get("UBSAN_OPTIONS", "") + ":exitcode=86"


def check(condition, message):
    if not condition:
        failures.append(message)


def run_tool(*args):
    return subprocess.run([TOOL, *args], capture_output=True, env=ENV)


def tree(folder):
    """{relative path: bytes, or None for a folder}"""
    found = {}
    for root, dirs, files in os.walk(folder):
        rel = os.path.relpath(root, folder)
        for d in dirs:
            found[os.path.normpath(os.path.join(rel, d))] = None
        for f in files:
            with open(os.path.join(root, f), "rb") as h:
                found[os.path.normpath(os.path.join(rel, f))] = h.read()
    return found


def olefile_tree(path):
    found = {}
    with olefile.OleFileIO(path) as ole:
        for entry in ole.listdir(streams=True, storages=True):
            name = "/".join(entry)
            if ole.get_type(entry) == olefile.STGTY_STORAGE:
                found[name] = None
            else:
                found[name] = ole.openstream(entry).read()
    return found


GSF_LINE = re.compile(r"^([df])\s+(?:\S+\s+\S+\s+)?(\d+) (.*)$")


def gsf_tree(path, expected):
    """Names and sizes from `gsf list`, bytes from `gsf cat`."""
    listing = subprocess.run(["gsf", "list", path], capture_output=True, check=True, env=ENV)
    found = {}
    for line in listing.stdout.decode("utf-8").splitlines()[1:]:
        m = GSF_LINE.match(line)
        check(m is not None, f"gsf list: unreadable line {line!r}")
        if not m or m.group(3) == "*root*":
            continue
        kind, size, name = m.group(1), int(m.group(2)), m.group(3)
        # gsf lists a storage without children as an empty file.
        if kind == "d" or (size == 0 and expected.get(name, b"") is None):
            found[name] = None
            continue
        cat = subprocess.run(["gsf", "cat", path, name], capture_output=True, check=True,
                             env=ENV)
        check(len(cat.stdout) == size, f"gsf: {name} lists {size} bytes, cat gives {len(cat.stdout)}")
        found[name] = cat.stdout
    return found


def compare(label, got, expected):
    for name in sorted(set(got) | set(expected)):
        if name not in got:
            failures.append(f"{label}: {name} missing")
        elif name not in expected:
            failures.append(f"{label}: unexpected {name}")
        elif got[name] != expected[name]:
            failures.append(f"{label}: {name} differs")


def written_by_layer(work):
    path = os.path.join(work, "layer.cfb")
    mirror = os.path.join(work, "layer-mirror")
    result = run_tool("write", path, mirror)
    check(result.returncode == 0, f"write failed: {result.stderr.decode()}")
    expected = tree(mirror)
    check(len(expected) > 5, "the layer wrote too few elements to be a check")
    compare("olefile reading the layer's file", olefile_tree(path), expected)
    compare("gsf reading the layer's file", gsf_tree(path, expected), expected)
    return path


def written_by_peers(work, rng):
    source = os.path.join(work, "peer-source")
    os.makedirs(os.path.join(source, "Folder", "Nested"))
    sizes = {"Workbook": 120000, "Book": 4096, "Tiny": 1, "Edge": 4095,
             "Folder/Inner": 5000, "Folder/Nested/Leaf": 300, "Caf\u00e9": 77}
    for name, size in sizes.items():
        with open(os.path.join(source, name), "wb") as h:
            h.write(rng.randbytes(size))
    path = os.path.join(work, "peer.cfb")
    subprocess.run(["gsf", "createole", path, *sorted(os.listdir(source))],
                   cwd=source, capture_output=True, check=True, env=ENV)
    out = os.path.join(work, "peer-read")
    result = run_tool("extract", path, out)
    check(result.returncode == 0, f"extract of gsf's file failed: {result.stderr.decode()}")
    compare("layer reading gsf's file", tree(out), tree(source))

    # olefile rewrites a big and a small stream in place (it can keep sizes only).
    rewritten = os.path.join(work, "peer-rewritten.cfb")
    shutil.copy(path, rewritten)
    expected = olefile_tree(path)
    with olefile.OleFileIO(rewritten, write_mode=True) as ole:
        for name in ("Workbook", "Folder/Inner", "Tiny"):
            data = rng.randbytes(len(expected[name]))
            ole.write_stream(name, data)
            expected[name] = data
    out = os.path.join(work, "peer-rewritten-read")
    result = run_tool("extract", rewritten, out)
    check(result.returncode == 0, f"extract of olefile's file failed: {result.stderr.decode()}")
    compare("layer reading olefile's rewrite", tree(out), expected)


def fat_entry_offset(data, sector_size, sector):
    """File offset of the FAT entry that says which sector follows `sector`
    (for files whose FAT sectors are all listed in the header)."""
    per_sector = sector_size // 4
    difat = [int.from_bytes(data[0x4C + 4 * i:0x50 + 4 * i], "little") for i in range(109)]
    return (difat[sector // per_sector] + 1) * sector_size + (sector % per_sector) * 4


def damaged_variants(base, rng):
    with open(base, "rb") as h:
        data = h.read()
    variants = {}
    for cut in (0, 4, 8, 100, 511, 512, 1024, len(data) // 2, len(data) - 512, len(data) - 1):
        variants[f"truncated at {cut}"] = data[:cut]
    variants["random bytes"] = rng.randbytes(4096)
    variants["signature then random bytes"] = data[:8] + rng.randbytes(4096)
    variants["header then random bytes"] = data[:512] + rng.randbytes(len(data) - 512)

    with olefile.OleFileIO(base) as ole:
        workbook = ole.direntries[ole._find("Workbook")]
        start = workbook.isectStart
        chain = [start]
        while len(chain) < 6:
            chain.append(ole.fat[chain[-1]])

        def patched(offset, value):
            copy = bytearray(data)
            copy[offset:offset + 4] = value.to_bytes(4, "little")
            return bytes(copy)

        variants["sector chain loops on itself"] = patched(fat_entry_offset(data, ole.sectorsize, start), start)
        variants["sector chain loops back"] = patched(fat_entry_offset(data, ole.sectorsize, chain[5]), chain[1])
        variants["sector chain runs past the file"] = patched(fat_entry_offset(data, ole.sectorsize, chain[2]),
                                                              0x00FFFFF0)
        # Directory entries: 128 bytes each, along the directory's sector chain.
        per_sector = ole.sectorsize // 128
        dir_chain = [ole.first_dir_sector]
        while ole.fat[dir_chain[-1]] < 0xFFFFFFFA:
            dir_chain.append(ole.fat[dir_chain[-1]])

        def entry_offset(index):
            return (dir_chain[index // per_sector] + 1) * ole.sectorsize + (index % per_sector) * 128

        root = entry_offset(0)
        child = int.from_bytes(data[root + 0x4C:root + 0x50], "little")
        variants["root's child is the root"] = patched(root + 0x4C, 0)
        variants["sibling is itself"] = patched(entry_offset(child) + 0x44, child)
        variants["sibling is the root"] = patched(entry_offset(child) + 0x48, 0)
        workbook_entry = entry_offset(ole._find("Workbook"))
        variants["stream size past the file"] = patched(workbook_entry + 0x78, 0x7FFFFFF0)
        variants["directory chain loops"] = patched(fat_entry_offset(data, ole.sectorsize,
                                                                     ole.first_dir_sector),
                                                    ole.first_dir_sector)
    return variants


def damaged_files_fail_cleanly(work, base, rng):
    for label, content in damaged_variants(base, rng).items():
        path = os.path.join(work, "damaged.cfb")
        with open(path, "wb") as h:
            h.write(content)
        out = os.path.join(work, "damaged-read")
        shutil.rmtree(out, ignore_errors=True)
        result = run_tool("extract", path, out)
        err = result.stderr.decode(errors="replace")
        check("Sanitizer" not in err and result.returncode in (0, 1),
              f"{label}: crashed (exit {result.returncode}): {err[-2000:]}")
        check(result.returncode != 0, f"{label}: opened without an error")


def main():
    rng = random.Random(20250)
    os.makedirs(WORK_ROOT, exist_ok=True)
    work = tempfile.mkdtemp(prefix="compound-", dir=WORK_ROOT)
    # The peers run in a private home too.
    for var in ("HOME", "TMPDIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"):
        ENV[var] = work
    try:
        base = written_by_layer(work)
        written_by_peers(work, rng)
        damaged_files_fail_cleanly(work, base, rng)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for f in failures:
        print("FAIL:", f)
    print(f"compound files: {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
