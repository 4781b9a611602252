#!/usr/bin/python3
r"""Gnumeric's answers for the calls of the built-in function corpus.

Usage: gnumeric_calls.py WORK_FOLDER [CORPUS_FOLDER]

The corpus folder (default: this script's folder) holds these files, all
Windows-1252 text; lines that start with "#" and blank lines are ignored.

fixture.tsv       CELL<TAB>value: the cells of the one fixture sheet that
                  calls refer to (A1 style; cells not listed are empty).
calls-FAMILY.tsv  one call per line: NAME<TAB>arg<TAB>arg...
                  NAME is the function's English name, upper case. It may
                  end in "~TOL", a relative tolerance for number results
                  that replaces the default 1e-12 (RATE~1e-9).
                  Every argument, like every fixture value, is written as in
                  a formula:
                    number       1.5  -3  1E-5
                    text         "abc": "" is one quote, \xNN the byte NN
                                 (hex), \\ a backslash
                    truth value  TRUE  FALSE
                    error        #NULL! #DIV/0! #VALUE! #REF! #NAME? #NUM! #N/A
                    reference    A1  B2:C4, into the fixture sheet
                    missing      an empty field; a tab at the end of the line
                                 is a missing last argument
                  Calls are not nested. The row's key is NAME(arg,arg,...):
                  the fields as written (without ~TOL), joined by ",".
deviations-FAMILY.tsv
                  key<TAB>ours<TAB>gnumeric<TAB>why: a call on which we
                  knowingly differ, both results in the result form below,
                  and the rule that gives ours. The comparison fails when a
                  listed call no longer differs.

Result form: a number as Python's repr of the double; a text in double
quotes with "" for a quote, \\ for a backslash and \xNN for every byte
below 0x20 or from 0x7F up (bytes of Windows-1252; a character outside it
is \u{XXXX}); TRUE or FALSE; an error as #DIV/0! and the like; EMPTY for
an empty value. A result may not hold a line break (the sheet's text
export would split it).

Each call becomes one formula in its own row of a Gnumeric XML sheet,
beside the fixture cells, with its TYPE in the column before it; ssconvert
recalculates the sheet and writes it as text. Output on stdout, one line
per call in the order of the corpus files (sorted by name) and their lines:
FAMILY<TAB>LINE<TAB>result. ssconvert runs with HOME, XDG_* and TMPDIR in
the work folder and an English (United States) locale.
"""
import glob
import os
import re
import subprocess
import sys
from xml.sax.saxutils import escape

FIRST_CALL_ROW = 200   # 0-based; the fixture stays above it
TYPE_COL = 10          # column K holds TYPE(L), column L the call
CALL_COL = 11


def decode_byte(b):
    """A Windows-1252 byte as a character; its five holes as U+0080 + n."""
    try:
        return bytes([b]).decode("cp1252")
    except UnicodeDecodeError:
        return chr(b)


def encode_char(c):
    """A character as Windows-1252 bytes, or None when it has none."""
    try:
        return c.encode("cp1252")
    except UnicodeEncodeError:
        return bytes([ord(c)]) if 0x80 <= ord(c) <= 0x9F else None


def text_token_value(token):
    """The characters of a quoted text token."""
    body = token[1:-1]
    out = []
    i = 0
    while i < len(body):
        c = body[i]
        if c == '"':
            out.append('"')
            i += 2
        elif c == "\\" and body[i + 1:i + 2] == "x":
            out.append(decode_byte(int(body[i + 2:i + 4], 16)))
            i += 4
        elif c == "\\" and body[i + 1:i + 2] == "\\":
            out.append("\\")
            i += 2
        else:
            out.append(decode_byte(ord(c)) if ord(c) >= 0x80 else c)
            i += 1
    return "".join(out)


def gnumeric_text(chars):
    """A formula expression for a text: a literal, joined with CHAR() for
    the control characters that XML cannot carry and for the quote and the
    backslash, which Gnumeric's own formula syntax escapes."""
    parts, literal = [], []
    for c in chars:
        if ord(c) < 0x20 or c in '"\\':
            parts.append('"' + "".join(literal) + '"')
            parts.append(f"CHAR({ord(c)})")
            literal = []
        else:
            literal.append(c)
    parts.append('"' + "".join(literal) + '"')
    parts = [p for p in parts if p != '""'] or ['""']
    return parts[0] if len(parts) == 1 else "(" + "&".join(parts) + ")"


def gnumeric_arg(token):
    if token.startswith('"'):
        return gnumeric_text(text_token_value(token))
    return token


def result_form(type_code, value):
    if type_code == "16":
        return value
    if type_code == "4":
        return value.upper()
    if type_code == "1":
        return "EMPTY" if value == "" else repr(float(value))
    out = ['"']
    for c in value:
        data = encode_char(c)
        if data is None:
            out.append("\\u{%04X}" % ord(c))
            continue
        for b in data:
            if b == 0x22:
                out.append('""')
            elif b == 0x5C:
                out.append("\\\\")
            elif b < 0x20 or b >= 0x7F:
                out.append("\\x%02X" % b)
            else:
                out.append(chr(b))
    out.append('"')
    return "".join(out)


def read_lines(path):
    with open(path, encoding="cp1252", newline="") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\r\n")
            if line and not line.startswith("#"):
                yield number, line


def cell_position(name):
    m = re.fullmatch(r"([A-Z]+)([0-9]+)", name)
    col = 0
    for letter in m.group(1):
        col = col * 26 + ord(letter) - 64
    return int(m.group(2)) - 1, col - 1


def fixture_cell(row, col, value):
    if value.startswith('"'):
        chars = text_token_value(value)
        if any(ord(c) < 0x20 or c in '"\\' for c in chars):
            return f'<gnm:Cell Row="{row}" Col="{col}">={escape(gnumeric_text(chars))}</gnm:Cell>'
        return f'<gnm:Cell Row="{row}" Col="{col}" ValueType="60">{escape(chars)}</gnm:Cell>'
    if value in ("TRUE", "FALSE"):
        return f'<gnm:Cell Row="{row}" Col="{col}" ValueType="20">{value}</gnm:Cell>'
    if value.startswith("#"):
        return f'<gnm:Cell Row="{row}" Col="{col}" ValueType="50">{escape(value)}</gnm:Cell>'
    return f'<gnm:Cell Row="{row}" Col="{col}" ValueType="40">{value}</gnm:Cell>'


def private_env(folder):
    home = os.path.join(folder, "home")
    os.makedirs(home, exist_ok=True)
    env = dict(os.environ)
    env.update(HOME=home, TMPDIR=folder, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_CACHE_HOME=os.path.join(home, ".cache"),
               XDG_DATA_HOME=os.path.join(home, ".local/share"), XDG_RUNTIME_DIR=folder,
               LC_ALL="en_US.UTF-8", LANG="en_US.UTF-8")
    return env


def main():
    work = sys.argv[1]
    corpus = sys.argv[2] if len(sys.argv) > 2 else os.path.dirname(os.path.abspath(__file__))
    os.makedirs(work, exist_ok=True)

    cells = []
    for _, line in read_lines(os.path.join(corpus, "fixture.tsv")):
        name, value = line.split("\t", 1)
        row, col = cell_position(name)
        assert row < FIRST_CALL_ROW and col < TYPE_COL, name
        cells.append(fixture_cell(row, col, value))

    calls = []   # (family, line number)
    for path in sorted(glob.glob(os.path.join(corpus, "calls-*.tsv"))):
        family = os.path.basename(path)[len("calls-"):-len(".tsv")]
        for number, line in read_lines(path):
            fields = line.split("\t")
            name = fields[0].split("~")[0]
            formula = f"={name}(" + ",".join(gnumeric_arg(f) for f in fields[1:]) + ")"
            row = FIRST_CALL_ROW + len(calls)
            call_cell = f"{chr(65 + CALL_COL)}{row + 1}"
            cells.append(f'<gnm:Cell Row="{row}" Col="{TYPE_COL}">=TYPE({call_cell})</gnm:Cell>')
            cells.append(f'<gnm:Cell Row="{row}" Col="{CALL_COL}">{escape(formula)}</gnm:Cell>')
            calls.append((family, number))

    sheet = (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        '<gnm:Workbook xmlns:gnm="http://www.gnumeric.org/v10.dtd">'
        "<gnm:SheetNameIndex><gnm:SheetName>Sheet1</gnm:SheetName></gnm:SheetNameIndex>"
        "<gnm:Sheets><gnm:Sheet><gnm:Name>Sheet1</gnm:Name>"
        f"<gnm:MaxCol>{CALL_COL + 1}</gnm:MaxCol><gnm:MaxRow>{FIRST_CALL_ROW + len(calls)}</gnm:MaxRow>"
        f"<gnm:Cells>{''.join(cells)}</gnm:Cells>"
        "</gnm:Sheet></gnm:Sheets></gnm:Workbook>\n")
    source = os.path.join(work, "calls.gnumeric")
    target = os.path.join(work, "calls.txt")
    with open(source, "w", encoding="utf-8") as f:
        f.write(sheet)
    if os.path.exists(target):
        os.remove(target)
    subprocess.run(["ssconvert", "--recalc", "-T", "Gnumeric_stf:stf_assistant", "-O",
                    "format=raw separator=| quoting-mode=never", source, target],
                   env=private_env(work), check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    with open(target, encoding="utf-8", newline="\n") as f:
        rows = f.read().split("\n")
    # A text result with a line break would shift every later row.
    if rows[-1] == "":
        rows.pop()
    if len(rows) != FIRST_CALL_ROW + len(calls):
        sys.exit(f"ssconvert wrote {len(rows)} lines for {len(calls)} calls: a result holds a line break")
    for i, (family, number) in enumerate(calls):
        fields = rows[FIRST_CALL_ROW + i].split("|", CALL_COL)
        print(f"{family}\t{number}\t{result_form(fields[TYPE_COL], fields[CALL_COL])}")


if __name__ == "__main__":
    main()
