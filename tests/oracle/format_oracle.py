#!/usr/bin/python3
"""Shows values under number formats the way Gnumeric and LibreOffice do.

Input: a file of lines "value<TAB>code" (a value "text:..." is a text cell).
Each value goes into a Gnumeric XML sheet, one per row, with its code as the
cell's style format. Gnumeric writes the shown texts (ssconvert, text export
preserving formats); the sheet is also written as an Excel 97 file and
LibreOffice exports that as text as shown. Output: one line per input line,
"gnumeric<TAB>libreoffice". The work goes to the folder given second.
"""
import os
import subprocess
import sys
from xml.sax.saxutils import quoteattr, escape


def main():
    cases_path, work = sys.argv[1], sys.argv[2]
    os.makedirs(work, exist_ok=True)
    cases = []
    with open(cases_path, encoding="cp1252") as f:
        for line in f:
            line = line.rstrip("\n")
            if line:
                value, code = line.split("\t", 1)
                cases.append((value, code))

    styles, cells = [], []
    for row, (value, code) in enumerate(cases):
        styles.append(
            f'<gnm:StyleRegion startCol="0" startRow="{row}" endCol="0" endRow="{row}">'
            f"<gnm:Style Format={quoteattr(code)}/></gnm:StyleRegion>")
        if value.startswith("text:"):
            cells.append(f'<gnm:Cell Row="{row}" Col="0" ValueType="60">{escape(value[5:])}</gnm:Cell>')
        else:
            cells.append(f'<gnm:Cell Row="{row}" Col="0" ValueType="40">{value}</gnm:Cell>')
    sheet = (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        '<gnm:Workbook xmlns:gnm="http://www.gnumeric.org/v10.dtd">'
        "<gnm:SheetNameIndex><gnm:SheetName>Sheet1</gnm:SheetName></gnm:SheetNameIndex>"
        "<gnm:Sheets><gnm:Sheet><gnm:Name>Sheet1</gnm:Name>"
        f"<gnm:MaxCol>1</gnm:MaxCol><gnm:MaxRow>{len(cases)}</gnm:MaxRow>"
        "<gnm:Cols><gnm:ColInfo No=\"0\" Unit=\"600\"/></gnm:Cols>"
        f"<gnm:Styles>{''.join(styles)}</gnm:Styles>"
        f"<gnm:Cells>{''.join(cells)}</gnm:Cells>"
        "</gnm:Sheet></gnm:Sheets></gnm:Workbook>\n")
    source = os.path.join(work, "fmt.gnumeric")
    with open(source, "w", encoding="utf-8") as f:
        f.write(sheet)

    env = dict(os.environ, HOME=work)
    gn_text = os.path.join(work, "fmt-gn.txt")
    xls = os.path.join(work, "fmt.xls")
    lo_dir = os.path.join(work, "lo")
    run = dict(env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    subprocess.run(["ssconvert", "-T", "Gnumeric_stf:stf_assistant", "-O",
                    "format=preserve separator=| quoting-mode=never", source, gn_text], **run)
    subprocess.run(["ssconvert", "-T", "Gnumeric_Excel:excel_biff8", source, xls], **run)
    subprocess.run(["soffice", f"-env:UserInstallation=file://{os.path.abspath(work)}/lo-profile",
                    "--headless", "--convert-to",
                    "csv:Text - txt - csv (StarCalc):124,34,76,1,,1033,false,true,true",
                    "--outdir", lo_dir, xls], **run)

    def lines(path):
        with open(path, encoding="utf-8") as f:
            out = [line.rstrip("\r\n") for line in f]
        return out + [""] * (len(cases) - len(out))

    for gn, lo in zip(lines(gn_text), lines(os.path.join(lo_dir, "fmt.csv"))):
        print(f"{gn}\t{lo}")


if __name__ == "__main__":
    main()
