"""Writes the workbooks the import tests read, as a spreadsheet program would save them:
xlsx_make.py <scenario> <path>, or changes one as a user would:
xlsx_make.py deleterows|insertrows|clearrows <path> <sheet index> <first row> <count>
xlsx_make.py clearvisible <path> <sheet index> <first row> <count> (hidden columns kept),
xlsx_make.py clearcells <path> <sheet index> <range, as "E2:I2">,
xlsx_make.py setcell <path> <sheet index> <cell, as "E2"> text|bool <value> (a boolean as 1 or 0)."""
import json
from xml.sax.saxutils import escape
import re
import sys
import warnings
import zipfile

import openpyxl

MARKER_ROW = 1000000
DEVICE_COLUMNS = list(range(9))
# Sheet id -> (English name, number of columns), as the program writes them.
LAYOUT = {0: ("Devices", 9), 1: ("Zones", 7), 2: ("Areas", 5), 4: ("Virtual modules", 7), 3: ("Groups", 5),
          5: ("Maneuvers", 4)}


def add_sheet(wb, name, sheet_id, column_ids, rows, map_row=True):
    """rows: list of (dict column id -> value, list of extra cells right of the fixed ones)."""
    ws = wb.create_sheet(name)
    ws.sheet_id_of_map = sheet_id
    for pos, cid in enumerate(column_ids, start=1):
        ws.cell(1, pos, "header %d" % cid)
        if map_row:
            ws.cell(MARKER_ROW, pos, "%d.%d" % (sheet_id, cid))
    for r, (values, extra) in enumerate(rows, start=2):
        for pos, cid in enumerate(column_ids, start=1):
            if cid in values and values[cid] is not None:
                ws.cell(r, pos, values[cid])
        for i, value in enumerate(extra):
            if value is not None:
                ws.cell(r, len(column_ids) + 1 + i, value)
    return ws


def device(panel, loop, did, cls, disabled, text, zone, groups="", composite="0,0"):
    return ({0: panel, 1: loop, 2: did, 3: cls, 4: disabled, 5: text, 6: zone, 7: groups, 8: composite}, [])


def maneuver(logic, text, disabled, blocks=()):
    return ({0: 1, 1: logic, 2: text, 3: disabled}, list(blocks))


def english_book(wb, device_order=DEVICE_COLUMNS, maneuvers_sheet=True):
    add_sheet(wb, "Devices", 0, device_order,
              [device(1, 1, 3, "Smoke", "no", "Swapped", 1, "2"),
               device(1, 2, 4, "MCP", "yes", "Button", 2)])
    add_sheet(wb, "Zones", 1, list(range(7)), [({0: 1, 1: 2, 2: "no", 3: "yes", 4: "Lobby", 5: 1, 6: ""}, [])])
    add_sheet(wb, "Areas", 2, list(range(5)), [({0: 1, 1: "no", 2: "no", 3: "Ground", 4: ""}, [])])
    add_sheet(wb, "Virtual modules", 4, list(range(7)),
              [({0: 2, 1: "Relay", 2: "no", 3: "no", 4: "yes", 5: "no", 6: "yes"}, [])])
    add_sheet(wb, "Groups", 3, list(range(5)), [({0: 2, 1: "yes", 2: "Detectors"}, [])])
    if maneuvers_sheet:
        add_sheet(wb, "Maneuvers", 5, list(range(4)),
                  [maneuver("AND", "Evacuate", "no",
                            ["Cause", "NOT", "alarm: MCP", "Device 4, Loop 2 , Panel 1", 1,
                             "Effect", "activate all", "Zone 2 , Panel 1", 10, None])])


def spanish_book(wb, maneuvers_sheet=True):
    add_sheet(wb, "Dispositivos", 0, DEVICE_COLUMNS,
              [device(1, 1, 3, "Humo", "s\u00ed", "Pasillo", 1, "2")])
    if not maneuvers_sheet:
        return
    add_sheet(wb, "Maniobras", 5, list(range(4)),
              [maneuver("OR", "Evacuar", "s\u00ed",
                        ["Causa", " ", "alarma: PM", "Dispositivo 3, Lazo 1 , Panel 1", 2,
                         "Efecto", "activar todo", "Zona 1 , Panel 1", 0, None])])


def faults_book(wb):
    add_sheet(wb, "Devices", 0, DEVICE_COLUMNS, [
        device(1, 1, 1, "Smoke", "no", "kept", 1, "1,300,x"),
        device(33, 1, 2, "Smoke", "no", "panel out of range", 1),
        device(1, 1, 251, "Smoke", "no", "id out of range", 1),
        device(1, 1, "abc", "Smoke", "no", "id no number", 1),
        device(1, 1, 5, "Smoke", "no", "zone out of range", 1001),
        device(1, 1, 7, "Smoke", "no", "two channel", 1, "", "2,1"),
        device(1, 1, 8, "Smoke", "no", "bad composite", 1, "", "99,1"),
        device(1, 1, 9, "Smoke", "no", "composite of one number", 1, "", "3"),
        device(1, 1, 10, "Smoke", "no", "no composite, as added by hand", 1, "", None),
    ])
    add_sheet(wb, "Areas", 2, list(range(5)), [({0: 0, 3: "zero"}, []), ({0: 3, 3: "three"}, [])])
    add_sheet(wb, "Maneuvers", 5, list(range(4)), [
        maneuver("OR", "rules", "no",
                 ["Cause", None, "alarm: MCP", "Device 1, Loop 1 , Panel 1", 0,
                  "Cause", None, "alarm: MCP", "Device 1, Loop 1 , Panel 1", 5,
                  "Effect", "activate all", "Area 3", 601, None,
                  "Effect", "activate all", "Nowhere 3", 5, None,
                  "Effect", "activate all", "Area 3", 0, None]),
        maneuver("OR", "no rules", "no", [None, None, None, None, None, "Cause"]),
    ])


def complete(wb):
    """Adds, without rows, the sheets of the layout the scenario did not write."""
    present = {getattr(ws, "sheet_id_of_map", None) for ws in wb.worksheets}
    for sheet_id, (name, columns) in LAYOUT.items():
        if sheet_id not in present:
            add_sheet(wb, name, sheet_id, list(range(columns)), [])


def sheet_part(path, sheet_title):
    titles = openpyxl.load_workbook(path, read_only=True).sheetnames
    return "xl/worksheets/sheet%d.xml" % (titles.index(sheet_title) + 1)


def replace_once(xml, old, new):
    if old not in xml:
        raise SystemExit("not in the part: %r" % old)
    return xml.replace(old, new, 1)


def rewrite_part(path, part, change, twin=None):
    """Rewrites (or adds) one XML part after saving, for faults no spreadsheet program writes;
    with twin, a second entry of the same name follows the first, holding twin(the part)."""
    with zipfile.ZipFile(path) as z:
        parts = {name: z.read(name) for name in z.namelist()}
    parts[part] = change(parts.get(part, b""))
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
            for name, data in parts.items():
                z.writestr(name, data)
                if twin and name == part:
                    z.writestr(name, twin(data))


def main():
    scenario, path = sys.argv[1], sys.argv[2]
    wb = openpyxl.Workbook()
    wb.remove(wb.active)
    status = json.dumps({"version": "1.0.0", "language": "en_US"})
    if scenario == "swapped":
        # Description and Panel trade places, their map cells with them.
        english_book(wb, [5, 1, 2, 3, 4, 0, 6, 7, 8])
    elif scenario == "nostatus":
        english_book(wb)
        status = None
    elif scenario == "spanish":
        spanish_book(wb)
        status = json.dumps({"version": "1.0.0", "language": "es_ES"})
    elif scenario == "faults":
        faults_book(wb)
    elif scenario == "nomaneuvers":
        english_book(wb, maneuvers_sheet=False)
    elif scenario == "spanishnomaneuvers":
        spanish_book(wb, maneuvers_sheet=False)
        status = json.dumps({"version": "1.0.0", "language": "es_ES"})
    elif scenario == "badmap":
        english_book(wb)
        wb["Zones"].cell(MARKER_ROW, 3, "1.2.3")
    elif scenario == "sortedmap":
        # A sort of the Devices sheet took its map row up among the data rows: a device row
        # follows it.
        english_book(wb)
        ws = wb["Devices"]
        for pos in range(1, 10):
            ws.cell(4, pos, ws.cell(3, pos).value)
            ws.cell(3, pos, ws.cell(MARKER_ROW, pos).value)
            ws.cell(MARKER_ROW, pos).value = None
    elif scenario == "mapwithoutid":
        english_book(wb)
        wb["Devices"].cell(MARKER_ROW, 3, "0.7")
    elif scenario == "manyfaults":
        # Sixty device rows on a loop no panel has, below the two the English book holds.
        english_book(wb)
        ws = wb["Devices"]
        for r in range(4, 64):
            for cid, value in device(1, 20, r, "Smoke", "no", "Loop 20", 1)[0].items():
                ws.cell(r, cid + 1, value)
    elif scenario == "repeatedrows":
        english_book(wb)
        ws = wb["Devices"]
        for r, values in ((4, device(1, 2, 4, "Smoke", "no", "Second row for 2.4", 3, "1")[0]),
                          (5, device(1, 20, 1, "Smoke", "no", "Loop 20", 1)[0])):
            for cid, value in values.items():
                ws.cell(r, cid + 1, value)
        wb["Areas"].cell(3, 1, 1)
        wb["Areas"].cell(3, 4, "Second row for area 1")
    elif scenario == "sortedrows":
        # The Devices sheet sorted by description: rows no longer in the installation's order.
        add_sheet(wb, "Devices", 0, DEVICE_COLUMNS,
                  [device(1, 2, 4, "MCP", "no", "A button", 1, "1"),
                   device(1, 1, 3, "Smoke", "no", "B detector", 1, "1")])
    elif scenario == "earliervmodulegroups":
        # An earlier build's sheets: no Groups column for virtual modules, and a group's
        # hidden Items cell holding its members' numbers alone (module 3 has no row).
        add_sheet(wb, "Virtual modules", 4, list(range(7)),
                  [({0: 2, 1: "Relay", 2: "no", 3: "no", 4: "no", 5: "no", 6: "no"}, [])])
        add_sheet(wb, "Groups", 3, list(range(5)), [({0: 1, 1: "no", 2: "Relays", 3: "5", 4: "2,3"}, [])])
    elif scenario == "typechanged":
        # A one-output module's member whose Type the installer changed to Smoke: its hidden
        # cell was written for the Output device of that module.
        add_sheet(wb, "Devices", 0, DEVICE_COLUMNS,
                  [device(1, 1, 6, "Smoke", "no", "Relay out", 1, "", "4,0;1;76,0;6")])
        add_sheet(wb, "Zones", 1, list(range(7)), [({0: 1, 1: 1, 2: "no", 3: "no", 4: "Hall", 5: 1, 6: ""}, [])])
        add_sheet(wb, "Areas", 2, list(range(5)), [({0: 1, 1: "no", 2: "no", 3: "Ground", 4: ""}, [])])
    elif scenario.startswith("description-"):
        # description-<sheet>-<row>-<length>: one description of that length in the English book.
        _, sheet, row, length = scenario.split("-")
        english_book(wb)
        column = {"Devices": 6, "Zones": 5, "Areas": 4, "Virtual modules": 2, "Groups": 3, "Maneuvers": 3}[sheet]
        wb[sheet].cell(int(row), column, "d" * int(length))
    elif scenario in ("twinentries", "bloatedstrings", "spreadsheettexts", "deletedrows"):
        english_book(wb)
    elif scenario in ("brokencell", "rowoverflow"):
        # The Maneuvers tab dragged to the front: it is read before the broken sheet.
        english_book(wb)
        wb.move_sheet("Maneuvers", offset=-len(wb.sheetnames) + 1)
    else:
        raise SystemExit("unknown scenario " + scenario)
    if scenario != "nomaneuvers":
        complete(wb)
    if scenario == "spanishnomaneuvers":
        del wb["Maneuvers"]
    wb.properties.contentStatus = status
    wb.save(path)
    if scenario == "brokencell":
        rewrite_part(path, sheet_part(path, "Zones"), lambda xml: xml.replace(b"</v></c>", b"</v></x>", 1))
    elif scenario == "rowoverflow":
        rewrite_part(path, sheet_part(path, "Zones"), lambda xml: xml.replace(b'<row r="2"', b'<row r="-2147483648"', 1))
    elif scenario == "twinentries":
        # A second copy of the Devices sheet under the same name.
        rewrite_part(path, sheet_part(path, "Devices"), lambda xml: xml, twin=lambda xml: xml)
    elif scenario == "deletedrows":
        # The virtual module's row deleted: the sheet's map row moved up one row.
        delete_rows(path, 3, 2, 1)
    elif scenario == "spreadsheettexts":
        # Descriptions as a spreadsheet program stores what was typed: a line break as CR
        # (escaped) and LF, other control characters escaped, a literal escape with its "_"
        # escaped, lower-case digits, and one text in two formatted runs.
        for title, old, new in (
                ("Devices", b"<t>Swapped</t>", b'<t xml:space="preserve">Line 1_x000D_\nLine 2</t>'),
                ("Zones", b"<t>Lobby</t>", b"<t>_x005F_x0041_ stays</t>"),
                ("Areas", b"<t>Ground</t>", b"<t>caf_x00e9_ _x12G4_</t>"),
                ("Virtual modules", b"<t>Relay</t>", b"<r><t>Re</t></r><r><rPr><b/></rPr><t>lay_x0007_</t></r>"),
                ("Maneuvers", b"<t>Evacuate</t>", b"<t>" + b"_x0001_" * 30 + b"</t>")):
            rewrite_part(path, sheet_part(path, title), lambda xml: replace_once(xml, old, new))
    elif scenario == "bloatedstrings":
        # Shared texts of 44 MB, nearly all white space: a file of about 50 KB.
        rewrite_part(path, "xl/sharedStrings.xml",
                     lambda _: b"<sst><si><t>x</t></si>" + b" " * 44000000 + b"<si><t>y</t></si></sst>")


def bomb(path, kind, count):
    """A workbook one past one of the import's bounds, which the test gives as count: a sheet
    that unpacks to more than count bytes, or more than count cells or shared strings."""
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("xl/workbook.xml", '<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/'
                   '2006/relationships"><sheets><sheet name="s" sheetId="1" r:id="rId1"/></sheets></workbook>')
        z.writestr("xl/_rels/workbook.xml.rels", '<Relationships><Relationship Id="rId1" '
                   'Target="worksheets/sheet1.xml" Type="x/worksheet"/></Relationships>')
        if kind == "strings":
            z.writestr("xl/sharedStrings.xml", "<sst>" + "<si><t>x</t></si>" * (count + 1) + "</sst>")
        with z.open("xl/worksheets/sheet1.xml", "w", force_zip64=True) as sheet:
            sheet.write(b"<worksheet><sheetData>")
            if kind == "size":
                # Short runs of white space between tags, as an indented part has them.
                chunk = (b"<row/>" + b" " * 1018) * 1024
                for _ in range(count // len(chunk) + 1):
                    sheet.write(chunk)
            elif kind == "cells":
                sheet.write(b"<row><c/></row>" * (count + 1))
            sheet.write(b"</sheetData></worksheet>")


def move_rows(path, sheet_index, number_of):
    """Renumbers a sheet's rows as a spreadsheet program does when rows are deleted or
    inserted: number_of(row) is the row's new number, None for a deleted row. The data
    validations stay where they were (the import reads none)."""

    def moved(match):
        return match.group(1) + str(number_of(int(match.group(2)))) + '"'

    def row(match):
        number = number_of(int(match.group(1)))
        if number is None:
            return b""
        text = re.sub(r'( r="[A-Z]*)(\d+)"', moved, match.group(0).decode())
        return text.encode()

    rewrite_part(path, "xl/worksheets/sheet%d.xml" % (sheet_index + 1),
                 lambda xml: re.sub(rb'<row r="(\d+)"[^>]*?(?:/>|>.*?</row>)', row, xml, flags=re.S))


def delete_rows(path, sheet_index, first, count):
    last = first + count - 1
    move_rows(path, sheet_index,
              lambda n: None if first <= n <= last else n - count if n > last else n)


def insert_rows(path, sheet_index, first, count):
    move_rows(path, sheet_index, lambda n: n + count if n >= first else n)


def column_number(letters):
    column = 0
    for ch in letters:
        column = column * 26 + ord(ch) - 64
    return column


def clear_rows(path, sheet_index, first, count, keep_hidden):
    """Clears the cells of rows as a spreadsheet program does: each cell stays, with its
    format, without a value; with keep_hidden the hidden columns keep theirs."""
    last = first + count - 1
    part = "xl/worksheets/sheet%d.xml" % (sheet_index + 1)
    with zipfile.ZipFile(path) as z:
        xml = z.read(part).decode()
    hidden = set()
    if keep_hidden:
        for col in re.finditer(r'<col [^>]*?min="(\d+)"[^>]*?max="(\d+)"[^>]*?hidden="1"', xml):
            hidden.update(range(int(col.group(1)), int(col.group(2)) + 1))
    clear_cells_where(path, part, lambda column, number: first <= number <= last and column not in hidden)


def clear_range(path, sheet_index, cells):
    """Clears the cells of a range such as "E2:I2" as a spreadsheet program does."""
    first, _, last = cells.partition(":")
    (first_letters, first_row), (last_letters, last_row) = (
        re.fullmatch(r"([A-Z]+)(\d+)", ref).groups() for ref in (first, last or first))
    columns = range(column_number(first_letters), column_number(last_letters) + 1)
    rows = range(int(first_row), int(last_row) + 1)
    clear_cells_where(path, "xl/worksheets/sheet%d.xml" % (sheet_index + 1),
                      lambda column, number: column in columns and number in rows)


def clear_cells_where(path, part, cleared):
    """Leaves each cell for which cleared(column, row) holds, 1-based, with its format and
    without its value."""

    def cell(match):
        letters, number = match.group(1), int(match.group(2))
        if not cleared(column_number(letters), number):
            return match.group(0)
        style = re.search(r' s="\d+"', match.group(0)[:match.group(0).index(">")])
        return '<c r="%s%d"%s/>' % (letters, number, style.group(0) if style else "")

    rewrite_part(path, part, lambda data: re.sub(r'<c r="([A-Z]+)(\d+)"[^>]*?(?:/>|>.*?</c>)', cell,
                                                 data.decode(), flags=re.S).encode())


def set_cell(path, sheet_index, ref, kind, value):
    """Types a value into a cell the workbook holds, as a spreadsheet program stores it: a
    text inline, a boolean as such; the cell keeps its format."""
    part = "xl/worksheets/sheet%d.xml" % (sheet_index + 1)
    found = []

    def cell(match):
        if match.group(1) + match.group(2) != ref:
            return match.group(0)
        found.append(ref)
        style = re.search(r' s="\d+"', match.group(0)[:match.group(0).index(">")])
        style = style.group(0) if style else ""
        if kind == "bool":
            return '<c r="%s"%s t="b"><v>%s</v></c>' % (ref, style, value)
        return '<c r="%s"%s t="inlineStr"><is><t xml:space="preserve">%s</t></is></c>' % (ref, style, escape(value))

    def change(data):
        text = re.sub(r'<c r="([A-Z]+)(\d+)"[^>]*?(?:/>|>.*?</c>)', cell, data.decode(), flags=re.S)
        if not found:
            raise SystemExit("no cell " + ref)
        return text.encode()

    rewrite_part(path, part, change)


if __name__ == "__main__":
    if sys.argv[1] == "clearcells":
        clear_range(sys.argv[2], int(sys.argv[3]), sys.argv[4])
    elif sys.argv[1] == "setcell":
        set_cell(sys.argv[2], int(sys.argv[3]), sys.argv[4], sys.argv[5], sys.argv[6])
    elif sys.argv[1] in ("deleterows", "insertrows", "clearrows", "clearvisible"):
        edit, arguments = sys.argv[1], (sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5]))
        if edit == "deleterows":
            delete_rows(*arguments)
        elif edit == "insertrows":
            insert_rows(*arguments)
        else:
            clear_rows(*arguments, keep_hidden=edit == "clearvisible")
    elif sys.argv[1].startswith("bomb-"):
        bomb(sys.argv[2], sys.argv[1][5:], int(sys.argv[3]))
    else:
        main()
