#!/usr/bin/python3
"""Names written by a peer: Gnumeric writes a small book as an Excel 97
file; its NAME and EXTERNSHEET records (biff_dump.py) are built into a book
by the engine (engine_name_probe), whose texts and areas of each name are
held against what the book says:
  - a sheet with a print area: Print_Area is a 3-D area on that sheet;
  - a sheet without one: Gnumeric writes Print_Area as #REF!, which means
    no print area (no rectangles on any sheet);
  - Sheet_Title holds the sheet's name as a string;
  - Rate is an absolute 3-D cell, Left a relative one that Gnumeric writes
    with column word 0xC0FF: one column to the left of the cell it is used
    from (column 255 from column 0).

Usage: names_peer.py PROBE OUT."""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import biff_dump  # noqa: E402

BOOK = """<?xml version="1.0" encoding="UTF-8"?>
<gnm:Workbook xmlns:gnm="http://www.gnumeric.org/v10.dtd"><gnm:SheetNameIndex>
<gnm:SheetName>Sheet1</gnm:SheetName><gnm:SheetName>Sheet 2</gnm:SheetName></gnm:SheetNameIndex>
<gnm:Names>
<gnm:Name><gnm:name>Rate</gnm:name><gnm:value>Sheet1!$A$1</gnm:value><gnm:position>A1</gnm:position></gnm:Name>
<gnm:Name><gnm:name>Left</gnm:name><gnm:value>Sheet1!A1</gnm:value><gnm:position>B1</gnm:position></gnm:Name>
</gnm:Names><gnm:Sheets>
<gnm:Sheet><gnm:Name>Sheet1</gnm:Name><gnm:MaxCol>3</gnm:MaxCol><gnm:MaxRow>3</gnm:MaxRow>
<gnm:Names><gnm:Name><gnm:name>Print_Area</gnm:name><gnm:value>Sheet1!$A$1:$B$3</gnm:value>
<gnm:position>A1</gnm:position></gnm:Name></gnm:Names>
<gnm:Cells><gnm:Cell Row="0" Col="0" ValueType="40">5</gnm:Cell></gnm:Cells></gnm:Sheet>
<gnm:Sheet><gnm:Name>Sheet 2</gnm:Name><gnm:MaxCol>3</gnm:MaxCol><gnm:MaxRow>3</gnm:MaxRow>
<gnm:Cells><gnm:Cell Row="1" Col="1" ValueType="40">7</gnm:Cell></gnm:Cells></gnm:Sheet>
</gnm:Sheets></gnm:Workbook>
"""

# (name text, scope) -> what the engine must answer: its text, then the
# areas asked on sheet 0 and sheet 1.
EXPECT = {
    ("Rate", 0): ("Rate", "0,0,0,0", "none"),
    ("Left", 0): ("Left", "0,255,0,255", "none"),
    ("builtin:06", 1): ("Print_Area", "0,0,2,1", "none"),
    ("builtin:06", 2): ("Print_Area", "none", "none"),
    ("builtin:0c", 1): ("Sheet_Title", "none", "none"),
    ("builtin:0c", 2): ("Sheet_Title", "none", "none"),
}


class Probe:
    def __init__(self, path):
        self.proc = subprocess.Popen([path], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def ask(self, *fields):
        self.proc.stdin.write("\t".join(str(f) for f in fields) + "\n")
        self.proc.stdin.flush()
        return self.proc.stdout.readline().rstrip("\n").split("\t")

    def close(self):
        self.proc.stdin.close()
        return self.proc.wait()


def main():
    probe_path, out = sys.argv[1], os.path.abspath(sys.argv[2])
    os.makedirs(out, exist_ok=True)
    env = dict(os.environ)
    for var, sub in (("HOME", "home"), ("XDG_CONFIG_HOME", "config"), ("XDG_DATA_HOME", "data"),
                     ("XDG_CACHE_HOME", "cache"), ("TMPDIR", "tmp")):
        env[var] = os.path.join(out, sub)
        os.makedirs(env[var], exist_ok=True)
    source = os.path.join(out, "names.gnumeric")
    target = os.path.join(out, "names.xls")
    with open(source, "w", encoding="utf-8") as f:
        f.write(BOOK)
    if os.path.exists(target):
        os.remove(target)
    subprocess.run(["ssconvert", source, target], check=True, env=env,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    dump = biff_dump.dump(target)

    failures = []
    probe = Probe(probe_path)
    probe.ask("sheets", *dump["sheets"])
    for _book, first, last in dump["externsheet"]:
        probe.ask("ext", first, last)
    seen = set()
    for index, name in enumerate(dump["names"], start=1):
        key = (name["text"], name["sheet"])
        if probe.ask("name", name["options"], name["sheet"], name["text"], name["tokens"])[0] != "ok":
            failures.append("%s: its tokens %s were refused" % (key, name["tokens"]))
            continue
        if key not in EXPECT:
            continue
        seen.add(key)
        text, on0, on1 = EXPECT[key]
        got = probe.ask("show", index)
        if got[:3] != ["ok", text, str(name["sheet"])]:
            failures.append("%s: text %s, expected %s in scope %d" % (key, got, text, name["sheet"]))
        for sheet, wanted in ((0, on0), (1, on1)):
            got = probe.ask("areas", index, sheet)
            if got != ["ok", wanted]:
                failures.append("%s: areas on sheet %d %s, expected %s" % (key, sheet, got, wanted))
        print("%s: %s" % (key, name["tokens"]))
    left = [n for n in dump["names"] if n["text"] == "Left"]
    if not left or not left[0]["tokens"].endswith("ffc0"):
        failures.append("Gnumeric no longer writes the relative name with column word 0xC0FF")
    for key in EXPECT:
        if key not in seen:
            failures.append("%s: Gnumeric wrote no such name" % (key,))
    if probe.close() != 0:
        failures.append("the probe ended badly")
    for line in failures:
        print("FAIL:", line)
    print("%d names, %d failures" % (len(dump["names"]), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
