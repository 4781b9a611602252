"""LibreOffice as a reader of workbooks: loads each book (hidden, from a
copy in a private folder), recalculates it and prints, as JSON, every
formula cell's value: {"book": {"Sheet!R,C": number, text or "#ERR"}}.

usage: /usr/bin/python3 lo_recalc.py BOOK.xls [BOOK.xls ...]

One LibreOffice runs for all books, with a private profile, listening on a
named pipe only; it is ended by its process id. `office()` and `prop()`
serve the fixture scripts that drive LibreOffice too.
"""
import contextlib
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import uno
from com.sun.star.beans import PropertyValue
from com.sun.star.sheet.CellFlags import FORMULA as FORMULA_CELLS
from com.sun.star.sheet.FormulaResult import STRING


def prop(name, value):
    p = PropertyValue()
    p.Name, p.Value = name, value
    return p


@contextlib.contextmanager
def office(profile, env=None):
    """A headless LibreOffice with the private profile folder, listening on
    a named pipe only; yields its desktop and ends it: asked to end, so it
    removes its pipes, and killed only when it does not. The pipe's socket
    lives in /tmp whatever TMPDIR says; one a killed LibreOffice left is
    removed here."""
    pipe = "harbinlow_lo_%d" % os.getpid()
    process = subprocess.Popen(["soffice", f"-env:UserInstallation=file://{profile}", "--headless",
                                "--invisible", "--norestore", "--nologo", f"--accept=pipe,name={pipe};urp;"],
                               env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               start_new_session=True)
    try:
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        for _ in range(300):
            if process.poll() is not None:
                sys.exit("soffice ended early")
            try:
                context = resolver.resolve(f"uno:pipe,name={pipe};urp;StarOffice.ComponentContext")
                break
            except Exception:
                time.sleep(0.2)
        else:
            sys.exit("LibreOffice did not answer")
        desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
        try:
            yield desktop
        finally:
            with contextlib.suppress(Exception):
                desktop.terminate()
    finally:
        try:
            process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            # soffice's launcher and the office it started.
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()
        with contextlib.suppress(FileNotFoundError):
            os.remove("/tmp/OSL_PIPE_%d_%s" % (os.getuid(), pipe))


def values(doc):
    out = {}
    for sheet in doc.Sheets:
        ranges = sheet.queryContentCells(FORMULA_CELLS)
        for address in ranges.getRangeAddresses():
            for row in range(address.StartRow, address.EndRow + 1):
                for col in range(address.StartColumn, address.EndColumn + 1):
                    cell = sheet.getCellByPosition(col, row)
                    if cell.getError() != 0:
                        value = "#ERR"
                    elif cell.FormulaResultType2 == STRING:
                        value = cell.getString()
                    else:
                        value = cell.getValue()
                    out[f"{sheet.Name}!{row},{col}"] = value
    return out


def main():
    work = tempfile.mkdtemp(prefix="lo-recalc-")
    try:
        with office(os.path.join(work, "profile")) as desktop:
            result = {}
            for i, path in enumerate(sys.argv[1:]):
                copy = os.path.join(work, "%d-%s" % (i, os.path.basename(path)))
                shutil.copyfile(path, copy)
                doc = desktop.loadComponentFromURL(uno.systemPathToFileUrl(copy), "_blank", 0,
                                                   (prop("Hidden", True),))
                doc.calculateAll()
                result[path] = values(doc)
                doc.close(True)
        json.dump(result, sys.stdout, ensure_ascii=False)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
