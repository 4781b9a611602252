#!/usr/bin/python3
"""The token corpus: formulas.tsv written by Gnumeric and re-written by
LibreOffice as Excel 97 files, held against the engine's formula code.

Usage: formula_corpus.py PROBE OUT. PROBE is engine_formula_probe; OUT a
folder for the files. For every formula of both files:
  (a) its tokens convert to engine form and pass validation;
  (b) the engine's text of them compiles back to the same tokens (a plain
      IF, CHOOSE or SUM of Gnumeric's file comes back as LibreOffice's);
  (c) the engine's compile of the table's engine text equals LibreOffice's
      tokens after canonicalisation (operand classes, ptgParen, the space
      attribute and the leading volatile attribute do not count);
  (d) the engine's text of LibreOffice's tokens reads as Gnumeric's text of
      that file.
A row whose note names an expected difference may differ in the checks
that note names; the difference is printed. Then the names Gnumeric writes
(a per-sheet Print_Area of #REF!, the sheet titles, a relative name with
column word 0xC0FF) are written as text."""
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
import biff_dump  # noqa: E402

# Expected differences: note -> (checks it excuses, why).
NOTES = {
    "lo-3d-cell-as-area": ("cd", "LibreOffice writes a one-cell reference over several sheets as ptgArea3d,"
                                 " which Gnumeric shows as the one cell"),
    "lo-union-as-arguments": ("bc", "LibreOffice turns the union in SUM((A1,B1)) into two arguments, so"
                                    " Gnumeric's one-argument SUM has no LibreOffice layout to come back as"),
    "lo-error-constant": ("c", "LibreOffice reads Gnumeric's error constants as #N/A and #N/A as NA()"),
    "negative-literal": ("bc", "Gnumeric folds a minus sign into the number and parenthesises it"),
}
ERRORS = {"!DIVZRO": "#DIV/0!", "!NA": "#N/A", "!NUL": "#NULL!", "!VAL": "#VALUE!", "!REF": "#REF!",
          "!NME": "#NAME?", "!NUM": "#NUM!"}

FIXED = {0x01: 4, 0x02: 4, 0x1A: 10, 0x1B: 4, 0x1C: 1, 0x1D: 1, 0x1E: 2, 0x1F: 8, 0x20: 7, 0x21: 2,
         0x22: 3, 0x23: 4, 0x24: 4, 0x25: 8, 0x26: 6, 0x27: 6, 0x28: 6, 0x29: 2, 0x2A: 4, 0x2B: 8,
         0x2C: 4, 0x2D: 8, 0x2E: 2, 0x2F: 2, 0x39: 6, 0x3A: 6, 0x3B: 10, 0x3C: 6, 0x3D: 10}


def base(code):
    return code if code < 0x20 else (code & 0x1F) | 0x20


def token_size(b, at):
    code = base(b[at])
    if 0x03 <= code <= 0x16:
        return 1
    if code == 0x17:
        return 2 + b[at + 1]
    if code == 0x19:
        size = 4
        if b[at + 1] & 0x04:
            size += 2 * (b[at + 2] + 256 * b[at + 3] + 1)
        return size
    return 1 + FIXED[code]


def canonical(hextext):
    """Engine-form tokens without ptgParen, space and volatile attributes,
    every class as reference class, jumps set again for the new places."""
    b = bytes.fromhex(hextext)
    tokens = []
    at = 0
    while at < len(b):
        size = token_size(b, at)
        tokens.append((at, bytearray(b[at:at + size])))
        at += size
    moved = {}
    out = []
    jumps = []  # (token index in out, field offset, old target, bias)
    here = 0
    for start, tok in tokens:
        moved[start] = here
        code = tok[0]
        if code == 0x15:
            continue
        if code == 0x19 and (tok[1] & 0x40 or tok[1] == 0x01):
            continue
        if code >= 0x20:
            tok[0] = base(code)
        if code == 0x19:
            v = tok[2] + 256 * tok[3]
            if tok[1] & 0x04:
                for i in range(v + 1):
                    e = tok[4 + 2 * i] + 256 * tok[5 + 2 * i]
                    jumps.append((len(out), 4 + 2 * i, start + 4 + e, 0))
            elif tok[1] & 0x02:
                jumps.append((len(out), 2, start + 4 + v, 0))
            elif tok[1] & 0x08:
                jumps.append((len(out), 2, start + 4 + v + 1, 1))
        out.append((here, tok))
        here += len(tok)
    moved[len(b)] = here
    for index, field, target, bias in jumps:
        pos, tok = out[index]
        value = moved[target] - (pos + 4) - bias
        tok[field] = value & 0xFF
        tok[field + 1] = value >> 8
    return "".join(tok.hex() for _, tok in out)


def normal_text(text):
    """Formula text as both writers can agree on it."""
    text = text.lstrip("=")
    parts = re.split(r'("(?:[^"\\]|\\.|"")*")', text)
    out = []
    for i, part in enumerate(parts):
        if i % 2:
            out.append(part.replace('\\"', '""'))
            continue
        for ours, theirs in ERRORS.items():
            part = part.replace(ours, theirs)
        part = part.replace("'", "").replace(" ", "").upper()
        part = re.sub(r"(?<![A-Z$\d.])\d+(?:\.\d*)?(?:E[+-]?\d+)?",
                      lambda m: repr(float(m.group(0))), part)
        out.append(part)
    return "".join(out)


class Probe:
    def __init__(self, path):
        self.proc = subprocess.Popen([path], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                                     encoding="latin-1")

    def ask(self, *fields):
        self.proc.stdin.write("\t".join(str(f) for f in fields) + "\n")
        self.proc.stdin.flush()
        return self.proc.stdout.readline().rstrip("\n").split("\t")

    def load(self, dump):
        """The book of a dumped file: its sheets, external sheets and names."""
        self.ask("sheets", *dump["sheets"])
        for _book, first, last in dump["externsheet"]:
            self.ask("ext", first, last)
        for name in dump["names"]:
            self.ask("name", name["text"])

    def close(self):
        self.proc.stdin.close()
        self.proc.wait()


def read_table():
    rows = []
    for line in open(os.path.join(HERE, "formulas.tsv"), encoding="utf-8"):
        line = line.rstrip("\n")
        if line and not line.startswith("# "):
            fields = line.split("\t")
            rows.append((fields[0], fields[1], fields[2] if len(fields) > 2 else ""))
    return rows


def gnumeric_texts(path):
    """Gnumeric's text of each formula cell of column D on the first sheet."""
    ns = {"gnm": "http://www.gnumeric.org/v10.dtd"}
    sheet = ET.parse(path).getroot().find("gnm:Sheets/gnm:Sheet", ns)
    shared = {}
    texts = {}
    for cell in sheet.find("gnm:Cells", ns):
        row, col = int(cell.get("Row")), int(cell.get("Col"))
        text = cell.text
        expr = cell.get("ExprID")
        if expr is not None:
            if text:
                shared[expr] = text
            text = shared.get(expr, text)
        if col == 3 and text:
            texts[row] = text
    return texts


def main():
    probe_path, out = sys.argv[1], os.path.abspath(sys.argv[2])
    os.makedirs(out, exist_ok=True)
    env = dict(os.environ)
    for var, sub in (("HOME", "home"), ("XDG_CONFIG_HOME", "config"), ("XDG_DATA_HOME", "data"),
                     ("XDG_CACHE_HOME", "cache"), ("TMPDIR", "tmp")):
        env[var] = os.path.join(out, sub)
        os.makedirs(env[var], exist_ok=True)
    subprocess.run([os.path.join(HERE, "make_corpus.sh"), os.path.join(HERE, "formulas.tsv"), out],
                   check=True, env=env)

    rows = read_table()
    dumps = {"gnumeric": biff_dump.dump(os.path.join(out, "gnm.xls")),
             "libreoffice": biff_dump.dump(os.path.join(out, "lo", "gnm.xls"))}
    cells = {who: {f["row"]: f["tokens"] for f in d["formulas"] if f["sheet"] == 0 and f["col"] == 3}
             for who, d in dumps.items()}
    failures = []
    differences = []

    def excused(note, check):
        return note in NOTES and check in NOTES[note][0]

    # (a) and (b): each file's own streams.
    engine = {}
    for who, dump in dumps.items():
        probe = Probe(probe_path)
        probe.load(dump)
        for row, (_gnm, _text, _note) in enumerate(rows):
            if row not in cells[who]:
                failures.append("%s: no formula in row %d" % (who, row + 1))
                continue
            answer = probe.ask("file", cells[who][row])
            if answer[0] == "invalid":
                failures.append("(a) %s row %d: %s does not validate" % (who, row + 1, cells[who][row]))
                continue
            engine[(who, row)] = answer[1]
        for name in dump["names"]:
            if probe.ask("file", name["tokens"])[0] == "invalid":
                failures.append("(a) %s name %s does not validate" % (who, name["text"]))
        probe.close()

    for who, dump in dumps.items():
        probe = Probe(probe_path)
        probe.load(dump)
        for row, (_gnm, _text, note) in enumerate(rows):
            if (who, row) not in engine:
                continue
            status, _eng, text, again = (probe.ask("file", cells[who][row]) + ["", "", ""])[:4]
            wanted = {canonical(engine[(who, row)])}
            if ("libreoffice", row) in engine and who == "gnumeric":
                wanted.add(canonical(engine[("libreoffice", row)]))
            ok = status == "ok" and canonical(again) in wanted
            if not ok:
                line = "(b) %s row %d: %s -> %s %s" % (who, row + 1, text, status, again)
                (differences if excused(note, "b") else failures).append(line)
        probe.close()

    # (c): the table's engine text against LibreOffice's tokens.
    probe = Probe(probe_path)
    probe.load(dumps["libreoffice"])
    for row, (_gnm, text, note) in enumerate(rows):
        answer = probe.ask("compile", text)
        theirs = engine.get(("libreoffice", row))
        if answer[0] != "ok":
            failures.append("(c) row %d: %s does not compile (detail %s)" % (row + 1, text, answer[1]))
        elif theirs is None or canonical(answer[1]) != canonical(theirs):
            line = "(c) row %d: %s: ours %s, LibreOffice %s" % (row + 1, text, answer[1], theirs)
            (differences if excused(note, "c") else failures).append(line)
    probe.close()

    # (d): our text of LibreOffice's file against Gnumeric's.
    theirs = gnumeric_texts(os.path.join(out, "lo.xml"))
    probe = Probe(probe_path)
    probe.load(dumps["libreoffice"])
    for row, (_gnm, _text, note) in enumerate(rows):
        if ("libreoffice", row) not in engine:
            continue
        ours = probe.ask("text", engine[("libreoffice", row)], 0, 0)[1]
        if normal_text(ours) != normal_text(theirs.get(row, "")):
            line = "(d) row %d: ours %s, Gnumeric %s" % (row + 1, ours, theirs.get(row))
            (differences if excused(note, "d") else failures).append(line)

    # Names Gnumeric writes (the first sheet's built-ins): texts for cells.
    probe.close()
    probe = Probe(probe_path)
    probe.load(dumps["gnumeric"])
    seen = {}
    for name in dumps["gnumeric"]["names"]:
        answer = probe.ask("file", name["tokens"])
        seen.setdefault(name["text"], answer[1] if answer[0] in ("ok", "error") else None)
    expect = [("builtin:06", 0, 0, "!REF"), ("builtin:0c", 0, 0, '"Sheet1"'),
              ("Left", 0, 1, "Sheet1!A1"), ("Left", 4, 2, "Sheet1!B5"), ("Rate", 9, 9, "Sheet1!$A$1")]
    for text, row, col, wanted in expect:
        tokens = seen.get(text)
        got = probe.ask("text", tokens, row, col)[1] if tokens else None
        if got != wanted:
            failures.append("name %s at (%d,%d): %s, expected %s" % (text, row, col, got, wanted))
    left = [n for n in dumps["gnumeric"]["names"] if n["text"] == "Left"]
    if not left or not left[0]["tokens"].endswith("ffc0"):
        failures.append("Gnumeric no longer writes the relative name with column word 0xC0FF")
    probe.close()

    for line in differences:
        print("expected difference:", line)
    for note, (_checks, why) in NOTES.items():
        print("note %s: %s" % (note, why))
    for line in failures:
        print("FAIL:", line)
    print("%d formulas, %d expected differences, %d failures" % (len(rows), len(differences), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
