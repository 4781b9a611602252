#!/usr/bin/python3
"""Cross-tab date lines against Python's configparser.

RawConfigParser(strict=False) reads the fixture crosstab.dat as
Windows-1252. For every section and key, and for keys and sections that are
not there, IsCrosstabDateLine must answer whether "typ:d" is in the
lower-cased value. A section is a form's e-file code (its title in the
test's Vexa.dat gives the code) or, for an Alberta form, its code name; a
section that names no form is never read.

usage: crosstab_peer.py PROBE CROSSTAB_DAT WORK
"""
import configparser
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "..", "oracle", "calc"))
import peer_calc  # noqa: E402

TITLES = {"S1": "S1,Net income", "S8": "S8,Capital cost allowance", "S100": "S100,Balance sheet",
          "AS1": "AS1,Alberta schedule 1", "AT1": "AT1,Alberta return"}


def make_install(work, crosstab):
    install = os.path.join(work, "install")
    os.makedirs(os.path.join(install, "t2data"))
    with open(os.path.join(install, "registry-machine.txt"), "w", encoding="utf-8") as f:
        f.write('key "Software\\\\brimwell\\\\Harbinlow T2 2025.2"\n')
        f.write('value "INSTALLDIR" sz "%s"\n' % install)
    shutil.copy(crosstab, os.path.join(install, "t2data", "crosstab.dat"))
    titles = configparser.RawConfigParser(delimiters=("=",))
    titles.optionxform = str
    titles["TITLES"] = TITLES
    with open(os.path.join(install, "t2data", "Vexa.dat"), "w", encoding="cp1252", newline="\r\n") as f:
        titles.write(f, space_around_delimiters=False)
    return install


def main():
    probe, crosstab, work = sys.argv[1], sys.argv[2], os.path.abspath(sys.argv[3])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    env = peer_calc.private_env(work)
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    env["HARBINLOW_INSTALL_DIR"] = make_install(work, crosstab)
    parser = configparser.RawConfigParser(strict=False, delimiters=("=",), interpolation=None)
    parser.optionxform = str
    parser.read(crosstab, encoding="cp1252")
    questions = []
    for section in parser.sections():
        questions += [(section, key) for key in parser[section]]
        questions.append((section, "999"))
    questions += [("001", "060"), ("AS8", "010")]
    stdin = "".join("%s\t%s\n" % q for q in questions)
    out = subprocess.run([probe, "crosstab"], input=stdin, capture_output=True, encoding="cp1252",
                         env=env, check=True).stdout.splitlines()
    failures = []
    for line in out:
        section, key, form, answer = line.split("\t")
        value = parser.get(section, key, fallback="") if parser.has_section(section) else ""
        want = int(form) != -1 and "typ:d" in value.strip().lower()
        if (answer == "1") != want:
            failures.append("[%s] %s (form %s) = %r: IsCrosstabDateLine %s, configparser %s"
                            % (section, key, form, value, answer, want))
    if len(out) != len(questions):
        failures.append("asked %d lines, answered %d" % (len(questions), len(out)))
    print("%d lines compared with configparser" % len(out))
    for failure in failures:
        print("FAIL " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
