"""The XML writers against xmllint: a document holding their output must
read back as the text we started from (iconv gives its UTF-8).

usage: xml_peer.py SUNDRY_PROBE
"""
import random
import sys

from probe import Probe, peer

UNDEFINED = [0x81, 0x8D, 0x8F, 0x90, 0x9D]
# Characters that may stand in element text as they are.
TEXT_BYTES = [b for b in range(0x20, 0x100) if b not in UNDEFINED and b not in b"<&"]
ESCAPED = [0xC0, 0xE0, 0xC2, 0xE2, 0xC6, 0xE6, 0xC7, 0xE7, 0xC8, 0xE8, 0xC9, 0xE9, 0xCA, 0xEA,
           0xCB, 0xEB, 0xCE, 0xEE, 0xCF, 0xEF, 0xD4, 0xF4, 0x8C, 0x9C, 0xD9, 0xF9, 0xDB, 0xFB,
           0xDC, 0xFC, 0xAB, 0xBB, 0x80, 0x8A, 0x9A]


def read_back(document):
    out = peer("xmllint", "--xpath", "string(/a)", "-", data=document)
    return out[:-1] if out.endswith(b"\n") else out


def main():
    p = Probe(sys.argv[1])
    rng = random.Random(11)
    samples = [bytes(TEXT_BYTES), bytes(ESCAPED), "Québec – l’été".encode("cp1252")]
    samples += [bytes(rng.choice(TEXT_BYTES) for _ in range(rng.randrange(1, 80)))
                for _ in range(25)]
    for text in samples:
        utf8 = peer("iconv", "-f", "WINDOWS-1252", "-t", "UTF-8", data=text)

        ascii_refs = p.run("covert-xml", data=text)
        p.expect(f"CovertXMLChar is ASCII {text!r}", max(ascii_refs, default=0) < 0x80, True)
        p.expect(f"CovertXMLChar {text!r}", read_back(b"<a>" + ascii_refs + b"</a>"), utf8)

        refs = p.run("replace-xml", data=text)
        document = b'<?xml version="1.0" encoding="windows-1252"?>\n<a>' + refs + b"</a>"
        p.expect(f"ReplaceInvalidXmlChars {text!r}", read_back(document), utf8)
    p.finish()


main()
