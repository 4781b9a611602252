"""Holds our Windows-1252 tables against Python's cp1252 codec and its
Unicode character data.

usage: cp1252_tables.py TEXT_PROBE

For each byte: the codec's character (the five bytes the codec leaves
undefined are reported as such; Windows maps them to the C1 control of the
same number, and so must we), str.upper()/str.lower() mapped back to a byte
when the result is one character of the code page (else the byte stays), and
the character classes. Also every BMP code point our tables encode must be
one the codec encodes, to the same byte.
"""
import string
import subprocess
import sys
import unicodedata

CLASS_BITS = {
    "upper": 0x0001, "lower": 0x0002, "digit": 0x0004, "space": 0x0008,
    "punct": 0x0010, "control": 0x0020, "blank": 0x0040, "hexdigit": 0x0080,
    "alpha": 0x0100, "defined": 0x0200,
}


def decoded(b):
    """The codec's character, or None where the codec has none."""
    try:
        return bytes([b]).decode("cp1252")
    except UnicodeDecodeError:
        return None


def case_byte(b, ch, mapped):
    if len(mapped) == 1:
        try:
            return mapped.encode("cp1252")[0]
        except UnicodeEncodeError:
            pass
    return b


def classes(ch):
    cat = unicodedata.category(ch)
    digit = ch.isdigit()
    return {
        "upper": ch.isupper(),
        "lower": ch.islower(),
        "digit": digit,
        "space": ch.isspace(),
        # symbols, punctuation, the fractions and the soft hyphen
        "punct": (cat[0] in "PS" or cat in ("No", "Cf")) and not digit,
        "control": cat == "Cc",
        "blank": ch == "\t" or cat == "Zs",
        "hexdigit": ch in string.hexdigits,
        "alpha": ch.isalpha(),
        "defined": True,
    }


def run(probe, mode):
    out = subprocess.run([probe, mode], check=True, capture_output=True, text=True).stdout
    return [line.split() for line in out.splitlines()]


def main():
    probe = sys.argv[1]
    faults = []
    undefined = []
    for fields in run(probe, "tables"):
        b, u16, upper, lower, mask = (int(f, 16) for f in fields)
        ch = decoded(b)
        if ch is None:
            undefined.append(b)
            ch = chr(b)  # Windows' mapping of an undefined byte
        if u16 != ord(ch):
            faults.append(f"byte {b:02x}: U+{u16:04X}, codec says U+{ord(ch):04X}")
        for name, got, want in (("upper", upper, case_byte(b, ch, ch.upper())),
                                ("lower", lower, case_byte(b, ch, ch.lower()))):
            if got != want:
                faults.append(f"byte {b:02x} {name}: {got:02x}, Python says {want:02x}")
        for name, want in classes(ch).items():
            got = bool(mask & CLASS_BITS[name])
            if got != want:
                faults.append(f"byte {b:02x} {ch!r} {name}: {got}, Python says {want}")

    ours = {int(cp, 16): int(b, 16) for cp, b in run(probe, "encodable")}
    theirs = {}
    for cp in range(0x10000):
        if 0xD800 <= cp <= 0xDFFF:
            continue
        try:
            theirs[cp] = chr(cp).encode("cp1252")[0]
        except UnicodeEncodeError:
            pass
    for b in undefined:
        theirs[b] = b
    for cp in sorted(set(ours) | set(theirs)):
        if ours.get(cp) != theirs.get(cp):
            faults.append(f"U+{cp:04X}: ours {ours.get(cp)}, codec {theirs.get(cp)}")

    print(f"undefined in the codec: {' '.join(f'{b:02x}' for b in undefined)}")
    if undefined != [0x81, 0x8D, 0x8F, 0x90, 0x9D]:
        faults.append("the codec's undefined bytes are not the five Windows leaves open")
    for f in faults:
        print(f)
    print(f"{len(faults)} differences")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
