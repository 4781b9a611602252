"""Base64, SHA-1, SHA-256 and HMAC-SHA-256 against openssl and Python's
hashlib, hmac and base64, on seeded random inputs (zero bytes included)
and the published vectors.

usage: digests_peer.py SUNDRY_PROBE
"""
import base64
import hashlib
import hmac
import random
import sys

from probe import Probe, peer


def usable_key(key):
    """The key as Sundry uses it: up to the first control, DEL or non-ASCII byte."""
    for i, b in enumerate(key):
        if b < 0x20 or b >= 0x7F:
            return key[:i]
    return key


def peer_hmac(key, data):
    if not key:  # openssl refuses an empty hexkey
        return hmac.new(b"", data, hashlib.sha256).digest()
    return peer("openssl", "dgst", "-sha256", "-mac", "HMAC", "-macopt",
                f"hexkey:{key.hex()}", "-binary", data=data)


def main():
    p = Probe(sys.argv[1])
    rng = random.Random(20240117)
    sizes = [0, 1, 2, 3, 55, 56, 63, 64, 65, 10240] + [rng.randrange(0, 10241) for _ in range(14)]
    for n in sizes:
        data = bytes(rng.choice([0, rng.randrange(256)]) for _ in range(n))
        sha1 = peer("openssl", "dgst", "-sha1", "-binary", data=data)
        p.expect(f"sha1-text {n}", p.run("sha1-text", data=data), sha1)
        p.expect(f"sha1-buffer {n}", p.run("sha1-buffer", data=data), sha1)
        p.expect(f"sha256 {n}", p.run("sha256", data=data),
                 peer("openssl", "dgst", "-sha256", "-binary", data=data))
        encoded = p.run("base64-encode", data=data)
        p.expect(f"base64 {n}", encoded, base64.b64encode(data))
        p.expect(f"unbase64 {n}", p.run("base64-decode", data=encoded), data)

        # Half the keys are printable throughout (some longer than a block),
        # half carry bytes that cut them short.
        cut = n % 2 == 0
        key = bytes(rng.randrange(256) if cut and rng.random() < 0.1 else rng.randrange(0x20, 0x7F)
                    for _ in range(rng.randrange(0, 130)))
        p.expect(f"hmac {n} key {key.hex()}", p.run("hmac", key.hex(), data=data),
                 peer_hmac(usable_key(key), data))

    # Published vectors.
    for text in [b"abc", b""]:
        p.expect(f"sha1 {text}", p.run("sha1-buffer", data=text), hashlib.sha1(text).digest())
        p.expect(f"sha256 {text}", p.run("sha256", data=text), hashlib.sha256(text).digest())
    rfc4231 = [
        (b"\x0b" * 20, b"Hi There"),                          # case 1: key cut to nothing
        (b"Jefe", b"what do ya want for nothing?"),           # case 2
        (b"\xaa" * 131, b"Test Using Larger Than Block-Size Key - Hash Key First"),  # case 6
    ]
    for key, data in rfc4231:
        p.expect(f"rfc4231 {key[:4]!r}", p.run("hmac", key.hex(), data=data),
                 hmac.new(usable_key(key), data, hashlib.sha256).digest())
    for text in [b"", b"f", b"fo", b"foo", b"foob", b"fooba", b"foobar"]:
        p.expect(f"rfc4648 {text}", p.run("base64-encode", data=text), base64.b64encode(text))
        p.expect(f"rfc4648 back {text}", p.run("base64-decode", data=base64.b64encode(text)), text)

    p.finish()


main()
