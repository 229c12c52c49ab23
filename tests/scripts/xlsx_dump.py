"""Prints a workbook as JSON for the export tests: per sheet (in order) its name, the values of its
filled cells by reference, its merged ranges, its frozen-pane cell, column widths and row heights
that are set, and the styles of a few cells."""
import json
import sys

import openpyxl


def style(cell):
    font = cell.font
    fill = cell.fill
    return {
        "bold": bool(font.b),
        "size": font.sz,
        "color": font.color.rgb if font.color is not None and font.color.type == "rgb" else None,
        "fill": fill.fgColor.rgb if fill is not None and fill.fill_type == "solid" else None,
        "h": cell.alignment.horizontal,
        "v": cell.alignment.vertical,
        "border": cell.border.left.style if cell.border is not None and cell.border.left is not None else None,
    }


def main(path):
    book = openpyxl.load_workbook(path)
    sheets = []
    for ws in book.worksheets:
        cells = {}
        styles = {}
        for row in ws.iter_rows():
            for cell in row:
                if cell.value is not None:
                    cells[cell.coordinate] = cell.value
                    styles[cell.coordinate] = style(cell)
        sheets.append({
            "name": ws.title,
            "cells": cells,
            "styles": styles,
            "merged": sorted(str(r) for r in ws.merged_cells.ranges),
            "freeze": ws.freeze_panes,
            "widths": {k: v.width for k, v in ws.column_dimensions.items() if v.customWidth},
            "heights": {str(k): v.height for k, v in ws.row_dimensions.items() if v.height is not None},
            "max_row": ws.max_row,
        })
    json.dump({"sheets": sheets}, sys.stdout)


if __name__ == "__main__":
    main(sys.argv[1])
