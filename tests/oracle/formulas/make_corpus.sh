#!/bin/sh
# Writes the formula table as a Gnumeric book, then lets the peers write it
# as Excel 97 files:
#   OUT/corpus.gnumeric  the table's Gnumeric column in cells D1.. of Sheet1
#   OUT/gnm.xls          Gnumeric's file (plain IF, CHOOSE and SUM calls)
#   OUT/lo/gnm.xls       LibreOffice's file of it (attribute layouts)
#   OUT/lo.xml           Gnumeric's reading of LibreOffice's file
# Usage: make_corpus.sh formulas.tsv OUT [gnumeric]. LibreOffice runs with a
# private profile inside OUT; HOME should point to a private folder too.
# With "gnumeric" only the first two are written: a caller that needs no
# LibreOffice file spares its start, which costs more than the rest.
set -eu
table=$1
out=$2
only=${3:-}
mkdir -p "$out/lo"

/usr/bin/python3 - "$table" "$out/corpus.gnumeric" <<'PY'
import sys
from xml.sax.saxutils import escape

rows = []
for line in open(sys.argv[1], encoding="utf-8"):
    line = line.rstrip("\n")
    if line and not line.startswith("# "):
        rows.append(line.split("\t")[0])

def names(entries):
    return "".join("<gnm:Name><gnm:name>%s</gnm:name><gnm:value>%s</gnm:value>"
                   "<gnm:position>%s</gnm:position></gnm:Name>" % e for e in entries)

def sheet(name, cells, local=()):
    body = "".join('<gnm:Cell Row="%d" Col="%d"%s>%s</gnm:Cell>' % c for c in cells)
    extra = "<gnm:Names>%s</gnm:Names>" % names(local) if local else ""
    return ("<gnm:Sheet><gnm:Name>%s</gnm:Name><gnm:MaxCol>3</gnm:MaxCol><gnm:MaxRow>%d</gnm:MaxRow>%s"
            "<gnm:Cells>%s</gnm:Cells></gnm:Sheet>" % (escape(name), max(len(rows), 3), extra, body))

data = [(r, c, ' ValueType="40"', str(r * 3 + c + 1)) for r in range(3) for c in range(3)]
formulas = [(i, 3, "", escape("=" + f)) for i, f in enumerate(rows)]
book = ('<?xml version="1.0" encoding="UTF-8"?>\n'
        '<gnm:Workbook xmlns:gnm="http://www.gnumeric.org/v10.dtd">'
        "<gnm:SheetNameIndex><gnm:SheetName>Sheet1</gnm:SheetName><gnm:SheetName>Sheet 2</gnm:SheetName>"
        "<gnm:SheetName>Sheet3</gnm:SheetName></gnm:SheetNameIndex>"
        "<gnm:Names>%s</gnm:Names><gnm:Sheets>%s%s%s</gnm:Sheets></gnm:Workbook>\n" % (
            names([("Rate", "Sheet1!$A$1", "A1"), ("Left", "Sheet1!A1", "B1")]),
            sheet("Sheet1", data + formulas, [("Local", "Sheet1!$B$2", "A1")]),
            sheet("Sheet 2", [(1, 1, ' ValueType="40"', "7")]),
            sheet("Sheet3", [(0, 0, ' ValueType="40"', "8")])))
open(sys.argv[2], "w", encoding="utf-8").write(book)
PY

ssconvert "$out/corpus.gnumeric" "$out/gnm.xls" >/dev/null 2>&1
if [ "$only" = gnumeric ]; then
  test -s "$out/gnm.xls"
  exit
fi
soffice "-env:UserInstallation=file://$out/lo-profile" --headless --norestore \
    --convert-to 'xls:MS Excel 97' --outdir "$out/lo" "$out/gnm.xls" >/dev/null 2>&1
ssconvert --export-type=Gnumeric_XmlIO:sax:0 "$out/lo/gnm.xls" "$out/lo.xml" >/dev/null 2>&1
test -s "$out/gnm.xls" && test -s "$out/lo/gnm.xls" && test -s "$out/lo.xml"
