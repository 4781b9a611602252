#!/usr/bin/python3
"""Prints how xlrd reads the cell formats of an Excel 97 file's first sheet:
one line per cell, "row col" (0-based) then the font's boldness and colour,
the fill pattern with its pattern and background colours, the four border
styles and colours (left, right, top, bottom) and the alignment
(horizontal, vertical, wrap). Colours are the RGB of the file's palette as
"rrggbb", or "-" when the file names no colour."""
import sys

import xlrd


def colour(book, index):
    rgb = book.colour_map.get(index)
    return "-" if rgb is None else "%02x%02x%02x" % rgb


def main(path):
    book = xlrd.open_workbook(path, formatting_info=True)
    sheet = book.sheet_by_index(0)
    for row in range(sheet.nrows):
        for col in range(sheet.ncols):
            xf = book.xf_list[sheet.cell_xf_index(row, col)]
            font = book.font_list[xf.font_index]
            fill = xf.background
            border = xf.border
            align = xf.alignment
            fields = [row, col, int(font.bold), colour(book, font.colour_index),
                      fill.fill_pattern, colour(book, fill.pattern_colour_index),
                      colour(book, fill.background_colour_index),
                      border.left_line_style, border.right_line_style,
                      border.top_line_style, border.bottom_line_style,
                      colour(book, border.left_colour_index),
                      colour(book, border.right_colour_index),
                      colour(book, border.top_colour_index),
                      colour(book, border.bottom_colour_index),
                      align.hor_align, align.vert_align, align.text_wrapped]
            print(" ".join(str(f) for f in fields))


if __name__ == "__main__":
    main(sys.argv[1])
