#!/usr/bin/python3
"""Differential recalculation on random books (gen_random_book.py).

Usage: random_recalc.py PROBE OUT SEED... PROBE is engine_calc_probe.

For each seed, a book without names and references to other sheets, and
one with them, each built and then edited step by step. The seeds together
must cover every case class (every kind of formula and of edit the
generator makes); a run that does not fails. After every step
the engine's book, edited through the sheet and recalculated
incrementally, must show every value Gnumeric shows for that step
(ssconvert --recalc), and a book freshly built as the step leaves it and
recalculated in full must show the same values as the edited one."""
import json
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ORACLE = os.path.dirname(HERE)
sys.path.insert(0, ORACLE)
import peer_calc  # noqa: E402

STEPS = 12

# The case classes a run covers: each kind of formula gen_random_book.py
# makes (in the book as built or in an edit) and each kind of edit. The
# fixed seed set is chosen to cover every class of its feature set, and a
# run fails when it no longer does.
FORMULA_CLASSES = {
    "arithmetic": lambda f: not re.search(r"[A-Z]+\(", f),
    "IF": lambda f: f.startswith("IF("),
    "CHOOSE": lambda f: f.startswith("CHOOSE("),
    "SUM over an area": lambda f: re.match(r"SUM\([A-E]\d+:[A-E]\d+\)/\d+\+", f),
    "INDEX": lambda f: f.startswith("INDEX("),
    "OFFSET": lambda f: f.startswith("OFFSET("),
    "INDIRECT": lambda f: f.startswith("INDIRECT("),
    "ROWS": lambda f: f.startswith("ROWS("),
}
FULL_CLASSES = {
    "SUM over sheets": lambda f: re.match(r"SUM\(Sheet\d:Sheet\d!", f),
    "a cell of another sheet": lambda f: re.search(r"(^|[^:\w])Sheet\d![A-E]\d", f),
    "the name Base": lambda f: f.startswith("Base*2+"),
    "the name Block": lambda f: f.startswith("SUM(Block)-"),
    "the name Above": lambda f: f == "Above+1",
}
EDIT_CLASSES = ("a number over a number", "a formula over a number", "a number over a formula",
                "a formula over a formula")


def covered(book, features):
    """The case classes a generated book covers."""
    tests = dict(FORMULA_CLASSES, **(FULL_CLASSES if features else {}))
    found = set()
    state = {(s, r, c): k for s, r, c, k, v in book["cells"]}
    formulas = [v for _, _, _, k, v in book["cells"] if k == "formula"]
    for edits in book["steps"]:
        for s, r, c, k, v in edits:
            found.add("a %s over a %s" % ("formula" if k == "formula" else "number",
                                           "formula" if state[(s, r, c)] == "formula" else "number"))
            state[(s, r, c)] = k
            if k == "formula":
                formulas.append(v)
    found.update(name for name, test in tests.items() for f in formulas if test(f))
    return found, set(tests) | set(EDIT_CLASSES)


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
    answers = probe.ask_all([(kind, sheet, row, col, value) for sheet, row, col, kind, value in cells])
    return ["%s=%s" % (peer_calc.cell_name(book["sheets"], sheet, row, col), value)
            for (sheet, row, col, _, value), answer in zip(cells, answers) if answer[0] != "ok"]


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
    cells = [(s, r, c) for s in range(len(book["sheets"])) for r in range(book["rows"])
             for c in range(book["cols"])]
    return dict(zip(cells, probe.ask_all([("get",) + cell for cell in cells])))


def run(probe_path, folder, env, seed, features):
    subprocess.run(["/usr/bin/python3", os.path.join(ORACLE, "gen_random_book.py"), "--seed", str(seed),
                    "--cells", "300", "--steps", str(STEPS), "--features", features, "--out", folder],
                   check=True)
    with open(os.path.join(folder, "book.json"), encoding="utf-8") as f:
        book = json.load(f)
    label = "seed %d%s" % (seed, " with " + features if features else "")
    failures = []
    probe = peer_calc.CalcProbe(probe_path)
    # The book freshly built as each step leaves it: a new book in a second
    # probe, started once.
    fresh = peer_calc.CalcProbe(probe_path)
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
        fresh.ask("new")
        build(fresh, book, list(state.values()))
        fresh.ask("recalc")
        full = values(fresh, book)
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
    fresh.close()
    return failures, covered(book, features)


def main():
    probe_path, out = sys.argv[1], os.path.abspath(sys.argv[2])
    seeds = [int(s) for s in sys.argv[3:]]
    env = peer_calc.private_env(out)
    failures = []
    for features in ("", "names,3d"):
        found, needed = set(), set()
        for seed in seeds:
            folder = os.path.join(out, "seed_%d%s" % (seed, "_full" if features else ""))
            more, (has, wants) = run(probe_path, folder, env, seed, features)
            failures += more
            found |= has
            needed |= wants
        failures += ["the seeds cover no %s%s" % (name, " with " + features if features else "")
                     for name in sorted(needed - found)]
    for line in failures[:50]:
        print("FAIL:", line)
    print("%d seeds, %d failures" % (len(seeds), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
