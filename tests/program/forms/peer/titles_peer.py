#!/usr/bin/python3
"""Form titles, e-file codes and submission-history confirmation numbers
against Python's configparser.

A Vexa.dat written by RawConfigParser in Windows-1252 gives every form of
the forms list a title (some with a subtitle after one or more ",", some
with accented letters, schedules titled "S" and their number): the
program's GetFormTitle and subtitle must equal the value split at its first
",", GetFormEfileCode the fixed code of the ten forms that have one and
otherwise the title without its first character padded with zeros to
three, and GetFormTypeFromEfileCode must lead back. A history file written
by configparser gives GetHistoryConfirmationNumber the text between
"Confirmation Number:" (any case) and the next byte 0x01, trimmed, or the
rest of the value when that is empty.

usage: titles_peer.py PROBE FORMS_TSV WORK_FOLDER
"""
import configparser
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "oracle", "calc"))
import peer_calc  # noqa: E402

FIXED_CODES = {26: "200", 166: "032", 167: "425", 169: "047", 170: "048", 171: "422", 172: "423",
               174: "030", 208: "061", 209: "062"}
MARKER = "confirmation number:"


def read_forms(path):
    forms = []
    with open(path, encoding="utf-8") as f:
        next(f)
        for line in f:
            fields = line.rstrip("\n").split("\t")
            forms.append((int(fields[0]), fields[1]))
    return forms


def title_of(number, code, index):
    """A title with the variety the reader must take."""
    if code.startswith("S") and code[1:].isdigit():
        title = code
    elif index % 5 == 0:
        title = "Formulaire %s \u00e9t\u00e9" % code
    else:
        title = "%s form" % code
    kind = index % 4
    if kind == 1:
        return title + ",Subtitle of %s" % code
    if kind == 2:
        return title + ",Part A, part B, and part C"
    if kind == 3:
        return title + ","
    return title


def make_install(work):
    install = os.path.join(work, "install")
    os.makedirs(os.path.join(install, "T2Data"))
    with open(os.path.join(install, "registry-machine.txt"), "w", encoding="utf-8") as f:
        f.write('key "Software\\\\brimwell\\\\Harbinlow T2 2025.2"\n')
        f.write('value "INSTALLDIR" sz "%s"\n' % install)
    return install


def write_ini(path, section, values):
    parser = configparser.RawConfigParser(delimiters=("=",))
    parser.optionxform = str
    parser[section] = values
    with open(path, "w", encoding="cp1252", newline="\r\n") as f:
        parser.write(f, space_around_delimiters=False)


def run(probe, args, env, lines):
    return subprocess.run([probe] + args, check=True, capture_output=True, input="\n".join(lines) + "\n",
                          encoding="cp1252", env=env).stdout.splitlines()


def expected_number(history, key):
    value = history.get(key.strip(), "")
    at = value.lower().find(MARKER)
    if at < 0:
        return ""
    rest = value[at + len(MARKER):]
    end = rest.find("\x01")
    between = rest[:end].strip(" \t\r\n") if end >= 0 else ""
    return between if between else rest.strip(" \t\r\n")


def main():
    probe, forms_tsv, work = sys.argv[1], sys.argv[2], os.path.abspath(sys.argv[3])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    env = peer_calc.private_env(work)
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    env["HARBINLOW_INSTALL_DIR"] = make_install(work)
    forms = read_forms(forms_tsv)
    titles = {code: title_of(number, code, i) for i, (number, code) in enumerate(forms)}
    write_ini(os.path.join(env["HARBINLOW_INSTALL_DIR"], "T2Data", "Vexa.dat"), "TITLES", titles)
    # configparser reads back what it wrote: the oracle's own values.
    check = configparser.RawConfigParser(delimiters=("=",))
    check.optionxform = str
    check.read(os.path.join(env["HARBINLOW_INSTALL_DIR"], "T2Data", "Vexa.dat"), encoding="cp1252")
    values = check["TITLES"]
    by_code = {code.upper(): number for number, code in forms}

    failures = []
    codes = ["050", "008", "100", "200", "032", "999", "abc", "8"]
    answers = run(probe, ["titles"], env, codes)
    seen = 0
    for line in answers:
        f = line.split("\t")
        if f[0] == "efile":
            code = f[1]
            digits = ""
            for c in code:
                if not c.isdigit():
                    break
                digits += c
            fixed = {v: k for k, v in FIXED_CODES.items()}
            want = fixed.get(code, by_code.get("S%d" % int(digits or "0"), -1))
            if int(f[2]) != want:
                failures.append("GetFormTypeFromEfileCode(%s) is %s, not %d" % (code, f[2], want))
            continue
        number, code, title, subtitle, efile = int(f[0]), f[1], f[2], f[3], f[4]
        seen += 1
        value = values[code]
        want_title, _, want_subtitle = value.partition(",")
        want_efile = FIXED_CODES.get(number, want_title[1:].rjust(3, "0"))
        if (title, subtitle, efile) != (want_title, want_subtitle, want_efile):
            failures.append("%s: the program reads %r, %r, %r; configparser %r, %r, %r"
                            % (code, title, subtitle, efile, want_title, want_subtitle, want_efile))
    if seen != len(forms):
        failures.append("the probe named %d forms, the list has %d" % (seen, len(forms)))

    history = {
        "T2 2025-03-01": "ABC Ltd\x01Confirmation Number: 1234567890\x01Date: 2025-03-01",
        "RC59 first": "confirmation number:  RC-77  \x01rest",
        "No end": "Filed, Confirmation Number: 42 tail",
        "Empty between": "Confirmation Number:\x01 after the mark",
        "Nothing": "Rejected\x01Error 12",
        "Accented caf\u00e9": "Caf\u00e9 Ltd\x01CONFIRMATION NUMBER:\tX9\x01",
    }
    history_path = os.path.join(work, "history.ini")
    write_ini(history_path, "info", history)
    keys = list(history) + ["  T2 2025-03-01  ", "Missing key"]
    for line in run(probe, ["history", history_path], env, keys):
        key, _, got = line.partition("\t")
        want = expected_number(history, key)
        if got != want:
            failures.append("GetHistoryConfirmationNumber(%r) is %r, not %r" % (key, got, want))

    for failure in failures:
        print(failure)
    print("%d titles, %d e-file codes and %d history keys compared with configparser, %d failures"
          % (seen, len(codes), len(keys), len(failures)))
    return 1 if failures or seen == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
