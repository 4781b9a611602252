#!/usr/bin/python3
"""The Excel 97 copies of the test templates against Gnumeric and
LibreOffice:

- Gnumeric (ssconvert) writes back the formula texts the compiled template
  holds (normalised as the engine's loading peer normalises), and the
  margins and orientation its source sets.
- Gnumeric's values after --recalc, and LibreOffice's CSV, equal the values
  the engine saved with the formulas (read by xlrd).
- Tried as a new author would: a one-page form with a misspelt style and a
  character outside Windows-1252 gives both errors and no file; mended, it
  builds and LibreOffice opens its Excel 97 copy.

usage: tpl_values_peer.py TPLC MKMAIN SOURCE_FOLDER WORK_FOLDER
"""
import csv
import glob
import os
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

import xlrd

ORACLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "oracle")
sys.path.insert(0, os.path.join(ORACLE, "formulas"))
from formula_corpus import normal_text  # noqa: E402

TPLC, MKMAIN, SRC, WORK = (os.path.abspath(p) for p in sys.argv[1:5])
FAILURES = []
NS = {"gnm": "http://www.gnumeric.org/v10.dtd"}
SEPARATOR = "\x1f"


def fail(text):
    FAILURES.append(text)


def run(command, **kwargs):
    result = subprocess.run(command, capture_output=True, text=True, timeout=600, **kwargs)
    if result.returncode != 0:
        fail("%s: exit %d: %s%s" % (" ".join(command), result.returncode, result.stdout, result.stderr[-2000:]))
    return result


def same(a, b):
    if a == b:
        return True
    try:
        x, y = float(a), float(b)
    except (TypeError, ValueError):
        return False
    return abs(x - y) <= 1e-12 * max(abs(x), abs(y), 1.0)


def cell_name(row, col):
    name = ""
    col += 1
    while col:
        col, rest = divmod(col - 1, 26)
        name = chr(65 + rest) + name
    return "%s%d" % (name, row + 1)


def our_formulas(template):
    """The formula cells of the compiled template, as its dump writes them."""
    dump = run([TPLC, "--src", SRC, "--dump", template]).stdout
    sheet, formulas = -1, {}
    for line in dump.splitlines():
        words = line.split(" ", 1)
        if words[0] == "page":
            sheet += 1
        elif len(words) == 2 and words[1].startswith("="):
            formulas[(sheet, words[0])] = words[1].split(" @")[0].split(" line ")[0]
    return formulas


def gnumeric(xls):
    """Formula texts and page setup in Gnumeric's XML, values after --recalc."""
    xml = xls + ".gnumeric.xml"
    run(["ssconvert", "--export-type=Gnumeric_XmlIO:sax:0", xls, xml])
    formulas, setups = {}, []
    for index, sheet in enumerate(ET.parse(xml).getroot().find("gnm:Sheets", NS)):
        for cell in sheet.find("gnm:Cells", NS):
            if cell.text and cell.text.startswith("="):
                formulas[(index, cell_name(int(cell.get("Row")), int(cell.get("Col"))))] = cell.text
        info = sheet.find("gnm:PrintInformation", NS)
        margins = {m.tag.split("}")[1]: float(m.get("Points")) / 72 for m in info.find("gnm:Margins", NS)}
        setups.append((margins, info.findtext("gnm:orientation", default="", namespaces=NS)))
    stem = xls + ".recalc"
    for old in glob.glob(stem + "_*.txt"):
        os.remove(old)
    run(["ssconvert", "--recalc", "-T", "Gnumeric_stf:stf_assistant", "-O",
         "format=raw separator=%s quoting-mode=never" % SEPARATOR, "-S", xls, stem + "_%n.txt"])
    values = []
    for n in range(len(glob.glob(stem + "_*.txt"))):
        with open("%s_%d.txt" % (stem, n), encoding="utf-8") as f:
            values.append([line.split(SEPARATOR) for line in f.read().splitlines()])
    return formulas, setups, values


def saved_values(xls):
    """The engine's values of the cells, as saved: {(sheet, A1): value}, and
    where each sheet's filled cells begin (text exports start there)."""
    book = xlrd.open_workbook(xls)
    values, origins = {}, []
    for index, sheet in enumerate(book.sheets()):
        filled = []
        for row in range(sheet.nrows):
            for col in range(sheet.ncols):
                values[(index, cell_name(row, col))] = sheet.cell_value(row, col)
                if sheet.cell_type(row, col) not in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
                    filled.append((row, col))
        origins.append((min(r for r, c in filled), min(c for r, c in filled)) if filled else (0, 0))
    values["origins"] = origins
    return values


def field(grid, sheet, ref, origin=(0, 0)):
    letters = "".join(c for c in ref if c.isalpha())
    col = 0
    for c in letters:
        col = col * 26 + ord(c) - 64
    row = int(ref[len(letters):]) - 1 - origin[0]
    col = col - 1 - origin[1]
    rows = grid[sheet] if sheet < len(grid) else []
    return rows[row][col] if 0 <= row < len(rows) and 0 <= col < len(rows[row]) else ""


def check_template(source, margins, orientation):
    name = os.path.basename(source)[:-4]
    template = os.path.join(WORK, name + ".t")
    xls = os.path.join(WORK, name + ".xls")
    run([TPLC, "--src", SRC, "--out", template, "--xls", xls, source])
    ours = our_formulas(template)
    theirs, setups, recalculated = gnumeric(xls)
    if sorted(ours) != sorted(theirs):
        fail("%s: formula cells differ: ours %s, Gnumeric %s" % (name, sorted(ours), sorted(theirs)))
    for key in sorted(set(ours) & set(theirs)):
        if normal_text(ours[key]) != normal_text(theirs[key]):
            fail("%s %s: formula %s, Gnumeric writes %s" % (name, key, ours[key], theirs[key]))
    for index, (got_margins, got_orientation) in enumerate(setups):
        for side, inches in margins.items():
            if abs(got_margins.get(side, -1) - inches) > 1e-9:
                fail("%s sheet %d: margin %s %s, the source sets %s" % (name, index, side, got_margins.get(side),
                                                                        inches))
        if got_orientation != orientation:
            fail("%s sheet %d: orientation %s, the source sets %s" % (name, index, got_orientation, orientation))
    saved = saved_values(xls)
    for (sheet, ref) in sorted(ours):
        got = field(recalculated, sheet, ref, saved["origins"][sheet])
        if not same(saved[(sheet, ref)], got):
            fail("%s %d!%s: the engine saved %r, Gnumeric recalculates %r" % (name, sheet, ref, saved[(sheet, ref)],
                                                                               got))
    return xls, ours, saved


def libreoffice_csv(books, out):
    """LibreOffice's CSV of each book (its first sheet), from one start of
    it: the books' file names must differ."""
    home = os.path.join(WORK, "home")
    os.makedirs(home, exist_ok=True)
    profile = "file://" + os.path.join(WORK, "profile")
    run(["soffice", "-env:UserInstallation=" + profile, "--headless", "--norestore", "--convert-to",
         "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false", "--outdir", out] + books,
        env=dict(os.environ, HOME=home))
    grids = []
    for xls in books:
        path = os.path.join(out, os.path.basename(xls)[:-4] + ".csv")
        if not os.path.exists(path):
            fail("LibreOffice made no CSV of " + xls)
            grids.append([])
            continue
        with open(path, encoding="utf-8", newline="") as f:
            grids.append([list(csv.reader(f))])
    return grids


def new_author():
    """The new author's mistakes, then the mended form built: its Excel 97
    copy, for LibreOffice to open."""
    tree = os.path.join(WORK, "author")
    shutil.copytree(SRC, tree)
    source = os.path.join(tree, "forms", "S50.tpl")
    with open(source, "w", encoding="utf-8") as f:
        f.write('tpl 1\nform S50\ninclude styles\npage 1\nA1 "Sch\u0100dule 50" @titel\nB5 input @amount\n')
    out = os.path.join(WORK, "author.t")
    result = subprocess.run([TPLC, "--src", tree, "--out", out, "forms/S50.tpl"], capture_output=True, text=True)
    want = ('forms/S50.tpl:5:8: character U+0100 is not in Windows-1252\n'
            'forms/S50.tpl:5:18: unknown style "titel"\n')
    if result.returncode == 0 or result.stderr != want or os.path.exists(out):
        fail("new author: exit %d, file %s, messages %r" % (result.returncode, os.path.exists(out), result.stderr))
    with open(source, "w", encoding="utf-8") as f:
        f.write('tpl 1\nform S50\ninclude styles\npage 1\nA1 "Schedule 50" @calc\nB5 input @amount\n')
    xls = os.path.join(WORK, "author.xls")
    run([TPLC, "--src", tree, "--out", out, "--xls", xls, "forms/S50.tpl"])
    return xls


def main():
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)
    xls, ours, saved = check_template("forms/S50.tpl", {"left": 0.4, "right": 0.3, "top": 0.75, "bottom": 0.6,
                                                        "header": 0.2, "footer": 0.25}, "landscape")
    check_template("forms/S8.tpl", {"left": 0.5, "right": 0.5, "top": 0.5, "bottom": 0.5}, "portrait")
    author_xls = new_author()
    # LibreOffice starts once for both books.
    lo, author_rows = libreoffice_csv([xls, author_xls], os.path.join(WORK, "lo"))
    for (sheet, ref) in sorted(ours):
        if lo and not same(saved[(sheet, ref)], field(lo, sheet, ref, saved["origins"][sheet])):
            fail("S50 %s: the engine saved %r, LibreOffice reads %r" % (ref, saved[(sheet, ref)],
                                                                       field(lo, sheet, ref)))
    if not author_rows or not author_rows[0] or author_rows[0][0][:1] != ["Schedule 50"]:
        fail("new author: LibreOffice reads %r" % author_rows[:1])
    for failure in FAILURES:
        print(failure)
    print("%d formula cells compared, %d differences" % (len(ours), len(FAILURES)))
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
