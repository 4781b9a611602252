#!/usr/bin/python3
"""Values after recalculation: the formula corpus book as Gnumeric writes
it (formats General), recalculated by the engine, Gnumeric and LibreOffice.

Usage: recalc_values.py PROBE OUT. PROBE is engine_calc_probe.

A wrong cached result is planted in one FORMULA record first
(plant_canary.py); both peers must show the right value, which proves they
recalculated. The engine's book is built from the file's records: sheets,
external sheets, names, constants and formula cells from their tokens. It
recalculates, and every formula cell must show what each peer shows,
beyond the differences listed in recalc_deviations.tsv. A listed cell that
agrees fails too, so the list stays true."""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ORACLE = os.path.dirname(HERE)
sys.path.insert(0, ORACLE)
import biff_dump  # noqa: E402
import peer_calc  # noqa: E402


def read_deviations():
    """CELL -> {peer: reason}; peer is gnumeric, libreoffice, both, clock
    (a time of day: compared within two minutes) or skip (not compared: a
    value that differs on every run)."""
    listed = {}
    for line in open(os.path.join(HERE, "recalc_deviations.tsv"), encoding="utf-8"):
        line = line.rstrip("\n")
        if not line or line.startswith("#"):
            continue
        cell, peer, reason = line.split("\t")
        for who in (("gnumeric", "libreoffice") if peer == "both" else (peer,)):
            listed.setdefault(cell, {})[who] = reason
    return listed


def build_book(probe, dump, path):
    probe.ask("sheets", *dump["sheets"])
    own = [i for i, book in enumerate(dump["supbooks"]) if book["kind"] == "self"]
    for book, first, last in dump["externsheet"]:
        # Entries of other books or add-ins keep their place with no sheets.
        probe.ask("ext", *((first, last) if book in own else (-2, -2)))
    for name in dump["names"]:
        probe.ask("name", name["sheet"], name["text"], name["tokens"])
    for sheet, row, col, kind, value in peer_calc.constants(path):
        probe.ask(kind, sheet, row, col, value)
    failures = []
    for f in dump["formulas"]:
        if probe.ask("file", f["sheet"], f["row"], f["col"], f["tokens"])[0] != "ok":
            failures.append("formula at sheet %d (%d,%d) does not load" % (f["sheet"], f["row"], f["col"]))
    return failures


def main():
    probe_path, out = sys.argv[1], os.path.abspath(sys.argv[2])
    os.makedirs(out, exist_ok=True)
    env = peer_calc.private_env(out)
    subprocess.run([os.path.join(ORACLE, "formulas", "make_corpus.sh"),
                    os.path.join(ORACLE, "formulas", "formulas.tsv"), out, "gnumeric"], check=True, env=env)
    book = os.path.join(out, "canary.xls")
    planted = subprocess.run(["/usr/bin/python3", os.path.join(ORACLE, "plant_canary.py"),
                              os.path.join(out, "gnm.xls"), book],
                             check=True, capture_output=True, text=True).stdout.split("\t")
    canary_row, canary_col, right = int(planted[0]), int(planted[1]), planted[2]

    dump = biff_dump.dump(book)
    names = dump["sheets"]
    peers = {"gnumeric": peer_calc.gnumeric_values(book, out, env),
             "libreoffice": peer_calc.libreoffice_values(book, names, out, env)}
    failures = []
    for who, sheets in peers.items():
        shown = peer_calc.peer_text(sheets, 0, canary_row, canary_col)
        if not peer_calc.same(["num", right], shown, who):
            failures.append("%s shows %s for the planted cell, not %s: it did not recalculate"
                            % (who, shown, right))

    probe = peer_calc.CalcProbe(probe_path)
    failures += build_book(probe, dump, book)
    if probe.ask("recalc") != ["ok", "0"]:
        failures.append("the engine's recalculation failed")
    listed = read_deviations()
    differences = []
    compared = 0
    for f in dump["formulas"]:
        cell = peer_calc.cell_name(names, f["sheet"], f["row"], f["col"])
        reasons = listed.get(cell, {})
        if "skip" in reasons:
            differences.append("%s not compared: %s" % (cell, reasons["skip"]))
            continue
        ours = probe.ask("get", f["sheet"], f["row"], f["col"])
        for who, sheets in peers.items():
            theirs = peer_calc.peer_text(sheets, f["sheet"], f["row"], f["col"])
            if "clock" in reasons:
                agree = ours[0] == "num" and abs(float(ours[1]) - float(theirs)) < 2 / 1440
                if not agree:
                    failures.append("%s %s: ours %s, %s (%s)" % (cell, who, " ".join(ours), theirs,
                                                                 reasons["clock"]))
                compared += 1
                continue
            agree = peer_calc.same(ours, theirs, who)
            compared += 1
            line = "%s %s: ours %s, %s" % (cell, who, " ".join(ours), theirs)
            if who in reasons:
                if agree:
                    failures.append("%s now agrees; drop it from recalc_deviations.tsv" % line)
                else:
                    differences.append("%s (%s)" % (line, reasons[who]))
            elif not agree:
                failures.append(line)
    probe.close()

    for line in differences:
        print("expected difference:", line)
    for line in failures:
        print("FAIL:", line)
    print("%d comparisons, %d expected differences, %d failures" % (compared, len(differences), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
