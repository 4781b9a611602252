"""The file cipher against openssl enc, sha256sum and libmcrypt.

usage: cipher_peer.py SUNDRY_PROBE MCRYPT_PROBE
"""
import os
import random
import subprocess
import sys
import tempfile

from probe import Probe, peer

CHECK_TEXT = b"Peer7chk"


def zero_padded(data, block=16):
    return data + b"\0" * (-len(data) % block)


def openssl_enc(cipher, key, data, decrypt=False):
    args = ["openssl", "enc", "-" + cipher, "-nopad", "-K", key.hex()]
    if "ecb" not in cipher:
        args += ["-iv", "00" * 16]
    return peer(*args, *(["-d"] if decrypt else []), data=data)


def main():
    mcrypt_probe = sys.argv[2]
    base = os.path.join(os.environ.get("HARBINLOW_BINARY_DIR", tempfile.gettempdir()), "testtmp")
    os.makedirs(base, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="cipher-peer-", dir=base) as work:
        check(work, sys.argv[1], mcrypt_probe)


def check(work, sundry_probe, mcrypt_probe):
    # Our own installation folder, whose Harbinlow.ini sets the check text.
    with open(os.path.join(work, "Harbinlow.ini"), "wb") as ini:
        ini.write(b"[Sundry]\r\nFileCryptCheckText=" + CHECK_TEXT + b"\r\n")
    env = dict(os.environ, HARBINLOW_INSTALL_DIR=work)
    p = Probe(sundry_probe, env=env)
    rng = random.Random(125)

    def path(name):
        return os.path.join(work, name)

    # Files: the check value, then AES-128-ECB of the zero-padded input.
    for n in [0, 1, 15, 16, 100, 383, 384, 385, 768, 1000, 5000]:
        plain = bytes(rng.randrange(256) for _ in range(n))
        key = bytes(rng.randrange(0x21, 0x7F) for _ in range(rng.randrange(1, 21)))
        key16 = (key * 16)[:16]
        with open(path("plain"), "wb") as f:
            f.write(plain)
        p.expect(f"EncryptFileA {n}", p.run("encrypt-file", path("plain"), path("enc.bin"),
                                            key.hex()), b"1")
        with open(path("check.txt"), "wb") as f:
            f.write(CHECK_TEXT + key16 + b"161600")
        check = bytes.fromhex(peer("sha256sum", path("check.txt")).split()[0].decode())
        with open(path("enc.bin"), "rb") as f:
            encrypted = f.read()
        p.expect(f"check value {n}", encrypted[:32], check)
        body = peer("tail", "-c", "+33", path("enc.bin"))
        p.expect(f"body {n} key {key!r}", openssl_enc("aes-128-ecb", key16, body, decrypt=True),
                 zero_padded(plain))
        p.expect(f"DecryptFileA {n}", p.run("decrypt-file", path("enc.bin"), path("dec"),
                                            key.hex()), b"1")
        with open(path("dec"), "rb") as f:
            p.expect(f"decrypted {n}", f.read(), zero_padded(plain))

    # FIPS-197 appendix C.1 through EncryptBlock, the key given as bytes.
    key = bytes(range(16))
    block = bytes.fromhex("00112233445566778899aabbccddeeff")
    p.expect("FIPS-197 C.1", p.run("encrypt-block", key.hex(), data=block),
             openssl_enc("aes-128-ecb", key, block))

    # Modes and key lengths with 16-byte blocks.
    for cipher, mode, key_length in [("aes-128-ecb", 0, 16), ("aes-128-cbc", 1, 16),
                                     ("aes-128-cfb", 2, 16), ("aes-192-ecb", 0, 24),
                                     ("aes-256-ecb", 0, 32), ("aes-256-cbc", 1, 32),
                                     ("aes-192-cfb", 2, 24)]:
        key = bytes(rng.randrange(256) for _ in range(key_length))
        data = bytes(rng.randrange(256) for _ in range(16 * rng.randrange(1, 40)))
        theirs = openssl_enc(cipher, key, data)
        p.expect(f"{cipher} encrypt", p.run("cipher", "encrypt", "16", str(mode), key.hex(),
                                            data=data), theirs)
        p.expect(f"{cipher} decrypt", p.run("cipher", "decrypt", "16", str(mode), key.hex(),
                                            data=theirs), data)

    # Blocks of 24 and 32 bytes against libmcrypt, with every key length.
    for block_size in [16, 24, 32]:
        for key_length in [16, 24, 32]:
            key = bytes(rng.randrange(256) for _ in range(key_length))
            data = bytes(rng.randrange(256) for _ in range(block_size * rng.randrange(1, 20)))
            theirs = subprocess.run([mcrypt_probe, f"rijndael-{block_size * 8}", key.hex()],
                                    input=data, capture_output=True, check=True).stdout
            what = f"rijndael-{block_size * 8} key {key_length}"
            p.expect(f"{what} encrypt", p.run("cipher", "encrypt", str(block_size), "0",
                                              key.hex(), data=data), theirs)
            p.expect(f"{what} decrypt", p.run("cipher", "decrypt", str(block_size), "0",
                                              key.hex(), data=theirs), data)
    p.finish()


main()
