#!/usr/bin/python3
"""Source texts become Windows-1252 as iconv converts them: every character
iconv takes (iconv -f UTF-8 -t WINDOWS-1252) reaches the template as the
byte iconv gives, and every character iconv refuses the compiler refuses at
its line and column, except the five bytes the code page leaves undefined
(0x81, 0x8D, 0x8F, 0x90, 0x9D), which Windows maps to U+0081 ... and so
does the compiler.

usage: tpl_iconv_peer.py TPLC TEMPLATE_PROBE SOURCE_FOLDER WORK_FOLDER
"""
import os
import re
import shutil
import subprocess
import sys

TPLC, PROBE, SRC, WORK = (os.path.abspath(p) for p in sys.argv[1:5])
UNDEFINED = {0x81: 0x81, 0x8D: 0x8D, 0x8F: 0x8F, 0x90: 0x90, 0x9D: 0x9D}
# Every character of the first two planes' blocks a source may plausibly
# hold, and a few beyond.
CANDIDATES = ([c for c in range(1, 0x250) if chr(c) not in '\n\r"\\'] + list(range(0x2000, 0x2070)) +
              [0x02C6, 0x02DC, 0x20AC, 0x2122, 0x4E2D, 0xFFFD, 0x1F600])
FIRST_LINE = 5  # after the header and "page 1"


def source_for(chars):
    lines = ["tpl 1", "form S50", "include styles", "page 1"]
    lines += ['A%d "x%s"' % (i + 1, chr(c)) for i, c in enumerate(chars)]
    return "\n".join(lines) + "\n"


def iconv(chars):
    """iconv's bytes for each character; None when it refuses one."""
    text = "".join("x%s\n" % chr(c) for c in chars).encode("utf-8")
    out = subprocess.run(["iconv", "-c", "-f", "UTF-8", "-t", "WINDOWS-1252"], input=text, capture_output=True)
    result = []
    for line in out.stdout.split(b"\n")[:len(chars)]:
        result.append(line[1:] if len(line) > 1 else None)
    return result


def main():
    shutil.rmtree(WORK, ignore_errors=True)
    tree = os.path.join(WORK, "src")
    shutil.copytree(SRC, tree)
    source = os.path.join(tree, "forms", "S50.tpl")
    failures = []
    theirs = iconv(CANDIDATES)
    with open(source, "w", encoding="utf-8") as f:
        f.write(source_for(CANDIDATES))
    result = subprocess.run([TPLC, "--src", tree, "--out", os.path.join(WORK, "all.t"), "forms/S50.tpl"],
                            capture_output=True, text=True)
    refused = {}
    for m in re.finditer(r"forms/S50\.tpl:(\d+):(\d+): character U\+([0-9A-F]+) is not in Windows-1252",
                         result.stderr):
        line, column, code = int(m.group(1)), int(m.group(2)), int(m.group(3), 16)
        index = line - FIRST_LINE
        if not (0 <= index < len(CANDIDATES)) or CANDIDATES[index] != code:
            failures.append("an error names U+%04X at line %d" % (code, line))
            continue
        if column != len('A%d "x' % (index + 1)) + 1:
            failures.append("U+%04X is reported at column %d" % (code, column))
        refused[code] = True
    accepted = []
    for c, bytes_ in zip(CANDIDATES, theirs):
        expected_refusal = bytes_ is None and c not in UNDEFINED
        if expected_refusal != (c in refused):
            failures.append("U+%04X: iconv %s it, the compiler %s it" % (c, "refuses" if bytes_ is None else "takes",
                                                                       "refuses" if c in refused else "takes"))
        if c not in refused:
            accepted.append((c, bytes([UNDEFINED[c]]) if bytes_ is None else bytes_))
    with open(source, "w", encoding="utf-8") as f:
        f.write(source_for([c for c, _ in accepted]))
    template = os.path.join(WORK, "accepted.t")
    build = subprocess.run([TPLC, "--src", tree, "--out", template, "forms/S50.tpl"], capture_output=True, text=True)
    if build.returncode != 0:
        failures.append("the accepted characters do not build: " + build.stderr[:2000])
    else:
        probe = subprocess.run([PROBE, template], capture_output=True, text=True, check=True).stdout
        held = {}
        for line in probe.splitlines():
            sheet, ref, hex_ = line.split("\t")
            held[ref] = bytes.fromhex(hex_)
        for i, (c, want) in enumerate(accepted):
            got = held.get("A%d" % (i + 1))
            if got != b"x" + want:
                failures.append("U+%04X: the template holds %r, iconv gives %r" % (c, got, b"x" + want))
    for failure in failures:
        print(failure)
    print("%d characters: %d refused by the compiler" % (len(CANDIDATES), len(refused)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
