"""The bookmark tool against qpdf and pypdf: a twelve-page PDF gets the two
entries of a list file (T2 on page 1, S100 on page 10, titles in
Windows-1252 with an en dash), read back by qpdf --json's outlines and by
pypdf's outline; a missing list file is refused with a non-zero exit and the
PDF left byte for byte as it was.

Usage: quillmark_peer.py JAR WORKDIR"""
import json
import os
import shutil
import subprocess
import sys

from pypdf import PdfReader


def make_pdf(path, pages):
    objects = ["<< /Type /Catalog /Pages 2 0 R >>",
               "<< /Type /Pages /Kids [%s] /Count %d >>"
               % (" ".join("%d 0 R" % (3 + i) for i in range(pages)), pages)]
    objects += ["<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>"] * pages
    out = b"%PDF-1.4\n"
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += ("%d 0 obj\n%s\nendobj\n" % (number, body)).encode()
    xref = len(out)
    out += ("xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)).encode()
    out += b"".join(("%010d 00000 n \n" % o).encode() for o in offsets)
    out += ("trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n"
            % (len(objects) + 1, xref)).encode()
    with open(path, "wb") as f:
        f.write(out)


def run(jar, pdf, listfile):
    return subprocess.run(["java", "-jar", jar, pdf, listfile], capture_output=True,
                          timeout=120)


def main():
    jar, work = sys.argv[1], sys.argv[2]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    pdf = os.path.join(work, "return.pdf")
    make_pdf(pdf, 12)
    listfile = os.path.join(work, "list")
    titles = ["T2 - Corporation Income Tax Return", "S100 - Balance Sheet \u2013 Information"]
    with open(listfile, "wb") as f:
        f.write(("%s::1\r\n%s::10" % tuple(titles)).encode("cp1252"))
    result = run(jar, pdf, listfile)
    failures = []
    if result.returncode != 0:
        failures.append("the tool failed: %r" % result.stderr)
    qpdf = json.loads(subprocess.run(["qpdf", "--json", pdf], capture_output=True,
                                     check=True).stdout)
    got = [(o["title"], o["destpageposfrom1"]) for o in qpdf["outlines"]]
    if got != [(titles[0], 1), (titles[1], 10)]:
        failures.append("qpdf reads %r" % got)
    reader = PdfReader(pdf)
    got = [(o.title, reader.get_destination_page_number(o) + 1) for o in reader.outline]
    if got != [(titles[0], 1), (titles[1], 10)]:
        failures.append("pypdf reads %r" % got)
    if len(reader.pages) != 12:
        failures.append("pages: %d" % len(reader.pages))
    if [n for n in os.listdir(work) if n.startswith(".quillmark")]:
        failures.append("a temporary file was left behind")

    before = open(pdf, "rb").read()
    for bad in ("missing", "badpage"):
        path = os.path.join(work, bad)
        if bad == "badpage":
            with open(path, "wb") as f:
                f.write(b"T2 - Return::13")
        result = run(jar, pdf, path)
        if result.returncode == 0:
            failures.append("%s list accepted" % bad)
        if open(pdf, "rb").read() != before:
            failures.append("%s list changed the PDF" % bad)
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
