#!/usr/bin/python3
"""The benchmark books' values against two independent peers, before any
timing is believed: after loading and recalculating, every column of
numbers of a book's first sheet must add up to exactly what ssconvert
--recalc writes in its CSV and what LibreOffice (headless, through UNO)
holds after calculating everything.

Usage: check_values.py ENGINE_DRIVER FOLDER [BOOK ...]

ENGINE_DRIVER is bench/engine_driver (its --sums); FOLDER holds the books
of make_books.py (made there when missing); without BOOK names the books
load50k, heavy and unsorted are checked. Sums are added from the top row
down in binary floating point on every side, so equal values give equal
sums to the last bit; a column is compared with a peer where both hold the
same count of numbers (ssconvert's CSV writes dates as dates, so a date
column is compared with LibreOffice only). Prints one line per book and
peer; the exit status is 1 when any sum differs. ssconvert and LibreOffice
run with HOME, XDG_* and TMPDIR in FOLDER/home."""
import csv
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "tests", "oracle"))
from gnumeric_books import private_env  # noqa: E402

DEFAULT_BOOKS = ["load50k", "heavy", "unsorted"]


def letters(col):
    text = ""
    n = col + 1
    while n > 0:
        text = chr(ord("A") + (n - 1) % 26) + text
        n = (n - 1) // 26
    return text


def column_sums(rows):
    """{letters: (sum, count)} over the numbers of rows (lists of values,
    None or text where there is no number), added from the top down."""
    sums = {}
    for row in rows:
        for col, value in enumerate(row):
            if isinstance(value, float):
                total, count = sums.get(letters(col), (0.0, 0))
                sums[letters(col)] = (total + value, count + 1)
    return sums


def ours(driver, path):
    out = subprocess.run([driver, "--sums", path], check=True, capture_output=True, text=True).stdout
    sums = {}
    for line in out.split("\n"):
        if line:
            col, total, count = line.split()
            sums[col] = (float(total), int(count))
    return sums


def number_or_none(text):
    try:
        return float(text)
    except ValueError:
        return None


def ssconvert_sums(path, scratch, env):
    out = os.path.join(scratch, "values.csv")
    subprocess.run(["ssconvert", "--recalc", path, out], check=True, env=env,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(out, newline="", encoding="utf-8") as f:
        return column_sums([[number_or_none(v) for v in row] for row in csv.reader(f)])


def libreoffice_sums(paths, scratch):
    import uno
    from lo_recalc import office, prop
    result = {}
    with office(os.path.join(scratch, "profile")) as desktop:
        for i, path in enumerate(paths):
            copy = os.path.join(scratch, "%d-%s" % (i, os.path.basename(path)))
            shutil.copyfile(path, copy)
            doc = desktop.loadComponentFromURL(uno.systemPathToFileUrl(copy), "_blank", 0,
                                               (prop("Hidden", True),))
            doc.calculateAll()
            sheet = doc.Sheets.getByIndex(0)
            cursor = sheet.createCursor()
            cursor.gotoEndOfUsedArea(False)
            end = cursor.getRangeAddress()
            data = sheet.getCellRangeByPosition(0, 0, end.EndColumn, end.EndRow).getDataArray()
            result[path] = column_sums([[v if isinstance(v, float) else None for v in row] for row in data])
            doc.close(True)
    return result


def compare(book, peer, mine, theirs):
    """One line: the columns compared and those that differ."""
    compared = [c for c in sorted(mine, key=lambda c: (len(c), c)) if c in theirs and theirs[c][1] == mine[c][1]]
    differ = [c for c in compared if theirs[c][0] != mine[c][0]]
    detail = "; ".join("%s ours %r, %s %r" % (c, mine[c][0], peer, theirs[c][0]) for c in differ)
    print("%-10s %-11s %d columns compared (%s): %s"
          % (book, peer, len(compared), " ".join(compared), "differ: " + detail if differ else "all equal"))
    return not differ and bool(compared)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    driver = os.path.abspath(sys.argv[1])
    folder = os.path.abspath(sys.argv[2])
    books = sys.argv[3:] or DEFAULT_BOOKS
    missing = [b for b in books if not os.path.exists(os.path.join(folder, b + ".xls"))]
    if missing:
        subprocess.run([sys.executable, os.path.join(HERE, "make_books.py"), folder] + missing, check=True)
    env = private_env(folder)
    for var in ("HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "TMPDIR"):
        os.environ[var] = env[var]
    paths = [os.path.join(folder, b + ".xls") for b in books]
    scratch = tempfile.mkdtemp(dir=env["TMPDIR"])
    try:
        office = libreoffice_sums(paths, scratch)
        ok = True
        for book, path in zip(books, paths):
            mine = ours(driver, path)
            ok = compare(book, "ssconvert", mine, ssconvert_sums(path, scratch, env)) and ok
            ok = compare(book, "LibreOffice", mine, office[path]) and ok
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
