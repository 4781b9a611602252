"""Gnumeric's raw, tab-separated export of a workbook's first sheet.

usage: selection_text.py BOOK OUT_FOLDER
Prints the sheet's rows as ssconvert writes them (UTF-8, fields between
tabs, values unformatted), one row a line.
"""
import glob
import os
import subprocess
import sys

book, out = sys.argv[1], os.path.abspath(sys.argv[2])
os.makedirs(out, exist_ok=True)
pattern = os.path.join(out, "sheet.%n.txt")
subprocess.run(["ssconvert", "-S", "-T", "Gnumeric_stf:stf_assistant", "-O",
                "separator='\t' format=raw quoting-mode=never", book, pattern],
               check=True, capture_output=True, timeout=300)
with open(sorted(glob.glob(os.path.join(out, "sheet.0.txt")))[0], encoding="utf-8") as f:
    sys.stdout.buffer.write(f.read().encode("utf-8"))
