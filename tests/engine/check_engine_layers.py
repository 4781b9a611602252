#!/usr/bin/python3
"""Holds every include inside engine/ against the layer list of engine/README.md.

The list is the fenced block headed "```layers": one folder a line, highest
first (view is engine/view and the headers at engine/'s root, the others are
engine/core/<folder>). A folder may include its own files and those of every
folder listed below it; "folder -> a b" also lets it include a and b although
they stand above it. Any other include, a folder missing from the list or a
list that breaks the rules every layering must keep fails.

Usage: check_engine_layers.py <source root>
"""
import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s*"engine/([^"]+)"')

# Kept whatever the list says: neither framework nor model includes the
# book, and (below) nothing in the core reaches the view.
FORBIDDEN = [("framework", "book"), ("model", "book")]


def read_layers(readme):
    lines = readme.read_text(encoding="utf-8").splitlines()
    try:
        start = lines.index("```layers") + 1
        end = lines.index("```", start)
    except ValueError:
        sys.exit(f"{readme}: no ```layers block")
    order, upward = [], {}
    for line in lines[start:end]:
        name, _, above = line.partition("->")
        name = name.strip()
        if not name:
            continue
        order.append(name)
        upward[name] = set(above.split())
    # Highest first: rank 0 is the top.
    rank = {name: len(order) - 1 - i for i, name in enumerate(order)}
    for name, targets in upward.items():
        for target in targets:
            if target not in rank or rank[target] <= rank[name]:
                sys.exit(f"{readme}: {name} -> {target}: not a folder listed above {name}")
    return rank, upward


def folder_of(relative):
    """The layer folder of a path below engine/ ("core/book/x.h" -> "book")."""
    parts = relative.split("/")
    if parts[0] == "core" and len(parts) > 2:
        return parts[1]
    if parts[0] == "view" or len(parts) == 1:
        return "view"
    return None


def allowed(rank, upward, source, target):
    return source == target or rank[target] < rank[source] or target in upward[source]


def main():
    root = Path(sys.argv[1])
    rank, upward = read_layers(root / "engine" / "README.md")
    core = [(folder, "view") for folder in rank if folder != "view"]
    for source, target in FORBIDDEN + core:
        if source in rank and target in rank and allowed(rank, upward, source, target):
            sys.exit(f"the layer list lets {source} include {target}")
    failures = []
    engine = root / "engine"
    files = sorted(p for p in engine.rglob("*") if p.suffix in (".h", ".cpp"))
    for path in files:
        relative = path.relative_to(engine).as_posix()
        source = folder_of(relative)
        if source not in rank:
            failures.append(f"engine/{relative}: folder {source} is not in the layer list")
            continue
        for number, line in enumerate(path.read_text(encoding="latin-1").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = folder_of(match.group(1))
            if target not in rank:
                failures.append(f"engine/{relative}:{number}: {match.group(1)} is in no listed folder")
            elif not allowed(rank, upward, source, target):
                failures.append(
                    f"engine/{relative}:{number}: {source} includes {target} "
                    f"(engine/{match.group(1)}), which stands above it"
                )
    for failure in failures:
        print(failure)
    print(f"{len(files)} files, {len(failures)} includes against the layers")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
