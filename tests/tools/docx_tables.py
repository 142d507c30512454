#!/usr/bin/env python3
# SPDX-License-Identifier: BSD-3-Clause
"""Prints the tables of a .docx body as read by Python's zipfile and XML
parser, one line per row: "T<table> <row>: cell | cell | ...", each cell
its paragraphs' text joined by "/" followed by its properties in braces
(span=N, merge=restart|continue, fill=RRGGBB, borders=tlbr of the drawn
sides). A last line counts the paragraphs outside tables: "paragraphs N"."""
import sys
import zipfile
import xml.etree.ElementTree as ET

W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"


def text(p):
    out = []
    for node in p.iter():
        if node.tag == W + "t":
            out.append(node.text or "")
        elif node.tag == W + "tab":
            out.append(" ")
    return "".join(out).strip()


def main(path):
    root = ET.fromstring(zipfile.ZipFile(path).read("word/document.xml"))
    body = root.find(W + "body")
    for t, table in enumerate(body.iter(W + "tbl")):
        grid = [g.get(W + "w") for g in table.find(W + "tblGrid")]
        print(f"T{t} grid {len(grid)}")
        for r, row in enumerate(table.findall(W + "tr")):
            cells = []
            for cell in row.findall(W + "tc"):
                props = []
                pr = cell.find(W + "tcPr")
                span = pr.find(W + "gridSpan") if pr is not None else None
                if span is not None:
                    props.append("span=" + span.get(W + "val"))
                merge = pr.find(W + "vMerge") if pr is not None else None
                if merge is not None:
                    props.append("merge=" + (merge.get(W + "val") or "continue"))
                shd = pr.find(W + "shd") if pr is not None else None
                if shd is not None:
                    props.append("fill=" + shd.get(W + "fill"))
                borders = pr.find(W + "tcBorders") if pr is not None else None
                if borders is not None:
                    drawn = "".join(side[0] for side in ("top", "left", "bottom", "right")
                                    if (b := borders.find(W + side)) is not None
                                    and b.get(W + "val") not in ("nil", "none"))
                    if drawn:
                        props.append("borders=" + drawn)
                paragraphs = [text(p) for p in cell.findall(W + "p")]
                cell_text = "/".join(p for p in paragraphs if p)
                cells.append(cell_text + ("{" + ",".join(props) + "}" if props else ""))
            print(f"T{t} {r}: " + " | ".join(cells))
    print("paragraphs", sum(1 for p in body.findall(W + "p") if text(p)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
