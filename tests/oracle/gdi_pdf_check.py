#!/usr/bin/python3
"""PDF pages written through the device-context layer, read back with poppler.

For Letter and A4, portrait and landscape, with and without an unprintable
margin, the probe writes texts at given device positions; pdfinfo must
report the paper, pdftotext -bbox must find each word starting at its
position in points with its baseline inside the word's box, and pdffonts
must list the Liberation fonts as embedded.

usage: gdi_pdf_check.py PROBE FONTS_CONF
"""
import os
import re
import subprocess
import sys
import tempfile

LETTER = (612.0, 792.0)
A4 = (595.276, 841.89)

# paper, orientation, dpi, margin in points, items (face, height, x, y, text) or "page"
DOCUMENTS = [
    (LETTER, "portrait", 600, 0, [("Arial", -100, 600, 1200, "Alpha"),
                                  ("Times New Roman", -100, 1800, 2400, "Bravo"),
                                  ("Courier New", -100, 300, 3000, "Charlie")]),
    (LETTER, "landscape", 600, 18, [("Arial", -100, 600, 600, "Delta"),
                                    ("Arial", -100, 5400, 4000, "Far")]),
    (A4, "portrait", 300, 0, [("Arial", -50, 300, 300, "Echo"), "page",
                              ("Arial", -50, 150, 3300, "Foxtrot")]),
    (A4, "landscape", 600, 0, [("Arial", -100, 6000, 3000, "Golf")]),
]

WORD = re.compile(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>')


def run(args, env):
    return subprocess.run(args, env=env, check=True, capture_output=True, text=True).stdout


def check_document(probe, env, folder, index, document):
    paper, orientation, dpi, margin, items = document
    path = os.path.join(folder, f"doc{index}.pdf")
    args = [probe, "pdf", path, str(paper[0]), str(paper[1]), orientation, str(dpi), str(margin)]
    for item in items:
        args += ["page"] if item == "page" else [item[0], str(item[1]), str(item[2]), str(item[3]), item[4]]
    run(args, env)
    problems = []

    info = run(["pdfinfo", path], env)
    size = re.search(r"Page size:\s+([\d.]+) x ([\d.]+) pts", info)
    pages = int(re.search(r"Pages:\s+(\d+)", info).group(1))
    want = paper if orientation == "portrait" else (paper[1], paper[0])
    if not size or abs(float(size.group(1)) - want[0]) > 0.1 or abs(float(size.group(2)) - want[1]) > 0.1:
        problems.append(f"page size {size.group(0) if size else '?'}, want {want}")
    want_pages = 1 + items.count("page")
    if pages != want_pages:
        problems.append(f"{pages} pages, want {want_pages}")

    html = os.path.join(folder, f"doc{index}.html")
    run(["pdftotext", "-bbox", path, html], env)
    with open(html, encoding="utf-8") as f:
        words = {m.group(5): tuple(map(float, m.groups()[:4])) for m in WORD.finditer(f.read())}
    for item in items:
        if item == "page":
            continue
        face, height, x, y, text = item
        if text not in words:
            problems.append(f"{text!r} not found in {sorted(words)}")
            continue
        x_min, y_min, x_max, y_max = words[text]
        x_pt, baseline = margin + x * 72.0 / dpi, margin + y * 72.0 / dpi
        em = -height * 72.0 / dpi
        if abs(x_min - x_pt) > 0.75:
            problems.append(f"{text!r} starts at {x_min:.2f} pt, want {x_pt:.2f}")
        if not y_min < baseline < y_max:
            problems.append(f"{text!r} spans {y_min:.2f}..{y_max:.2f} pt, baseline {baseline:.2f}")
        if not 0.8 * em < y_max - y_min < 1.6 * em:
            problems.append(f"{text!r} is {y_max - y_min:.2f} pt high for a {em:.2f} pt font")

    fonts = run(["pdffonts", path], env).splitlines()[2:]
    for face in {item[0] for item in items if item != "page"}:
        family = {"Arial": "LiberationSans", "Times New Roman": "LiberationSerif",
                  "Courier New": "LiberationMono"}[face]
        rows = [row for row in fonts if family in row.split()[0]]
        if not rows:
            problems.append(f"{family} not in the PDF's fonts")
        elif not all(re.search(r"\byes\s+(yes|no)\s+(yes|no)\s+\d+\s+\d+\s*$", row) for row in rows):
            problems.append(f"{family} not embedded: {rows}")
    return problems


def main():
    probe, fonts_conf = sys.argv[1], sys.argv[2]
    base = os.path.join(os.environ.get("HARBINLOW_BINARY_DIR", tempfile.gettempdir()), "testtmp")
    os.makedirs(base, exist_ok=True)
    failures = 0
    with tempfile.TemporaryDirectory(dir=base) as folder:
        env = dict(os.environ, HOME=folder, XDG_CACHE_HOME=os.path.join(folder, "cache"),
                   FONTCONFIG_FILE=fonts_conf)
        for index, document in enumerate(DOCUMENTS):
            problems = check_document(probe, env, folder, index, document)
            name = f"{'Letter' if document[0] == LETTER else 'A4'} {document[1]}"
            print(f"{name}: {'ok' if not problems else 'FAIL'}")
            for p in problems:
                print("  " + p)
            failures += bool(problems)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
