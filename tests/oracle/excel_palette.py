"""Prints xlrd's standard Excel 97 palette, entries 8 to 63, one a line:
index and RRGGBB in hexadecimal."""
from xlrd.formatting import excel_default_palette_b8

for offset, (red, green, blue) in enumerate(excel_default_palette_b8):
    print("%d %02X%02X%02X" % (offset + 8, red, green, blue))
