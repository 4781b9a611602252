"""Holds our text import against Gnumeric's text export: Gnumeric writes
each sheet of each fixture (the 1904 book and the Excel 5/95 one aside) as
tab-separated Windows-1252 text, and our import of that text fills the
values that loading the .xls gives. Texts that Windows-1252 cannot hold
(Gnumeric writes question marks) are left out; errors arrive under the
names Gnumeric gives them.

usage: import_text_peer.py SAVE_PROBE FIXTURE_FOLDER OUT_FOLDER
"""
import glob
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from save_each import save_each  # noqa: E402
from save_peer_support import ENV, ERRORS, SKIPPED_FIXTURES, failures, finish, run  # noqa: E402

PROBE, FIXTURES, OUT = sys.argv[1], sys.argv[2], os.path.abspath(sys.argv[3])

if os.path.isdir(OUT):
    shutil.rmtree(OUT)
os.makedirs(OUT)
imports = []  # (fixture name, sheet, probe command)
for name in sorted(os.listdir(FIXTURES)):
    if not name.endswith(".xls") or name in SKIPPED_FIXTURES:
        continue
    stem = os.path.join(OUT, name[:-4])
    # ssconvert splits -O on blanks: the TAB goes in quoted.
    options = 'separator="\t" quoting-mode=never format=raw charset=WINDOWS-1252 eol=windows'
    fixture = os.path.join(FIXTURES, name)
    if not run(["ssconvert", "-T", "Gnumeric_stf:stf_assistant", "-O", options, "-S", fixture, stem + "_%n.txt"]):
        continue
    for n in range(len(glob.glob(stem + "_*.txt"))):
        imports.append((name, n, ["import", f"{stem}_{n}.txt", fixture, str(n)]))
# Every import in one probe process.
answers, save_failures = save_each(PROBE, [command for _, _, command in imports], ENV) if imports else ([], [])
failures += save_failures
for (name, n, _), answer in zip(imports, answers):
    for line in (answer[1] if answer else b"").decode("cp1252").splitlines():
        if not line.startswith("cell\t"):
            continue
        _, place, loaded, imported = line.split("\t")
        # Errors arrive under the names Gnumeric gives them, as text.
        if ERRORS.get(loaded) != imported:
            failures.append(f"{name} sheet {n} cell {place}: loaded [{loaded}] imported [{imported}]")

sys.exit(finish())
