#!/usr/bin/python3
"""Typed entries held against Gnumeric's reading of the same texts.

entries.txt lists one entry a line. They go into a CSV with every field
quoted, which ssconvert reads as typed text and writes back raw; the probe
types each entry into an empty General cell of the engine. Numbers must
agree within 1e-12, truth values and texts exactly. Entries listed in
entries-deviations.tsv (entry, tab, reason) must differ: a listed entry that
now agrees fails too, so the list stays true.
Usage: entry_peer.py PROBE ENTRIES DEVIATIONS OUTDIR
"""
import csv
import os
import subprocess
import sys
import tempfile


def read_entries(path):
    with open(path, encoding="cp1252") as f:
        return [line.rstrip("\n") for line in f if line.strip() and not line.startswith("#")]


def read_deviations(path):
    listed = {}
    with open(path, encoding="cp1252") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            entry, _, reason = line.rstrip("\n").partition("\t")
            listed[entry] = reason
    return listed


def gnumeric_values(entries, outdir):
    source = os.path.join(outdir, "entries.csv")
    target = os.path.join(outdir, "entries.txt")
    with open(source, "w", encoding="utf-8", newline="") as f:
        writer = csv.writer(f, quoting=csv.QUOTE_ALL, lineterminator="\n")
        for entry in entries:
            writer.writerow([entry])
    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ, HOME=home)
        subprocess.run(["ssconvert", "-T", "Gnumeric_stf:stf_assistant",
                        "-O", "format=raw separator=| quoting-mode=never", source, target],
                       check=True, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(target, encoding="utf-8") as f:
        values = [line.rstrip("\n") for line in f]
    values += [""] * (len(entries) - len(values))
    return values


def engine_values(probe, entries):
    text = "".join(entry + "\n" for entry in entries)
    run = subprocess.run([probe], input=text.encode("cp1252"), stdout=subprocess.PIPE, check=True)
    return run.stdout.decode("cp1252").splitlines()


def as_number(text):
    try:
        return float(text)
    except ValueError:
        return None


def agrees(ours, theirs):
    kind, _, value = ours.partition(":")
    if kind == "n":
        number = as_number(theirs)
        return number is not None and abs(number - float(value)) <= 1e-12 * max(1.0, abs(number))
    if kind == "b":
        return theirs.upper() == value
    if kind == "s":
        # The raw output cannot tell a text of digits from a number.
        return theirs == value
    return False


def main():
    probe, entries_path, deviations_path, outdir = sys.argv[1:5]
    os.makedirs(outdir, exist_ok=True)
    entries = read_entries(entries_path)
    listed = read_deviations(deviations_path)
    theirs = gnumeric_values(entries, outdir)
    ours = engine_values(probe, entries)
    failures = []
    for entry, mine, peer in zip(entries, ours, theirs):
        same = agrees(mine, peer)
        if entry in listed:
            if same:
                failures.append("%r is listed as a deviation but agrees (%s)" % (entry, mine))
        elif not same:
            failures.append("%r: engine %s, Gnumeric %r" % (entry, mine, peer))
    if len(ours) != len(entries):
        failures.append("the probe answered %d of %d entries" % (len(ours), len(entries)))
    for failure in failures:
        print(failure)
    print("%d entries, %d listed deviations, %d failures" % (len(entries), len(listed), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
