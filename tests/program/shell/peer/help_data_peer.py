"""The shipped help data against independent readers: Python's csv module
reads SearchForHelp.csv into the entries the program's reader gives; every
"Help" target is a page that zipfile finds in harbinlow.htb and every "Menu"
target a command of the program's menu tables; xmllint passes every page of
the book, whose project zipfile lists and whose contents name only pages it
holds; the tips' "TimeStamp" equals time.ctime of the file's modification
time; helpdata refuses a source character outside Windows-1252.

usage: help_data_peer.py SHELL_PEER_PROBE HELPDATA T2DATA_DIR MENU_TABLES_CPP
"""
import csv
import io
import os
import re
import subprocess
import sys
import time
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "sundry", "peer"))
from frame_sandbox import Checks, Sandbox  # noqa: E402

probe, helpdata, data_dir, menu_tables = sys.argv[1:5]
checks = Checks()

csv_path = os.path.join(data_dir, "SearchForHelp.csv")
book_path = os.path.join(data_dir, "harbinlow.htb")
raw = open(csv_path, "rb").read()
checks.true("the shipped file has no doubled quotation mark", b'""' not in raw)
rows = list(csv.reader(io.StringIO(raw.decode("cp1252"), newline="")))[1:]
expected = [(r + [""] * 6)[:6] for r in rows if len(r) >= 2]

box = Sandbox("help-data")
try:
    out = box.run([probe, "help-entries", csv_path])
    got = [[bytes.fromhex(f).decode("cp1252") for f in line.split("\t")] for line in out.splitlines()]
    checks.equal("the program reads the entries csv reads", got,
                 [[f.strip() for f in e] for e in expected])
    kinds = {e[3] for e in expected}
    for kind in ("Menu", "Form", "Link", "Help"):
        checks.true("an entry of kind %s" % kind, kind in kinds)
    checks.true("an answer over several lines", any("\n" in e[1] for e in expected))

    book = zipfile.ZipFile(book_path)
    names = set(book.namelist())
    checks.true("the book holds its project", "harbinlow.hhp" in names)
    commands = set(re.findall(r"Item\((\d+),", open(menu_tables).read()))
    for e in expected:
        if e[3] == "Help":
            checks.true("the help page %s is in the book" % e[4], e[4] in names)
        if e[3] == "Menu":
            checks.true("the command %s is in the menus" % e[4], e[4] in commands)
    contents = book.read("contents.hhc").decode("cp1252")
    for page in re.findall(r'name="Local" value="([^"]+)"', contents):
        checks.true("the contents' page %s is in the book" % page, page in names)
    project = book.read("harbinlow.hhp").decode("cp1252")
    files = project.split("[FILES]")[1].split()
    for page in files:
        checks.true("the project's page %s is in the book" % page, page in names)
    pages = [n for n in names if n.endswith(".html")]
    checks.true("the book has pages", len(pages) >= 5)
    for page in pages:
        path = box.write("pages/" + os.path.basename(page), book.read(page))
        done = subprocess.run(["xmllint", "--html", "--noout", path], capture_output=True)
        checks.true("xmllint passes %s: %s" % (page, done.stderr.decode()),
                    done.returncode == 0 and not done.stderr)

    tips = box.write("install/T2Data/Tips.txt", b"One tip\n")
    os.utime(tips, (1700000000, 1700000000))
    stamp = box.run([probe, "tips-stamp", tips]).rstrip("\n")
    checks.equal("the TimeStamp is ctime's", stamp, time.ctime(os.stat(tips).st_mtime))

    src = box.make("src")
    box.write("src/SearchForHelp.csv", "Question,Answer\nq,\u20ac is fine\n")
    box.write("src/Tips.txt", "Tip with \u2192 arrow\n")
    box.make("src/book")
    box.write("src/book/x.hhp", "[OPTIONS]\n")
    done = subprocess.run([helpdata, "--src", src, "--out", box.make("out")], capture_output=True)
    checks.true("helpdata refuses a character outside Windows-1252", done.returncode != 0)
    checks.true("and writes no tips file", not os.path.exists(box.path("out/Tips.txt")))
finally:
    box.close()
checks.finish()
