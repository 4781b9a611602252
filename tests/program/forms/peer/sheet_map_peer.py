#!/usr/bin/python3
"""The details view's sheet map against xlrd.

The fixture "main" and the build's main.t are loaded through the program's
template loader into a details view (the probe), which maps every sheet and
saves the workbook as an Excel 97 file. For every sheet python3-xlrd lists,
the map must answer its position + 1 for its name in capitals, in small
letters and in mixed case, and the view's sheet count must be xlrd's.

usage: sheet_map_peer.py PROBE FIXTURE_TPL BUILD_TPL WORK_FOLDER
"""
import os
import shutil
import subprocess
import sys

import xlrd

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "oracle", "calc"))
import peer_calc  # noqa: E402


def install(work, templates):
    folder = os.path.join(work, "install")
    os.makedirs(os.path.join(folder, "T2Data"))
    shutil.copytree(templates, os.path.join(folder, "T2Data", "tpl"))
    with open(os.path.join(folder, "registry-machine.txt"), "w", encoding="utf-8") as f:
        f.write('key "Software\\\\brimwell\\\\Harbinlow T2 2025.2"\n')
        f.write('value "INSTALLDIR" sz "%s"\n' % folder)
    return folder


def mixed(name):
    return "".join(c.upper() if i % 2 else c.lower() for i, c in enumerate(name))


def check(probe, templates, work):
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    env = peer_calc.private_env(work)
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    env["HARBINLOW_INSTALL_DIR"] = install(work, templates)
    book_path = os.path.join(work, "main.xls")
    proc = subprocess.Popen([probe, "sheetmap", book_path], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            text=True, encoding="cp1252", env=env)
    first = proc.stdout.readline().rstrip("\n").split("\t")
    if first[0] != "count":
        proc.kill()
        return 0, ["%s: the probe did not load main: %r" % (templates, first)]
    book = xlrd.open_workbook(book_path)
    names = book.sheet_names()
    asked = []
    for position, name in enumerate(names):
        for variant in (name.upper(), name.lower(), mixed(name)):
            asked.append((variant, position + 1))
    out, _ = proc.communicate("".join(variant + "\n" for variant, _ in asked))
    failures = []
    if int(first[1]) != book.nsheets:
        failures.append("%s: the view counts %s sheets, xlrd %d" % (templates, first[1], book.nsheets))
    answers = out.splitlines()
    if len(answers) != len(asked):
        failures.append("%s: %d answers to %d names" % (templates, len(answers), len(asked)))
    for (variant, want), answer in zip(asked, answers):
        name, _, index = answer.partition("\t")
        if name != variant or int(index) != want:
            failures.append("%s: SheetIndexOf(%r) is %s, xlrd's position + 1 is %d"
                            % (templates, variant, index, want))
    return len(asked), failures


def main():
    probe, fixture, build, work = sys.argv[1], sys.argv[2], sys.argv[3], os.path.abspath(sys.argv[4])
    total, failures = 0, []
    for label, templates in (("fixture", fixture), ("build", build)):
        count, found = check(probe, templates, os.path.join(work, label))
        total += count
        failures += found
    for failure in failures[:40]:
        print(failure)
    print("%d sheet names compared with xlrd, %d failures" % (total, len(failures)))
    return 1 if failures or total == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
