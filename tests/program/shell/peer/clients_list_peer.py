"""The client list file against Python's configparser and the exported CSV
against Python's csv module.

usage: clients_list_peer.py SHELL_PEER_PROBE
"""
import configparser
import csv
import io
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "sundry", "peer"))
from frame_sandbox import Checks, Sandbox  # noqa: E402

probe = sys.argv[1]
checks = Checks()


def parser():
    p = configparser.RawConfigParser(interpolation=None)
    p.optionxform = str  # names keep their letter case
    return p


box = Sandbox("clients-list")
try:
    path = box.path("home/.local/share/BRIMWELL/t2clients.dat")
    os.makedirs(os.path.dirname(path))
    written = parser()
    written["clients"] = {
        "Caf\xe9 Nord Ltd": "Ren\xe9e Roy\x01(514)555-0101",
        "Acme Ltd": "Ann Lee\x01;",
        "Phone Only Inc": "(780)555-0199",
    }
    written["info"] = {"Acme Ltd": 'call "after" 10'}
    with open(path, "w", encoding="cp1252", newline="\n") as f:
        written.write(f)

    def load():
        out = subprocess.run([probe, "clients-load"], env=box.env, capture_output=True, check=True).stdout
        return [line.split(b"\t") for line in out.decode("cp1252").encode("cp1252").split(b"\n") if line]

    rows = load()
    checks.equal("the rows, sorted by name", [r[0] for r in rows],
                 [b"Acme Ltd", "Caf\xe9 Nord Ltd".encode("cp1252"), b"Phone Only Inc"])
    checks.equal("a sign name and no telephone", rows[0][1:3], [b"Ann Lee", b""])
    checks.equal("a note", rows[0][3], b'call "after" 10')
    checks.equal("a sign name and telephone", rows[1][1:3],
                 ["Ren\xe9e Roy".encode("cp1252"), b"(514)555-0101"])
    checks.equal("a telephone alone", rows[2][1:3], [b"", b"(780)555-0199"])

    # The export, read by the csv module.
    target = box.path("export/clients.csv")
    os.makedirs(os.path.dirname(target))
    box.run([probe, "clients-export", target])
    raw = open(target, "rb").read()
    checks.true("rows end in CR LF", raw.endswith(b"\r\n") and raw.count(b"\r\n") == 3)
    records = list(csv.reader(io.StringIO(raw.decode("cp1252"), newline="")))
    checks.equal("three records", len(records), 3)
    checks.true("five fields per record", all(len(r) == 5 for r in records))
    checks.equal("the first record", records[0], ["Acme Ltd", "Ann Lee", "", "", 'call "after" 10'])

    # A sign name with a line break and a blank, as a cell may give it.
    made = box.path("export/made.csv")
    rows_in = "Birch Ltd\tBob\\r\\n Roy\t(403)555-0100\tsays \"hi\", twice\n"
    subprocess.run([probe, "clients-csv", made], env=box.env, input=rows_in.encode("cp1252"), check=True)
    raw = open(made, "rb").read()
    records = list(csv.reader(io.StringIO(raw.decode("cp1252"), newline="")))
    checks.equal("the made record", records,
                 [["Birch Ltd", "Bob Roy", "(403)555-0100", "", 'says "hi", twice']])
    checks.true("its row ends in CR LF", raw.endswith(b"\r\n"))

    # Delete: configparser reads empty values under the kept keys.
    box.run([probe, "clients-delete", "Acme Ltd"])
    read = parser()
    with open(path, encoding="cp1252") as f:
        read.read_file(f)
    checks.equal("the deleted client's value", read["clients"].get("Acme Ltd"), "")
    checks.equal("the deleted client's note", read["info"].get("Acme Ltd"), "")
    checks.equal("another client stays", read["clients"].get("Phone Only Inc"), "(780)555-0199")
    checks.equal("the deleted client stays away", [r[0] for r in load()],
                 ["Caf\xe9 Nord Ltd".encode("cp1252"), b"Phone Only Inc"])
finally:
    box.close()
checks.finish()
