#!/usr/bin/python3
"""Each form template follows its own source: the build's rule for a form's
.t names that source, the forms list, the shared styles, the tax facts (with
the sources they name) and the tool, and no other template names the
source, so editing a form remakes its file alone. main.t follows ref.tpl,
the forms list, the shared files, the facts and the flagged forms' sources;
the bar-code pages their own. Read from ninja's graph of the
build tree (the generator scripts/test uses).

usage: template_deps.py BUILD_DIR
"""
import os
import subprocess
import sys

FLAGGED = {"S5", "S7", "S53"}


def inputs(build, output):
    text = subprocess.run(["ninja", "-C", build, "-t", "query", output], check=True, capture_output=True,
                          text=True).stdout
    found = []
    section = None
    for line in text.splitlines():
        stripped = line.strip()
        if not line.startswith(" "):
            continue  # the output's own line
        if stripped.startswith("input:") or stripped.startswith("outputs:"):
            section = stripped.split(":")[0]
            continue
        if section == "input" and not stripped.startswith("||"):
            found.append(stripped)
    return found


def tail(path):
    """The path from its source folder on: forms/S8.tpl, ref.tpl, tplc."""
    parts = path.split("/")
    if len(parts) >= 2 and parts[-2] == "forms":
        return "forms/" + parts[-1]
    return parts[-1]


def check_folder(build, out_dir, forms, shared):
    failures = []
    sources = {}
    for name in forms + ["barcode", "main"]:
        got = sorted(tail(p) for p in inputs(build, os.path.join(out_dir, name + ".t")))
        common = ["forms.tsv"] + shared
        if name == "main":
            want = ["mkmain", "ref.tpl"] + common + ["forms/%s.tpl" % f for f in forms if f in FLAGGED]
        elif name == "barcode":
            want = ["tplc", "barcode.tpl"] + common
        else:
            want = ["tplc", "forms/%s.tpl" % name] + common
        if got != sorted(want):
            failures.append("%s/%s.t follows %s, not %s" % (out_dir, name, got, sorted(want)))
        for source in got:
            sources.setdefault(source, []).append(name)
    for form in forms:
        users = sorted(sources.get("forms/%s.tpl" % form, []))
        want = sorted([form] + (["main"] if form in FLAGGED else []))
        if users != want:
            failures.append("editing forms/%s.tpl remakes %s, not %s" % (form, users, want))
    return failures


def main():
    build = sys.argv[1]
    if not os.path.exists(os.path.join(build, "build.ninja")):
        print("not a Ninja build tree: nothing to check")
        return 0
    failures = check_folder(build, "tests/program/tpl", ["S5", "S8", "S50", "S100"], ["styles.tpl"])
    source = os.environ.get("HARBINLOW_SOURCE_DIR", os.path.join(build, "..", ".."))
    shipped = sorted(f[:-4] for f in os.listdir(os.path.join(source, "T2Data/src/forms")) if f.endswith(".tpl"))
    facts = sorted(f for f in os.listdir(os.path.join(source, "T2Data/src/facts")) if f.endswith(".tsv"))
    failures += check_folder(build, "T2Data/tpl", shipped, ["styles.tpl", "sources.tsv"] + facts)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
