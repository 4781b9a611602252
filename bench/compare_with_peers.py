#!/usr/bin/python3
"""Whole processes, ours against ssconvert's, on the same Excel 97 books.

Usage: compare_with_peers.py ENGINE_DRIVER FOLDER [--pairs N] [--core C]
                             [--no-callgrind] [BOOK ...]

ENGINE_DRIVER is bench/engine_driver from a release build; FOLDER holds
the books of make_books.py (made there when missing). Without BOOK names
the books one, load50k, heavy, unsorted and numbers50k are run.

Per book the two commands are
  ours       engine_driver BOOK: starts the engine, loads the book, builds
             the chain, recalculates every formula, frees everything and
             exits; it writes nothing
  ssconvert  ssconvert --recalc, writing only the book's one-cell sheet
             "Tiny" as text: it loads and recalculates the whole book and
             writes (almost) nothing
Both are whole processes, start-up and exit included: what a user waits
for. They run in pairs, ours then ssconvert's, N pairs a book (15 by
default, at least 15), every process pinned to core C with taskset, so a
burst of load on the machine falls on both commands of a pair alike.

Printed, one line a figure:
  load average  the machine's 1, 5 and 15 minute load averages when the
                run starts and when it ends, and its number of cores
  wall          each command's median wall time in seconds
  wall ratio    ssconvert's wall time over ours within each pair: the
                median over the pairs, then the lowest and highest pair
  cpu           each command's median user + system time in seconds
  cpu ratio     the same ratio of user + system time
  instructions  each command's instructions, whole process, counted once
                by callgrind; their ratio. Unlike the times, these repeat
                to a few parts in a million whatever the machine is doing:
                the steady figure for comparing one change with the next
ssconvert runs with HOME, XDG_* and TMPDIR in FOLDER/home."""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gnumeric_books import private_env  # noqa: E402

DEFAULT_BOOKS = ["one", "load50k", "heavy", "unsorted", "numbers50k"]
MIN_PAIRS = 15


def run(command, env):
    """Wall seconds and user + system seconds of one process."""
    start = time.perf_counter()
    child = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(child.pid, 0)
    seconds = time.perf_counter() - start
    errors = child.stderr.read().decode(errors="replace")
    child.stderr.close()
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("%s failed: %s" % (" ".join(command), errors.strip()))
    return seconds, usage.ru_utime + usage.ru_stime


def instructions(command, env, scratch):
    """The whole process's instructions under callgrind."""
    out = os.path.join(scratch, "callgrind.out")
    subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out] + command,
                   env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    total = None
    with open(out) as counts:
        for line in counts:
            if line.startswith(("summary:", "totals:")):
                total = int(line.split()[1])
    os.remove(out)
    if total is None:
        sys.exit("no instruction count from callgrind for " + " ".join(command))
    return total


def commands(driver, folder, book, core):
    path = os.path.join(folder, book + ".xls")
    pinned = ["taskset", "-c", str(core)]
    ours = [driver, path]
    theirs = ["ssconvert", "--recalc", "-T", "Gnumeric_stf:stf_assistant", "-O", "sheet=Tiny",
              path, os.path.join(folder, "out.tiny.txt")]
    return pinned + ours, pinned + theirs, ours, theirs


def load_average():
    return "%.1f %.1f %.1f" % os.getloadavg()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("driver")
    parser.add_argument("folder")
    parser.add_argument("--pairs", type=int, default=MIN_PAIRS)
    parser.add_argument("--core", type=int, default=os.cpu_count() - 1)
    parser.add_argument("--no-callgrind", action="store_true")
    parser.add_argument("books", nargs="*")
    args = parser.parse_intermixed_args()
    if args.pairs < MIN_PAIRS:
        sys.exit("at least %d pairs" % MIN_PAIRS)
    folder = os.path.abspath(args.folder)
    driver = os.path.abspath(args.driver)
    books = args.books or DEFAULT_BOOKS
    missing = [b for b in books if not os.path.exists(os.path.join(folder, b + ".xls"))]
    if missing:
        subprocess.run([sys.executable, os.path.join(os.path.dirname(os.path.abspath(__file__)), "make_books.py"),
                        folder] + missing, check=True)
    env = private_env(folder)

    started = load_average()
    rows = []
    with tempfile.TemporaryDirectory(dir=env["TMPDIR"]) as scratch:
        for book in books:
            ours, theirs, ours_plain, theirs_plain = commands(driver, folder, book, args.core)
            pairs = [(run(ours, env), run(theirs, env)) for _ in range(args.pairs)]
            counts = None
            if not args.no_callgrind:
                counts = (instructions(ours_plain, env, scratch), instructions(theirs_plain, env, scratch))
            rows.append((book, pairs, counts))

    print("load average (1, 5, 15 min): %s at the start, %s at the end; %d cores; pinned to core %d; %d pairs"
          % (started, load_average(), os.cpu_count(), args.core, args.pairs))
    for book, pairs, counts in rows:
        for label, i in (("wall", 0), ("cpu", 1)):
            ours = statistics.median(p[0][i] for p in pairs)
            theirs = statistics.median(p[1][i] for p in pairs)
            ratios = [p[1][i] / p[0][i] for p in pairs if p[0][i] > 0]
            print("%-11s %-5s ours %8.3f s  ssconvert %8.3f s  ratio %6.2f (pairs %.2f to %.2f)"
                  % (book, label, ours, theirs, statistics.median(ratios), min(ratios), max(ratios)))
        if counts is not None:
            print("%-11s %-5s ours %14s  ssconvert %14s  ratio %6.2f"
                  % (book, "instr", "{:,}".format(counts[0]), "{:,}".format(counts[1]), counts[1] / counts[0]))


if __name__ == "__main__":
    main()
