#!/usr/bin/python3
"""The GoogleTest cases a test run ran, from the XML reports each suite's
process writes (<build>/test-reports/<program>/*.xml).

usage: case_report.py BUILD_FOLDER [--list]

Prints how many cases ran, failed and were skipped, naming the failed and
skipped ones; --list prints every case as "program suite.case result", one
a line, sorted (to hold two runs against each other). A process that died
before writing its report (a crash, a time-out) leaves none: CTest's own
log names it and the case it was running.
"""
import glob
import os
import sys
import xml.etree.ElementTree as ET


def cases(build):
    for path in sorted(glob.glob(os.path.join(build, "test-reports", "*", "*.xml"))):
        program = os.path.basename(os.path.dirname(path))
        for case in ET.parse(path).getroot().iter("testcase"):
            if case.get("result") == "skipped" or case.find("skipped") is not None:
                result = "skipped"
            elif case.find("failure") is not None:
                result = "failed"
            else:
                result = "passed"
            yield program, "%s.%s" % (case.get("classname"), case.get("name")), result


def main():
    build = sys.argv[1]
    found = sorted(set(cases(build)))
    if "--list" in sys.argv[2:]:
        for program, name, result in found:
            print(program, name, result)
        return 0
    failed = [(p, n) for p, n, r in found if r == "failed"]
    skipped = [(p, n) for p, n, r in found if r == "skipped"]
    print("cases: %d ran in %d programs, %d failed, %d skipped"
          % (len(found), len({p for p, _, _ in found}), len(failed), len(skipped)))
    for label, names in (("failed", failed), ("skipped", skipped)):
        for program, name in names:
            print("  %s: %s %s" % (label, program, name))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
