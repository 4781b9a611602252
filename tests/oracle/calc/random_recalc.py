#!/usr/bin/python3
"""Differential recalculation on random books (gen_random_book.py).

Usage: random_recalc.py PROBE OUT SEED... PROBE is engine_calc_probe.

For each seed, a book without names and references to other sheets, and
one with them, each built and then edited step by step. After every step
the engine's book, edited through the sheet and recalculated
incrementally, must show every value Gnumeric shows for that step
(ssconvert --recalc), and a book freshly built as the step leaves it and
recalculated in full must show the same values as the edited one."""
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ORACLE = os.path.dirname(HERE)
sys.path.insert(0, ORACLE)
import peer_calc  # noqa: E402

STEPS = 12


def build(probe, book, cells):
    probe.ask("sheets", *book["sheets"])
    refused = []
    for name, ref, base in book["names"]:
        # The base cell of a relative name: column letter and row number.
        if probe.ask("define", 0, name, ref, int(base[1:]) - 1, ord(base[0]) - ord("A"))[0] != "ok":
            refused.append("name %s=%s" % (name, ref))
    return refused + apply(probe, book, cells)


def apply(probe, book, cells):
    """Edits through the sheet; the cells whose formula does not compile."""
    refused = []
    for sheet, row, col, kind, value in cells:
        if probe.ask(kind, sheet, row, col, value)[0] != "ok":
            refused.append("%s=%s" % (peer_calc.cell_name(book["sheets"], sheet, row, col), value))
    return refused


def same_as_gnumeric(answer, shown):
    """Gnumeric computes in extended precision: the difference of two nearly
    equal results keeps its rounding at their scale, not at its own, so a
    result below 1 may differ by 1e-12 absolute."""
    if peer_calc.same(answer, shown, "gnumeric"):
        return True
    try:
        return answer[0] == "num" and abs(float(answer[1]) - float(shown)) <= 1e-12
    except ValueError:
        return False


def values(probe, book):
    return {(s, r, c): probe.ask("get", s, r, c) for s in range(len(book["sheets"]))
            for r in range(book["rows"]) for c in range(book["cols"])}


def run(probe_path, folder, env, seed, features):
    subprocess.run(["/usr/bin/python3", os.path.join(ORACLE, "gen_random_book.py"), "--seed", str(seed),
                    "--cells", "300", "--steps", str(STEPS), "--features", features, "--out", folder],
                   check=True)
    book = json.load(open(os.path.join(folder, "book.json"), encoding="utf-8"))
    label = "seed %d%s" % (seed, " with " + features if features else "")
    failures = []
    probe = peer_calc.CalcProbe(probe_path)
    refused = build(probe, book, book["cells"])
    state = {(s, r, c): [s, r, c, k, v] for s, r, c, k, v in book["cells"]}
    for step in range(STEPS + 1):
        if step > 0:
            refused += apply(probe, book, book["steps"][step - 1])
            for s, r, c, k, v in book["steps"][step - 1]:
                state[(s, r, c)] = [s, r, c, k, v]
        failures += ["%s step %d: %s does not compile" % (label, step, cell) for cell in refused]
        refused = []
        if probe.ask("recalc")[0] != "ok":
            failures.append("%s step %d: the recalculation failed" % (label, step))
        ours = values(probe, book)
        fresh = peer_calc.CalcProbe(probe_path)
        build(fresh, book, list(state.values()))
        fresh.ask("recalc")
        full = values(fresh, book)
        fresh.close()
        step_folder = os.path.join(folder, "step_%d" % step)
        os.makedirs(step_folder, exist_ok=True)
        theirs = peer_calc.gnumeric_values(os.path.join(folder, "step_%d.xml" % step), step_folder, env)
        for (s, r, c), answer in sorted(ours.items()):
            cell = peer_calc.cell_name(book["sheets"], s, r, c)
            shown = peer_calc.peer_text(theirs, s, r, c)
            if not same_as_gnumeric(answer, shown):
                failures.append("%s step %d %s (%s): ours %s, Gnumeric %s"
                                % (label, step, cell, state[(s, r, c)][4], " ".join(answer), shown))
            if answer != full[(s, r, c)]:
                failures.append("%s step %d %s: edited %s, freshly built %s"
                                % (label, step, cell, " ".join(answer), " ".join(full[(s, r, c)])))
    probe.close()
    return failures


def main():
    probe_path, out = sys.argv[1], os.path.abspath(sys.argv[2])
    seeds = [int(s) for s in sys.argv[3:]]
    env = peer_calc.private_env(out)
    failures = []
    for seed in seeds:
        for features in ("", "names,3d"):
            folder = os.path.join(out, "seed_%d%s" % (seed, "_full" if features else ""))
            failures += run(probe_path, folder, env, seed, features)
    for line in failures[:50]:
        print("FAIL:", line)
    print("%d seeds, %d failures" % (len(seeds), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
