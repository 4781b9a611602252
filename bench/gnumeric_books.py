"""Benchmark books in Gnumeric's XML, made into Excel 97 files by ssconvert
for the peers' timings."""
import os
import subprocess


def book_xml(body, rows, cols, sheet="Sheet1"):
    """A book of one sheet holding the cells' XML."""
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<gnm:Workbook xmlns:gnm="http://www.gnumeric.org/v10.dtd"><gnm:SheetNameIndex>'
            "<gnm:SheetName>%s</gnm:SheetName></gnm:SheetNameIndex><gnm:Sheets><gnm:Sheet>"
            "<gnm:Name>%s</gnm:Name><gnm:MaxCol>%d</gnm:MaxCol><gnm:MaxRow>%d</gnm:MaxRow>"
            "<gnm:Cells>%s</gnm:Cells></gnm:Sheet></gnm:Sheets></gnm:Workbook>\n" % (sheet, sheet, cols, rows, body))


def write_books(folder, books):
    """Writes FOLDER/NAME.gnumeric for each (name, xml) and turns it into
    FOLDER/NAME.xls. ssconvert runs with HOME, XDG_* and TMPDIR in FOLDER."""
    folder = os.path.abspath(folder)
    os.makedirs(folder, exist_ok=True)
    env = dict(os.environ)
    for var in ("HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "TMPDIR"):
        env[var] = os.path.join(folder, "home")
    os.makedirs(env["HOME"], exist_ok=True)
    for name, xml in books:
        source = os.path.join(folder, name + ".gnumeric")
        with open(source + ".tmp", "w", encoding="utf-8") as out:
            out.write(xml)
        os.replace(source + ".tmp", source)
        subprocess.run(["ssconvert", "-T", "Gnumeric_Excel:excel_biff8", source, os.path.join(folder, name + ".xls")],
                       check=True, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
