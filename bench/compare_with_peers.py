#!/usr/bin/python3
"""Whole processes, ours beside ssconvert's, on the same Excel 97 books.

Usage: compare_with_peers.py ENGINE_DRIVER FOLDER [--runs N] [BOOK ...]

ENGINE_DRIVER is bench/engine_driver from a release build; FOLDER holds
the books of make_books.py (made there when missing). Without BOOK names
the load, heavy and numbers books are run. Each command runs N times (5 by
default, at least 5), the commands of all books taking turns, so a burst of
load on the machine falls on every command alike. Every figure is a whole
process: start-up, loading, recalculation, exit.

The commands, for each book:
  ours       engine_driver BOOK: loads, builds the chain, recalculates every
             formula, frees the book and the engine
  gn-l4l     ssconvert --recalc writing only the book's one-cell "Tiny"
             sheet as text: ssconvert loads and recalculates the whole book
             but writes (almost) nothing, the same work as ours
  gn-csv     ssconvert --recalc BOOK out.csv, as users run it (it writes the
             first sheet)
  gn-plain   ssconvert BOOK out.csv, without --recalc
  gn-own     ssconvert BOOK out.gnumeric, its own format
and once, the start-up on the one-cell book: ours, and gn-l4l.

Printed per command: the minimum and the median wall time, and the median
peak resident size. Printed per book:
  like-for-like ratio  (gn-l4l - its start-up) / (ours - our start-up),
             medians: loading and full recalculation, without either
             program's start-up and without ssconvert's CSV writing. This
             is the ratio the targets speak of ("4 times faster").
  user's ratio  gn-csv / ours, medians: whole processes as a user runs them
             (ssconvert's CSV writing and both start-ups included)
  CSV writing   gn-csv - gn-l4l, ssconvert's cost of writing the CSV
  memory        (peak resident size - that of the one-cell book) / cells,
             for ours and for gn-l4l
Wall times on a shared machine are noisy: pin the run to idle cores
(taskset -c ...) and compare medians; callgrind_counts.sh gives
repeatable instruction counts for before-and-after comparisons.
ssconvert runs with HOME, XDG_* and TMPDIR in FOLDER/home."""
import argparse
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gnumeric_books import private_env  # noqa: E402
from make_books import CELLS  # noqa: E402

DEFAULT_BOOKS = ["load10k", "load50k", "load200k", "heavy", "numbers10k", "numbers50k", "numbers200k"]
TARGETS = {"load50k": 4.0, "heavy": 4.0}  # like-for-like ratio at least
MEMORY_TARGET = 48.0  # bytes per cell of the numbers books, at most


def run(command, env):
    """Seconds and peak resident size (KB) of one process."""
    start = time.perf_counter()
    child = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(child.pid, 0)
    seconds = time.perf_counter() - start
    errors = child.stderr.read().decode(errors="replace")
    child.stderr.close()
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        sys.exit("%s failed (%d): %s" % (" ".join(command), child.returncode, errors.strip()))
    return seconds, usage.ru_maxrss


def commands(driver, folder, book):
    path = os.path.join(folder, book + ".xls")
    out = os.path.join(folder, "out")
    tiny = ["ssconvert", "--recalc", "-T", "Gnumeric_stf:stf_assistant", "-O", "sheet=Tiny",
            path, out + ".tiny.txt"]
    return {
        "ours": [driver, path],
        "gn-l4l": tiny,
        "gn-csv": ["ssconvert", "--recalc", path, out + ".csv"],
        "gn-plain": ["ssconvert", path, out + ".plain.csv"],
        "gn-own": ["ssconvert", path, out + ".gnumeric"],
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("driver")
    parser.add_argument("folder")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("books", nargs="*")
    args = parser.parse_args()
    if args.runs < 5:
        sys.exit("at least 5 runs")
    folder = os.path.abspath(args.folder)
    driver = os.path.abspath(args.driver)
    books = args.books or DEFAULT_BOOKS
    missing = [b for b in books + ["one"] if not os.path.exists(os.path.join(folder, b + ".xls"))]
    if missing:
        subprocess.run([sys.executable, os.path.join(os.path.dirname(os.path.abspath(__file__)), "make_books.py"),
                        folder] + missing, check=True)
    env = private_env(folder)
    env["ASAN_OPTIONS"] = "detect_leaks=0"

    jobs = []  # (book, command name, argv)
    start_up = commands(driver, folder, "one")
    jobs += [("one", name, start_up[name]) for name in ("ours", "gn-l4l")]
    for book in books:
        jobs += [(book, name, argv) for name, argv in commands(driver, folder, book).items()]
    samples = {(book, name): [] for book, name, _ in jobs}
    for _ in range(args.runs):
        for book, name, argv in jobs:
            samples[(book, name)].append(run(argv, env))

    def median(book, name, i=0):
        return statistics.median(s[i] for s in samples[(book, name)])

    print("%-12s %-9s %9s %9s %10s" % ("book", "command", "min s", "median s", "peak MB"))
    for (book, name), values in samples.items():
        print("%-12s %-9s %9.3f %9.3f %10.1f" % (book, name, min(v[0] for v in values), median(book, name),
                                                 median(book, name, 1) / 1024.0))
    print()
    ours0, gn0 = median("one", "ours"), median("one", "gn-l4l")
    mem0 = {name: median("one", name, 1) for name in ("ours", "gn-l4l")}
    for book in books:
        ours, l4l, csv = median(book, "ours"), median(book, "gn-l4l"), median(book, "gn-csv")
        ratio = (l4l - gn0) / max(ours - ours0, 1e-6)
        cells = CELLS[book]
        per_cell = {name: (median(book, name, 1) - mem0[name]) * 1024.0 / cells for name in ("ours", "gn-l4l")}
        line = ("%-12s like-for-like %5.2f  user's %5.2f  CSV writing %.3f s  memory %.0f B/cell (ssconvert %.0f)"
                % (book, ratio, csv / ours, csv - l4l, per_cell["ours"], per_cell["gn-l4l"]))
        if book in TARGETS:
            line += "  [target %.0fx: %s]" % (TARGETS[book], "met" if ratio >= TARGETS[book] else "NOT met")
        if book.startswith("numbers"):
            line += "  [target %.0f B/cell: %s]" % (MEMORY_TARGET,
                                                   "met" if per_cell["ours"] <= MEMORY_TARGET else "NOT met")
        print(line)


if __name__ == "__main__":
    main()
