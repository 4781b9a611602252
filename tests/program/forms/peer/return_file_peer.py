#!/usr/bin/python3
"""The program's saved return files and client list against a second
reader.

The probe makes a return of the return fixture, adds forms (a copy among
them), types the business name, the memo and the signing officer's cells,
sets the tree's comments and a password, and saves through the document.
return_file_corpus.parse, written from the format's tables, reads every
saved file field by field and must end exactly at the last byte: the
header starts 4, "HL25", 300, "2025.2"; the password decodes to the one set;
the tree block lists exactly the forms added (folders by their own numbers);
the details block holds each typed text under its cell's key, after
its kind (0, text) and ";".

Python's configparser (RawConfigParser, strict off, Windows-1252, keys as
written) reads the client list file the saves wrote: section "clients"
holds one key per business name with the four value forms (name, 0x01 and
telephone; name, 0x01 and ";"; telephone alone; ";" alone), and a name with
"=" is kept under a key with a blank in its place.

usage: return_file_peer.py PROBE FIXTURE_TPL WORK_FOLDER
"""
import configparser
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "fuzz"))
import return_file_corpus as fmt  # noqa: E402

T2, S24, INFO = 26, 53, 223
FOLDERS = {0, 1, 2, 3}

# business name, first name, last name, telephone, the client-list key and
# value as the client list's rule makes them
CLIENTS = [
    ("Caf\u00e9 Maple Ltd.", "Ann", "Lee", "613-555-0101",
     "Caf\u00e9 Maple Ltd.", "Ann Lee\x01613-555-0101"),
    ("Birch Inc.", "Bo", "Park", "", "Birch Inc.", "Bo Park\x01;"),
    ("Cedar Co.", "", "Roy", "416-555-0199", "Cedar Co.", "416-555-0199"),
    ("Oak=Elm Ltd", "", "", "", "Oak Elm Ltd", ";"),
]


def fail(text):
    print("FAIL: " + text)
    sys.exit(1)


def run_probe(probe, env, requests):
    data = "".join(line + "\n" for line in requests).encode("cp1252")
    out = subprocess.run([probe], input=data, capture_output=True, env=env, timeout=300)
    text = out.stdout.decode("cp1252")
    if out.returncode != 0:
        fail("probe exit %d:\n%s\n%s" % (out.returncode, text, out.stderr.decode("cp1252")))
    for line in text.splitlines():
        if line.split("\t")[0] in ("refused", "failed", "unknown"):
            fail("probe: " + line)
    return [line.split("\t") for line in text.splitlines()]


def cell_places(probe, env):
    return {parts[1]: (parts[2], parts[3], parts[4])
            for parts in run_probe(probe, env, ["cells"]) if parts[0] == "cell"}


def key_of(place):
    sheet, row, col = place
    return "S=%s,R=%s,C=%s" % (sheet, row, col)


def type_request(place, text):
    return "type\t%s\t%s\t%s\t%s" % (place[0], place[1], place[2], text)


def check_return(probe, env, places, work):
    path = os.path.join(work, "Maple.t252")
    memo = "Call the client in May; " + "m" * 300  # a three-byte length
    typed = {"name": CLIENTS[0][0], "memo": memo, "first": "Ann", "last": "Lee",
             "telephone": "613-555-0101"}
    copy = S24 | 2 << 16
    requests = ["form\t%d" % S24, "form\t%d" % copy]
    requests += [type_request(places[k], v) for k, v in typed.items()]
    requests += ["treecomment\t%d\tJacket" % T2, "treecomment\t%d\tSee the minutes" % S24,
                 "password\tabc", "save\t" + path]
    run_probe(probe, env, requests)
    data = open(path, "rb").read()
    if data[:5] != b"\x04HL25":
        fail("the file starts %r" % data[:5])
    try:
        f = fmt.parse(data)
    except ValueError as error:
        fail("the saved file does not parse: %s" % error)
    expect = {"code": "HL25", "version": 300, "text": "2025.2", "password": "abc"}
    for name, value in expect.items():
        if f[name] != value:
            fail("%s is %r, expected %r" % (name, f[name], value))
    forms = [v for v in f["tree"] if v not in FOLDERS]
    if sorted(forms) != sorted([T2, INFO, S24, copy]):
        fail("tree forms %r" % forms)
    folders = [v for v in f["tree"] if v in FOLDERS]
    if len(set(folders)) != len(folders):
        fail("a folder listed twice: %r" % f["tree"])
    if dict(f["tree_comments"]) != {T2: "Jacket", S24: "See the minutes"}:
        fail("tree comments %r" % f["tree_comments"])
    # An entered value is its kind (0 for text), ";" and the text typed.
    entries = dict(f["entries"])
    for name, typed_text in typed.items():
        key = key_of(places[name])
        text = "0;" + typed_text
        if entries.get(key) != text:
            fail("entry %s (%s) is %r, expected %r" % (key, name, entries.get(key), text))
    if b"abc" in data:
        fail("the password stands in the clear")
    print("saved return: %d bytes, %d tree entries, %d details entries parsed"
          % (len(data), len(f["tree"]), len(f["entries"])))


def check_client_list(probe, env, places, work):
    clients = None
    for number, (name, first, last, phone, _, _) in enumerate(CLIENTS):
        path = os.path.join(work, "client%d.t252" % number)
        requests = [type_request(places["name"], name), type_request(places["first"], first),
                    type_request(places["last"], last),
                    type_request(places["telephone"], phone), "save\t" + path]
        for parts in run_probe(probe, env, requests):
            if parts[0] == "clients":
                clients = parts[1]
        fmt.parse(open(path, "rb").read())
    if not clients or not os.path.exists(clients):
        fail("no client list file: %r" % clients)
    parser = configparser.RawConfigParser(strict=False, interpolation=None)
    parser.optionxform = str
    parser.read(clients, encoding="cp1252")
    if not parser.has_section("clients"):
        fail("no section clients in %s" % clients)
    found = dict(parser.items("clients"))
    for _, _, _, _, key, value in CLIENTS:
        if found.get(key) != value:
            fail("clients[%r] is %r, expected %r" % (key, found.get(key), value))
    if len(found) != len(CLIENTS):
        fail("client keys %r" % sorted(found))
    print("client list: %d entries read by configparser" % len(found))


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    probe, templates, work = sys.argv[1], sys.argv[2], os.path.abspath(sys.argv[3])
    shutil.rmtree(work, ignore_errors=True)
    install = os.path.join(work, "install")
    shutil.copytree(templates, os.path.join(install, "T2Data", "tpl"))
    with open(os.path.join(install, "registry-machine.txt"), "w", encoding="utf-8") as f:
        f.write('key "Software\\\\brimwell\\\\Harbinlow T2 2025.2"\n')
        f.write('value "INSTALLDIR" sz "%s"\n' % install)
    home = os.path.join(work, "home")
    os.makedirs(home)
    env = dict(os.environ)
    env.update({"HARBINLOW_INSTALL_DIR": install, "HOME": home,
                "XDG_CONFIG_HOME": os.path.join(home, ".config"),
                "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
                "TMPDIR": work})
    # The second writer's own fixtures read back as they were written.
    for name, (_, data) in fmt.fixtures().items():
        if name in ("plain", "password", "comments", "v279", "v280", "long"):
            fmt.parse(data)
    places = cell_places(probe, env)
    for name in ("name", "memo", "first", "last", "telephone"):
        if name not in places:
            fail("the probe names no %s cell" % name)
    check_return(probe, env, places, work)
    check_client_list(probe, env, places, work)
    shutil.rmtree(work, ignore_errors=True)
    print("ok")


if __name__ == "__main__":
    main()
