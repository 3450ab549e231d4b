"""strings.xml: the texts of text/strings.tsv as an XML Spreadsheet 2003 document.

The engine counts cells by position and takes a cell's first child as its Data element, so
every row spells out all its cells and no whitespace or comment stands inside a Row or Cell.
"""
import os
import sys
from xml.sax.saxutils import escape

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as C  # noqa: E402


def read_rows(tsv_path):
    rows = []
    with open(tsv_path, encoding="utf-8") as src:
        for number, line in enumerate(src, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            cells = line.split("\t")
            if len(cells) != 3:
                raise SystemExit("%s:%d: expected 3 columns, found %d" % (tsv_path, number, len(cells)))
            rows.append([cell.replace("\\n", "\n") for cell in cells])
    keys = [row[0] for row in rows]
    duplicates = sorted({k for k in keys if keys.count(k) > 1})
    if duplicates:
        raise SystemExit("duplicate keys in %s: %s" % (tsv_path, ", ".join(duplicates)))
    return rows


def spreadsheet(rows):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<Workbook xmlns="urn:schemas-microsoft-com:office:spreadsheet" '
           'xmlns:ss="urn:schemas-microsoft-com:office:spreadsheet">',
           '<Worksheet ss:Name="strings">',
           '<Table ss:ExpandedColumnCount="3" ss:ExpandedRowCount="%d">' % len(rows)]
    for row in rows:
        cells = "".join('<Cell><Data ss:Type="String">%s</Data></Cell>' % escape(cell).replace("\n", "&#10;")
                        for cell in row)
        out.append("<Row>%s</Row>" % cells)
    out += ["</Table>", "</Worksheet>", "</Workbook>", ""]
    return "\n".join(out)


def generate(out_root, tsv_path, lang_folder):
    path = os.path.join(out_root, "data/localization", lang_folder, "strings.xml")
    C.write_text(path, spreadsheet(read_rows(tsv_path)))


if __name__ == "__main__":
    generate(sys.argv[1], sys.argv[2], sys.argv[3])
