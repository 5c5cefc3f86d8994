#!/usr/bin/env python3
"""Prints what an independent reader (openpyxl) finds in a workbook, one item a line:

    sheet <TAB> NAME-HEX
    width <TAB> COLUMN <TAB> WIDTH
    cell <TAB> ROW <TAB> COLUMN <TAB> TYPE <TAB> VALUE-HEX

Texts are given as the hexadecimal digits of their UTF-8 bytes, so blanks, tabs and
line breaks come through unchanged. Cells without a value are left out.
"""
import sys

from openpyxl import load_workbook
from openpyxl.utils import column_index_from_string


def hexed(text):
    return str(text).encode("utf-8").hex()


def main():
    if len(sys.argv) != 2:
        sys.stderr.write("usage: xlsx_dump.py WORKBOOK\n")
        return 2
    # Opened as a file object: openpyxl refuses a path whose extension it does not know.
    with open(sys.argv[1], "rb") as f:
        book = load_workbook(f)
    for sheet in book.worksheets:
        print("sheet\t" + hexed(sheet.title))
        for letter, dim in sorted(sheet.column_dimensions.items()):
            if dim.customWidth and dim.width is not None:
                first = column_index_from_string(letter)
                for column in range(max(dim.min or first, first), (dim.max or first) + 1):
                    print("width\t%d\t%g" % (column, dim.width))
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is not None:
                    print("cell\t%d\t%d\t%s\t%s" % (cell.row, cell.column, cell.data_type, hexed(cell.value)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
