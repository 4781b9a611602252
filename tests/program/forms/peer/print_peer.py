#!/usr/bin/python3
"""A fixture return printed to the platform's PDF printer and bookmarked,
read back by poppler, qpdf and pypdf.

The probe prints the lines fixture's T2 (nine pages) and S100 (page 3 left
out) with the disclaimer and the watermark "COPY", then lets the bookmark
step run the real Quillmark.jar. pdfinfo counts at least eleven pages; pdftotext
reads the header with one "&", the footers "Version 2025.2" and
"HL31 Page n of 9", the disclaimer on T2's page 9 and S100's pages only,
and the watermark; pdffonts shows embedded fonts; qpdf --json and pypdf list two outline entries, T2 at
page 1 and S100 at page 10, titled from the fixture Vexa.dat; the
clipboard held the proposed PDF path.

usage: print_peer.py PROBE LINES_TPL JAR WORK_FOLDER
"""
import json
import os
import shutil
import subprocess
import sys

from pypdf import PdfReader

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "oracle", "calc"))
import peer_calc  # noqa: E402
from sheet_map_peer import install  # noqa: E402

T2 = "T2 - Corporation Income Tax Return"
S100 = "S100 - Balance Sheet Information"


def main():
    probe, templates, jar, work = sys.argv[1:5]
    work = os.path.abspath(work)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    folder = install(work, templates)
    shutil.copy(jar, os.path.join(folder, "Quillmark.jar"))
    with open(os.path.join(folder, "T2Data", "Vexa.dat"), "wb") as f:
        f.write(b"[TITLES]\r\nT2=T2,Corporation Income Tax Return\r\n"
                b"S100=S100,Balance Sheet Information\r\n")
    env = dict(peer_calc.private_env(work),
               ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0",
               HARBINLOW_INSTALL_DIR=folder)
    env["PATH"] = "/usr/bin:/bin"
    run = subprocess.run([probe], env=env, capture_output=True, timeout=300)
    out = run.stdout.decode("cp1252")
    failures = []
    if run.returncode != 0:
        failures.append("probe: %s %s" % (out, run.stderr.decode(errors="replace")[-2000:]))
    fields = dict(line.split("\t", 1) for line in out.splitlines() if "\t" in line)
    if fields.get("bookmarks") != "%s::1|%s::10" % (T2, S100):
        failures.append("bookmark list %r" % fields.get("bookmarks"))
    pdf = fields.get("pdf", "")
    if not pdf.endswith("/Maple_&_Sons_Ltd.pdf") or fields.get("clipboard") != pdf:
        failures.append("proposed %r, clipboard %r" % (pdf, fields.get("clipboard")))
    if pdf and os.path.exists(pdf):
        info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
        pages = [l.split()[-1] for l in info.splitlines() if l.startswith("Pages:")]
        # T2's nine pages; S100's first sheet may run over two paper pages.
        if not pages or int(pages[0]) < 11:
            failures.append("pdfinfo pages %r" % pages)
        count = int(pages[0]) if pages else 0

        def text_of(page, *mode):
            return subprocess.run(["pdftotext"] + list(mode) + ["-f", str(page), "-l", str(page),
                                   pdf, "-"], capture_output=True, text=True).stdout
        texts = [text_of(page, "-layout") for page in range(1, count + 1)]
        for number, text in enumerate(texts, 1):
            if "Name: Maple & Sons Ltd." not in text or "BN: 123456782RC0001" not in text:
                failures.append("page %d header: %r" % (number, text[:300]))
            if "Version 2025.2" not in text:
                failures.append("page %d: no version" % number)
            # The diagonal watermark reads whole in content order.
            if "COPY" not in text_of(number, "-raw"):
                failures.append("page %d: no watermark" % number)
            disclaimer = "Prepared for tax purposes only" in text
            s100_or_t2_9 = "of 2" in text or "Page 9 of 9" in text
            if disclaimer != s100_or_t2_9:
                failures.append("page %d: disclaimer %s" % (number, disclaimer))
        # Footers in order; a sheet longer than a paper page repeats its own.
        footers = []
        for text in texts:
            found = [f for f in ["HL31 Page %d of 9" % n for n in range(1, 10)] +
                     ["HL31 Page %d of 2" % n for n in (1, 2)] if f in text]
            if found and (not footers or footers[-1] != found[0]):
                footers.append(found[0])
        expected = ["HL31 Page %d of 9" % n for n in range(1, 10)] + \
            ["HL31 Page 1 of 2", "HL31 Page 2 of 2"]
        if footers != expected:
            failures.append("footers %r" % footers)
        fonts = subprocess.run(["pdffonts", pdf], capture_output=True, text=True).stdout
        rows = fonts.splitlines()[2:]
        if not rows or any(row.split()[-5] != "yes" for row in rows):
            failures.append("fonts not embedded: %r" % fonts)
        qpdf = json.loads(subprocess.run(["qpdf", "--json", pdf], capture_output=True).stdout)
        got = [(o["title"], o["destpageposfrom1"]) for o in qpdf["outlines"]]
        if got != [(T2, 1), (S100, 10)]:
            failures.append("qpdf outlines %r" % got)
        reader = PdfReader(pdf)
        got = [(o.title, reader.get_destination_page_number(o) + 1) for o in reader.outline]
        if got != [(T2, 1), (S100, 10)]:
            failures.append("pypdf outline %r" % got)
    else:
        failures.append("no PDF written")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
