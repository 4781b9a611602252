"""The main frame's Help From CRA pages and its calculator, as the program
starts them, against Python's urllib.parse and the stand-ins' own view.

A recording xdg-open first on PATH receives each address the twelve Help
From CRA commands open; urllib.parse splits each one: scheme https, the host
of its setting, the path of the guide or of the province's page. A stand-in
calculator first on PATH writes the argument vector it got and its parent's
command line: it was started with no argument and not through a shell.

usage: frame_commands_peer.py SHELL_PEER_PROBE
"""
import json
import os
import stat
import sys
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "sundry", "peer"))
from frame_sandbox import Checks, Sandbox  # noqa: E402

probe = sys.argv[1]
checks = Checks()

GUIDE_PATH = ("/en/revenue-agency/services/forms-publications/publications/t4012/"
              "t2-corporation-income-tax-guide.html")
PROVINCES = ["bc", "mb", "nb", "nl", "nt", "ns", "nu", "on", "pe", "sk", "yk"]
HELP_COMMANDS = [32879] + list(range(32881, 32892))


def executable(path, text):
    with open(path, "w") as f:
        f.write(text)
    os.chmod(path, stat.S_IRWXU)


box = Sandbox("frame-commands")
try:
    bin_dir = box.make("bin")
    opened = box.path("opened.txt")
    calculator = box.path("calculator.json")
    executable(os.path.join(bin_dir, "xdg-open"),
               "#!/bin/sh\nprintf '%%s\\n' \"$*\" >> '%s'\n" % opened)
    executable(os.path.join(bin_dir, "gnome-calculator"),
               "#!/usr/bin/python3\nimport json, os, sys\n"
               "with open('/proc/%%d/cmdline' %% os.getppid(), 'rb') as f:\n"
               "    parent = [a.decode() for a in f.read().split(b'\\0') if a]\n"
               "with open(%r + '.part', 'w') as f:\n"
               "    json.dump({'argv': sys.argv, 'parent': parent}, f)\n"
               "os.rename(%r + '.part', %r)\n" % (calculator, calculator, calculator))
    box.env["PATH"] = bin_dir + ":" + box.env.get("PATH", "/usr/bin:/bin")

    def run(commands, wait=None):
        if os.path.exists(opened):
            os.remove(opened)
        argv = [probe, "frame-commands"] + (["--wait", wait] if wait else [])
        box.run(argv + [str(c) for c in commands])
        with open(opened) as f:
            return f.read().splitlines()

    # The built-in hosts.
    addresses = run(HELP_COMMANDS + [32845], wait=calculator)
    checks.equal("addresses opened", len(addresses), 12)
    for command, address in zip(HELP_COMMANDS, addresses):
        parts = urllib.parse.urlsplit(address)
        checks.equal("%d scheme" % command, parts.scheme, "https")
        checks.equal("%d query and fragment" % command, (parts.query, parts.fragment), ("", ""))
        if command == 32879:
            checks.equal("guide host", parts.netloc, "www.canada.ca")
            checks.equal("guide path", parts.path, GUIDE_PATH)
        else:
            checks.equal("%d host" % command, parts.netloc, "www.cra-arc.gc.ca")
            segments = parts.path.split("/")
            checks.equal("%d path" % command, segments[:6] + segments[7:],
                         ["", "tx", "bsnss", "tpcs", "crprtns", "prv", "menu-eng.html"])
            checks.equal("%d province" % command, segments[6], PROVINCES[command - 32881])

    # The calculator: no argument, its parent the program itself.
    with open(calculator) as f:
        started = json.load(f)
    checks.equal("calculator arguments", started["argv"][1:], [])
    checks.equal("calculator found on PATH", started["argv"][0],
                 os.path.join(bin_dir, "gnome-calculator"))
    parent = started["parent"]
    checks.true("calculator's parent is the program (%r)" % parent,
                parent and os.path.basename(parent[0]) == os.path.basename(probe))
    checks.true("no shell between (%r)" % parent,
                parent and os.path.basename(parent[0]) not in ("sh", "bash", "dash"))

    # Hosts moved by the settings file.
    box.write("install/Harbinlow.ini",
              "[Program]\r\nTaxGuideHost=https://guide.example\r\n"
              "ProvincialPagesHost=https://provinces.example:8443\r\n")
    addresses = run([32879, 32889])
    hosts = [urllib.parse.urlsplit(a).netloc for a in addresses]
    checks.equal("hosts from the settings", hosts, ["guide.example", "provinces.example:8443"])
    checks.equal("Prince Edward Island", urllib.parse.urlsplit(addresses[1]).path,
                 "/tx/bsnss/tpcs/crprtns/prv/pe/menu-eng.html")
finally:
    box.close()
checks.finish()
