"""The code-page exports against iconv and Python's codecs, unicodedata,
urllib.parse and uuid.

usage: codepages_peer.py SUNDRY_PROBE
"""
import random
import sys
import unicodedata
import urllib.parse
import uuid

from probe import Probe, peer

UNDEFINED = [0x81, 0x8D, 0x8F, 0x90, 0x9D]
DEFINED = [b for b in range(1, 256) if b not in UNDEFINED]


def char_of(b):
    """The character of a Windows-1252 byte; the undefined bytes are the C1
    controls of the same number, as Windows maps them."""
    return chr(b) if b in UNDEFINED else bytes([b]).decode("cp1252")


def ansi_of(text):
    """Windows-1252 of a text, "?" for what the code page lacks."""
    return b"".join(bytes([ord(ch)]) if ord(ch) in UNDEFINED
                    else ch.encode("cp1252", errors="replace") for ch in text)


def main():
    p = Probe(sys.argv[1])
    rng = random.Random(7)

    # Windows-1252 to UTF-16 and back, against iconv.
    samples = [bytes(DEFINED)] + [bytes(rng.choice(DEFINED) for _ in range(rng.randrange(1, 200)))
                                  for _ in range(20)]
    for text in samples:
        utf16 = peer("iconv", "-f", "WINDOWS-1252", "-t", "UTF-16LE", data=text)
        p.expect(f"Ansi2WChar {text[:20]!r}", p.run("ansi2wchar", data=text), utf16 + b"\0\0")
        back = peer("iconv", "-f", "UTF-16LE", "-t", "WINDOWS-1252", data=utf16)
        p.expect(f"WChar2Ansi {text[:20]!r}", p.run("wchar2ansi", data=utf16), back + b"\0")
    for b in UNDEFINED:
        p.expect(f"Ansi2WChar {b:#x}", p.run("ansi2wchar", data=bytes([b])),
                 chr(b).encode("utf-16-le") + b"\0\0")
        p.expect(f"WChar2Ansi {b:#x}", p.run("wchar2ansi", data=chr(b).encode("utf-16-le")),
                 bytes([b, 0]))
    # Characters the code page lacks become "?".
    for _ in range(20):
        text = "".join(chr(rng.choice([rng.randrange(1, 0x250), rng.randrange(0x250, 0xD800),
                                       rng.randrange(0xE000, 0x10000)]))
                       for _ in range(rng.randrange(1, 40)))
        p.expect(f"WChar2Ansi {text!r}", p.run("wchar2ansi", data=text.encode("utf-16-le")),
                 ansi_of(text) + b"\0")
        p.expect(f"Utf8ToString {text!r}", p.run("utf8-to-string", data=text.encode("utf-8")),
                 ansi_of(text))

    # The decomposed UTF-8, byte by byte and in a text.
    for b in range(1, 256):
        p.expect(f"ConvertUTF8 {b:#x}", p.run("convert-utf8", data=bytes([b])),
                 unicodedata.normalize("NFD", char_of(b)).encode("utf-8"))
    text = bytes(DEFINED)
    p.expect("ConvertUTF8 all", p.run("convert-utf8", data=text),
             unicodedata.normalize("NFD", "".join(map(char_of, text))).encode("utf-8"))

    # Percent-encoding.
    for _ in range(30):
        data = bytes(rng.randrange(256) for _ in range(rng.randrange(0, 100)))
        p.expect(f"UrlEncode {data!r}", p.run("url-encode", data=data),
                 urllib.parse.quote(data, safe="").encode("ascii"))

    # GUIDs: version 4, upper case, never repeated.
    seen = set()
    for no_braces, count, length in [(1, 10000, 36), (0, 200, 38)]:
        for line in p.run("guids", str(count), str(no_braces)).decode("ascii").splitlines():
            p.expect(f"GUID length {line}", len(line), length)
            p.expect(f"GUID case {line}", line, line.upper())
            p.expect(f"GUID version {line}", uuid.UUID(line).version, 4)
            p.expect(f"GUID braces {line}", line.startswith("{"), no_braces == 0)
            p.expect(f"GUID repeated {line}", line.strip("{}") in seen, False)
            seen.add(line.strip("{}"))

    p.finish()


main()
