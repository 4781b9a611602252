"""Holds our collation against ICU's en_US collator (python3-icu).

usage: collation_order.py TEXT_PROBE WORDS_FILE

Every pair of words is compared by ICU and by us (through TEXT_PROBE):
- our case-insensitive order must equal ICU at secondary strength;
- our case-sensitive order must equal ICU at tertiary strength wherever ICU
  tells the words apart (where ICU sees them as equal we break the tie by
  the bytes, so any order is fine);
- the wide (UTF-16) forms must give the same answers as the narrow ones.
Pairs that involve a character in KNOWN_DIFFERENCES are left out, with the
reason written there.
"""
import itertools
import subprocess
import sys

import icu

# Characters where our order knowingly differs from ICU's, each with the
# reason. Empty at present: the fractions and superscript digits, the usual
# suspects, carry ICU's own expansions in our table (one, fraction slash,
# two; the digit at the tertiary level), so they agree.
KNOWN_DIFFERENCES = {
}


def load_words(path):
    words = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line and not line.startswith("#"):
                words.append(line)
    for b in range(256):
        ch = bytes([b]).decode("cp1252", errors="ignore") or chr(b)
        words += [ch, "a" + ch + "b", ch + "A", "Z" + ch]
    letters = "aAáÁàäåæÆeéEßsSo"
    words += ["".join(p) for p in itertools.product(letters, repeat=2)]
    words += ["".join(p) + "z" for p in itertools.product("eéÉE", repeat=3)]
    seen = set()
    return [w for w in words if not (w in seen or seen.add(w))]


def decodes(b):
    try:
        bytes([b]).decode("cp1252")
        return True
    except UnicodeDecodeError:
        return False


# The bytes the codec leaves undefined travel as their C1 control, as Windows
# maps them.
UNDEFINED = {chr(b) for b in range(256) if not decodes(b)}


def encode(word):
    return bytes(ord(c) if c in UNDEFINED else c.encode("cp1252")[0] for c in word)


def sign(v):
    return (v > 0) - (v < 0)


def main():
    probe, words_path = sys.argv[1], sys.argv[2]
    words = load_words(words_path)
    collator = icu.Collator.createInstance(icu.Locale("en_US"))
    keys = {}
    for strength in (icu.Collator.SECONDARY, icu.Collator.TERTIARY):
        collator.setStrength(strength)
        keys[strength] = [collator.getSortKey(w) for w in words]

    feed = "".join(encode(w).hex() + "\n" for w in words)
    out = subprocess.run([probe, "collate"], input=feed, check=True,
                         capture_output=True, text=True).stdout.split("\n")

    faults = []
    skipped = 0
    line = 0
    sec, ter = keys[icu.Collator.SECONDARY], keys[icu.Collator.TERTIARY]
    for i in range(len(words)):
        for j in range(i + 1, len(words)):
            cs, ci, wcs, wci = (int(v) for v in out[line].split())
            line += 1
            a, b = words[i], words[j]
            if any(c in KNOWN_DIFFERENCES for c in a + b):
                skipped += 1
                continue
            want_ci = sign((sec[i] > sec[j]) - (sec[i] < sec[j]))
            want_cs = sign((ter[i] > ter[j]) - (ter[i] < ter[j]))
            if ci != want_ci:
                faults.append(f"no case {a!r} {b!r}: ours {ci}, ICU {want_ci}")
            if want_cs != 0 and cs != want_cs:
                faults.append(f"case {a!r} {b!r}: ours {cs}, ICU {want_cs}")
            if (wcs, wci) != (cs, ci):
                faults.append(f"wide {a!r} {b!r}: ({wcs}, {wci}) against ({cs}, {ci})")

    for f in faults[:200]:
        print(f)
    print(f"{len(words)} words, {line} pairs, {skipped} left out as known differences, "
          f"{len(faults)} differences")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
