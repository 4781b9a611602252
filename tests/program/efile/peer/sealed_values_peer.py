"""The sealed EFILE password and Web Access Code against Python's AES-GCM
(python3-cryptography): the program's sealed values open with the key file,
and a value Python seals opens in the program.

usage: sealed_values_peer.py SHELL_PEER_PROBE
"""
import base64
import os
import re
import stat
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "sundry", "peer"))
from frame_sandbox import Checks, Sandbox  # noqa: E402

from cryptography.hazmat.primitives.ciphers.aead import AESGCM  # noqa: E402

probe = sys.argv[1]
checks = Checks()
MARK = b"HBP1:"
OPTIONS_KEY = 'key "Software\\\\Brimwell\\\\Harbinlow T2 2025.2\\\\Options"\n'


def unquote(text):
    """A quoted value of the registry file, as bytes."""
    out = bytearray()
    i = 0
    while i < len(text):
        c = text[i]
        if c != "\\":
            out += c.encode("cp1252")
        else:
            i += 1
            n = text[i]
            if n == "0":
                out.append(0)
            elif n == "x":
                out.append(int(text[i + 1:i + 3], 16))
                i += 2
            else:
                out += n.encode("cp1252")
        i += 1
    return bytes(out)


def quote(data):
    out = ""
    for b in data:
        if b in (0x5C, 0x22):
            out += "\\" + chr(b)
        elif b == 0:
            out += "\\0"
        elif b < 0x20 or b == 0x7F:
            out += "\\x%02x" % b
        else:
            out += bytes([b]).decode("cp1252")
    return out


def field(text, key):
    """A field of the "EFile Info" text form."""
    start = text.find(key + b"=\x01")
    if start < 0:
        return None
    start += len(key) + 2
    return text[start:text.index(b"\x02", start)]


box = Sandbox("sealed-values")
try:
    registry = box.path("home/.config/harbinlow/registry-user.txt")
    password = "p\xe9ss w0rd"
    code = "AB12CD"
    box.run([probe, "seal-options", password.encode("cp1252"), code])

    key_path = box.path("home/.config/harbinlow/user-seal.key")
    checks.true("the key file exists", os.path.exists(key_path))
    mode = stat.S_IMODE(os.lstat(key_path).st_mode)
    checks.equal("the key file's mode", oct(mode), oct(0o600))
    key = open(key_path, "rb").read()
    checks.equal("the key's length", len(key), 32)

    with open(registry, encoding="cp1252") as f:
        text = f.read()
    match = re.search(r'^value "EFile Info" sz "((?:[^"\\]|\\.)*)"$', text, re.M)
    checks.true("the registry holds \"EFile Info\"", match is not None)
    info = unquote(match.group(1)) if match else b""
    for name, clear in (("EFP", password), ("WAC", code)):
        stored = field(info, name.encode())
        checks.true("%s is stored sealed" % name, stored is not None and stored.startswith(MARK))
        if not stored or not stored.startswith(MARK):
            continue
        checks.true("%s is not in clear" % name, clear.encode("cp1252") not in info)
        sealed = base64.b64decode(stored[len(MARK):])
        opened = AESGCM(key).decrypt(sealed[:12], sealed[12:], None)
        checks.equal("%s opened by Python" % name, opened, clear.encode("cp1252"))

    # A value Python seals, in a text of the form, opens in the program.
    nonce = os.urandom(12)
    mine = "Python's s\xeacret".encode("cp1252")
    sealed = MARK + base64.b64encode(nonce + AESGCM(key).encrypt(nonce, mine, None))
    form = b"EFN=\x01E1\x02EFP=\x01" + sealed + b"\x02WAC=\x01clear code\x02"
    with open(registry, "w", encoding="cp1252") as f:
        f.write(OPTIONS_KEY + 'value "EFile Info" sz "%s"\n' % quote(form))
    out = subprocess.run([probe, "read-options"], env=box.env, capture_output=True, check=True).stdout
    lines = out.split(b"\n")
    checks.equal("the program opens Python's sealed password", lines[0], mine)
    checks.equal("a clear code of an older text is read as it is", lines[1], b"clear code")

    # Damaged: one byte of the sealed text changed reads as empty.
    damaged = bytearray(base64.b64decode(sealed[len(MARK):]))
    damaged[14] ^= 1
    form = b"EFP=\x01" + MARK + base64.b64encode(bytes(damaged)) + b"\x02"
    with open(registry, "w", encoding="cp1252") as f:
        f.write(OPTIONS_KEY + 'value "EFile Info" sz "%s"\n' % quote(form))
    out = subprocess.run([probe, "read-options"], env=box.env, capture_output=True, check=True).stdout
    checks.equal("a damaged sealed value reads as empty", out.split(b"\n")[0], b"")
finally:
    box.close()
checks.finish()
