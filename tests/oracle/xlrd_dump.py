"""Prints what xlrd (formatting_info=True) reads from an .xls file, as JSON:
sheet names; per cell its type, cached value, number format code and font
(name, height, bold by weight, italic); merged areas; column widths and hidden
columns; row heights and hidden rows; defined names.

usage: /usr/bin/python3 xlrd_dump.py FILE.xls
"""
import json
import sys

import xlrd

KINDS = {xlrd.XL_CELL_TEXT: "text", xlrd.XL_CELL_NUMBER: "number", xlrd.XL_CELL_DATE: "number",
         xlrd.XL_CELL_BOOLEAN: "bool", xlrd.XL_CELL_ERROR: "error", xlrd.XL_CELL_BLANK: "empty"}


def dump(path):
    book = xlrd.open_workbook(path, formatting_info=True)
    out = {"sheets": [], "names": sorted(n.name for n in book.name_obj_list)}
    for sheet in book.sheets():
        cells = []
        for r in range(sheet.nrows):
            for c in range(sheet.ncols):
                cell = sheet.cell(r, c)
                if cell.ctype == xlrd.XL_CELL_EMPTY:
                    continue
                xf = book.xf_list[cell.xf_index]
                font = book.font_list[xf.font_index]
                value = cell.value
                if cell.ctype == xlrd.XL_CELL_ERROR:
                    value = xlrd.error_text_from_code.get(value, value)
                elif cell.ctype == xlrd.XL_CELL_BOOLEAN:
                    value = bool(value)
                cells.append({"row": r, "col": c, "kind": KINDS[cell.ctype], "value": value,
                              "format": book.format_map[xf.format_key].format_str,
                              # Bold from the weight: xlrd's own flag is the
                              # record's old option bit, which LibreOffice leaves clear.
                              "font": [font.name, font.height, font.weight > 699, bool(font.italic)]})
        out["sheets"].append({
            "name": sheet.name,
            "cells": cells,
            "merged": sorted([r1, r2 - 1, c1, c2 - 1] for r1, r2, c1, c2 in sheet.merged_cells),
            "colwidths": {str(c): info.width for c, info in sorted(sheet.colinfo_map.items())},
            "hiddencols": sorted(c for c, info in sheet.colinfo_map.items() if info.hidden),
            "rowheights": {str(r): info.height for r, info in sorted(sheet.rowinfo_map.items())},
            "hiddenrows": sorted(r for r, info in sheet.rowinfo_map.items() if info.hidden),
        })
    return out


if __name__ == "__main__":
    json.dump(dump(sys.argv[1]), sys.stdout, indent=1, ensure_ascii=False)
    print()
