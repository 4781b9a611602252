"""Benchmark books in Gnumeric's XML, made into Excel 97 files by ssconvert."""
import os
import subprocess


def sheet_xml(name, cells, rows, cols):
    """One sheet holding the cells' XML (an iterable of <gnm:Cell> strings)."""
    return ("<gnm:Sheet><gnm:Name>%s</gnm:Name><gnm:MaxCol>%d</gnm:MaxCol><gnm:MaxRow>%d</gnm:MaxRow>"
            "<gnm:Cells>%s</gnm:Cells></gnm:Sheet>" % (name, cols, rows, "".join(cells)))


def book_xml(sheets):
    """A book of the given sheets: a list of (name, sheet XML)."""
    names = "".join("<gnm:SheetName>%s</gnm:SheetName>" % name for name, _ in sheets)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<gnm:Workbook xmlns:gnm="http://www.gnumeric.org/v10.dtd">'
            "<gnm:SheetNameIndex>%s</gnm:SheetNameIndex><gnm:Sheets>%s</gnm:Sheets></gnm:Workbook>\n"
            % (names, "".join(xml for _, xml in sheets)))


def private_env(folder):
    """The environment for ssconvert: HOME, XDG_* and TMPDIR in FOLDER/home."""
    env = dict(os.environ)
    for var in ("HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "TMPDIR"):
        env[var] = os.path.join(folder, "home")
    os.makedirs(env["HOME"], exist_ok=True)
    return env


def write_book(folder, name, xml):
    """Writes FOLDER/NAME.gnumeric and turns it into FOLDER/NAME.xls."""
    folder = os.path.abspath(folder)
    os.makedirs(folder, exist_ok=True)
    source = os.path.join(folder, name + ".gnumeric")
    with open(source + ".tmp", "w", encoding="utf-8") as out:
        out.write(xml)
    os.replace(source + ".tmp", source)
    target = os.path.join(folder, name + ".xls")
    subprocess.run(["ssconvert", "-T", "Gnumeric_Excel:excel_biff8", source, target + ".tmp.xls"],
                   check=True, env=private_env(folder), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.replace(target + ".tmp.xls", target)
