#!/usr/bin/python3
"""Memory a numeric cell costs, whole processes: the peak resident size of
a process that holds the cells less that of a process holding one cell,
over the cells. The drivers report their own peak (--report: the high
water mark of their own memory, which, unlike the rusage figure, leaves
out this script's memory from before the exec).

Usage: memory_per_cell.py BENCH_FOLDER BOOK_FOLDER [--runs N]

BENCH_FOLDER holds engine_driver and engine_cells_driver from a release
build; BOOK_FOLDER the books of make_books.py (made there when missing).
Each process runs N times (5 by default), the processes taking turns, and
the median peak (ru_maxrss) counts. Printed, one line a figure:
  made down, made up, made across   300,000 numbers made in place
             (engine_cells_driver 50000 6: rows from the top, rows from the
             bottom, columns from the left), less one cell made in place
  loaded numbers10k, numbers50k    a numbers book loaded (engine_driver
             --no-recalc), less the one-cell book loaded
and the machine's load averages."""
import argparse
import os
import statistics
import subprocess
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_books import CELLS  # noqa: E402

ROWS, COLUMNS = 50_000, 6


def peak_kb(command):
    done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        sys.exit("%s failed: %s" % (" ".join(command), done.stderr.strip()))
    for line in done.stderr.split("\n"):
        if line.startswith("peak resident size "):
            return int(line.split()[3])
    sys.exit("%s reported no peak" % " ".join(command))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("bench")
    parser.add_argument("books")
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    cells_driver = os.path.join(os.path.abspath(args.bench), "engine_cells_driver")
    driver = os.path.join(os.path.abspath(args.bench), "engine_driver")
    books = os.path.abspath(args.books)
    loaded = ["numbers10k", "numbers50k"]
    missing = [b for b in loaded + ["one"] if not os.path.exists(os.path.join(books, b + ".xls"))]
    if missing:
        subprocess.run([sys.executable, os.path.join(os.path.dirname(os.path.abspath(__file__)), "make_books.py"),
                        books] + missing, check=True)
    commands = {"made one": [cells_driver, "--report", "1", "1"]}
    for order in ("down", "up", "across"):
        commands["made " + order] = [cells_driver, "--report", "--order", order, str(ROWS), str(COLUMNS)]
    for book in ["one"] + loaded:
        commands["loaded " + book] = [driver, "--report", "--no-recalc", os.path.join(books, book + ".xls")]
    started = "%.1f %.1f %.1f" % os.getloadavg()
    peaks = {name: [] for name in commands}
    for _ in range(args.runs):
        for name, command in commands.items():
            peaks[name].append(peak_kb(command))
    median = {name: statistics.median(values) for name, values in peaks.items()}
    print("load average (1, 5, 15 min): %s at the start, %.1f %.1f %.1f at the end; %d runs each"
          % ((started,) + os.getloadavg() + (args.runs,)))
    for order in ("down", "up", "across"):
        name = "made " + order
        print("%-18s %6.1f B/cell  (peak %.1f MB, one cell %.1f MB)"
              % (name, (median[name] - median["made one"]) * 1024 / (ROWS * COLUMNS), median[name] / 1024,
                 median["made one"] / 1024))
    for book in loaded:
        name = "loaded " + book
        print("%-18s %6.1f B/cell  (peak %.1f MB, one-cell book %.1f MB)"
              % (name, (median[name] - median["loaded one"]) * 1024 / CELLS[book], median[name] / 1024,
                 median["loaded one"] / 1024))


if __name__ == "__main__":
    main()
