"""Prints what a spreadsheet reader sees in a workbook, as JSON: properties, sheets with
headers, widths, hidden rows and columns, header format, data validations and cell values."""
import json
import sys
import xml.etree.ElementTree as ET
import zipfile

import openpyxl

MARKER_ROW = 1000000


def colour(c):
    return c.rgb if c is not None and c.type == "rgb" else None


def sheet_info(ws):
    max_col = max((c.column for row in ws.iter_rows(min_row=1, max_row=1) for c in row if c.value is not None),
                  default=0)
    headers = [ws.cell(1, c).value for c in range(1, max_col + 1)]
    letters = [openpyxl.utils.get_column_letter(c) for c in range(1, max_col + 1)]
    widths = [ws.column_dimensions[l].width for l in letters]
    # Every hidden column, past the headed ones too (1-based).
    hidden_cols = sorted({c for d in ws.column_dimensions.values() if d.hidden and d.min
                          for c in range(d.min, d.max + 1)})
    hidden_rows = sorted(r for r, d in ws.row_dimensions.items() if d.hidden and r != MARKER_ROW)
    first = ws.cell(1, 1)
    header_format = {
        "bold": first.font.b, "colour": colour(first.font.color), "size": first.font.sz,
        "horizontal": first.alignment.horizontal, "vertical": first.alignment.vertical,
        "height": ws.row_dimensions[1].height,
    }
    marker = []
    c = 1
    while ws.cell(MARKER_ROW, c).value is not None:
        marker.append(ws.cell(MARKER_ROW, c).value)
        c += 1
    rows = []
    for r in range(2, MARKER_ROW):
        if ws.cell(r, 1).value is None:
            break
        last = 1
        for cell in ws[r]:
            if cell.value is not None:
                last = cell.column
        rows.append([ws.cell(r, c).value for c in range(1, last + 1)])
    validations = []
    for dv in ws.data_validations.dataValidation:
        validations.append({
            "sqref": str(dv.sqref), "type": dv.type, "operator": dv.operator,
            "formula1": dv.formula1, "formula2": dv.formula2, "allowBlank": bool(dv.allow_blank),
            "promptTitle": dv.promptTitle, "prompt": dv.prompt, "error": dv.error,
            "errorStyle": dv.errorStyle, "showInput": bool(dv.showInputMessage), "showError": bool(dv.showErrorMessage),
        })
    return {
        "name": ws.title, "headers": headers, "widths": widths, "hiddenColumns": hidden_cols, "hiddenRows": hidden_rows,
        "headerFormat": header_format, "marker": marker,
        "markerHidden": bool(ws.row_dimensions[MARKER_ROW].hidden), "rows": rows, "validations": validations,
    }


def stored_texts(path):
    """Each shared text as the file stores it, escapes and all: the reader above decodes none
    but one of the format's escapes."""
    ns = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"
    with zipfile.ZipFile(path) as z:
        if "xl/sharedStrings.xml" not in z.namelist():
            return []
        root = ET.fromstring(z.read("xl/sharedStrings.xml"))
    return ["".join(t.text or "" for t in si.iter(ns + "t")) for si in root.iter(ns + "si")]


def main():
    wb = openpyxl.load_workbook(sys.argv[1])
    p = wb.properties
    out = {
        "properties": {"title": p.title, "subject": p.subject, "creator": p.creator,
                       "status": p.contentStatus},
        "sheets": [sheet_info(ws) for ws in wb.worksheets],
        "storedTexts": stored_texts(sys.argv[1]),
    }
    json.dump(out, sys.stdout, default=str)


if __name__ == "__main__":
    main()
