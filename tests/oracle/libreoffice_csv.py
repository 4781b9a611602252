#!/usr/bin/python3
"""Prints the first sheet of a workbook as LibreOffice's CSV export gives it
(comma-separated, UTF-8), converted headless with a private profile."""
import os
import shutil
import subprocess
import sys
import tempfile


def main(path):
    workdir = tempfile.mkdtemp(prefix="lo-csv-")
    try:
        profile = os.path.join(workdir, "profile")
        subprocess.run(["soffice", "-env:UserInstallation=file://" + profile, "--headless",
                        "--norestore", "--convert-to",
                        "csv:Text - txt - csv (StarCalc):44,34,76,1", "--outdir", workdir, path],
                       check=True, capture_output=True, timeout=300)
        name = os.path.splitext(os.path.basename(path))[0] + ".csv"
        with open(os.path.join(workdir, name), encoding="utf-8") as f:
            sys.stdout.write(f.read())
    finally:
        shutil.rmtree(workdir, ignore_errors=True)


if __name__ == "__main__":
    main(sys.argv[1])
