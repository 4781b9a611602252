#!/usr/bin/python3
"""The phase times of a scripts/test run, from its saved output.

usage: phase_times.py LOG   (or the log on standard input)

scripts/test prints "test: phase NAME SECONDS s" as each phase ends and
"test: total SECONDS s" at its end; CTest prints each run's summary. This
prints the phases with their share of the whole, the builds' and the test
runs' sums, and each test run's count of tests and failures, e.g. to check
the README's figures against a run of your own:

  taskset -c 0,1 env HARBINLOW_JOBS=2 scripts/test 2>&1 | tee test.log
  bench/phase_times.py test.log
"""
import re
import sys

PHASE = re.compile(r"^test: phase (.+?)\s+([0-9.]+) s$")
TOTAL = re.compile(r"^test: total ([0-9.]+) s$")
RUN = re.compile(r"^test: running the tests of the (\S+) build$")
SUMMARY = re.compile(r"^\d+% tests passed, (\d+) tests? failed out of (\d+)$")


def main():
    text = open(sys.argv[1], encoding="utf-8", errors="replace") if len(sys.argv) > 1 else sys.stdin
    phases, total, run, counts = [], None, None, []
    for line in text:
        line = line.rstrip("\n")
        if m := PHASE.match(line):
            phases.append((m.group(1), float(m.group(2))))
        elif m := TOTAL.match(line):
            total = float(m.group(1))
        elif m := RUN.match(line):
            run = m.group(1)
        elif (m := SUMMARY.match(line)) and run:
            counts.append((run, int(m.group(2)), int(m.group(1))))
    if not phases:
        sys.exit("no phase times in the log (is it the output of scripts/test?)")
    whole = total if total is not None else sum(seconds for _, seconds in phases)
    for name, seconds in phases:
        print("%-26s %8.1f s %5.1f%%  %s" % (name, seconds, 100 * seconds / whole if whole else 0,
                                            "%d:%04.1f" % divmod(seconds, 60)))
    sums = [("builds (configure and build)", r"^(configure|build) "), ("test runs", r"^tests ")]
    for label, pattern in sums:
        seconds = sum(s for name, s in phases if re.match(pattern, name))
        print("%-26s %8.1f s  %s" % (label, seconds, "%d:%04.1f" % divmod(seconds, 60)))
    print("%-26s %8.1f s  %s%s" % ("total", whole, "%d:%04.1f" % divmod(whole, 60),
                                  "" if total is not None else " (the run did not finish)"))
    for name, tests, failed in counts:
        print("%s: %d tests, %d failed" % (name, tests, failed))


if __name__ == "__main__":
    main()
