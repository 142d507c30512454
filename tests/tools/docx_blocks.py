#!/usr/bin/env python3
# SPDX-License-Identifier: BSD-3-Clause
"""Prints the blocks of a .docx's body in order, as read by Python's zipfile
and XML parser, one line each:

    P  TEXT           a paragraph: its runs' texts, an inline picture as
                      "{W x H}" (points) where its run stands
    A  X Y W H WRAP BEHIND Z
                      a picture anchored in the paragraph above: its place
                      on the page and size in points, its wrapping
                      ("square", "none", ...), 1 when behind the text, its
                      stacking height
    T  TEXT           a table: its cells' texts joined by "|"

Paragraphs holding nothing (no text, no inline picture) print no P line,
but their anchors do print.

usage: docx_blocks.py DOCX
"""
import sys
import zipfile
import xml.etree.ElementTree as ET

W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"
WP = "{http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing}"
EMU_PER_POINT = 12700


def points(value):
    return "%.1f" % (int(value) / EMU_PER_POINT)


def extent(drawing):
    e = drawing.find(WP + "extent")
    return points(e.get("cx")), points(e.get("cy"))


def paragraph(p, out):
    text = []
    anchors = []
    for element in p.iter():
        if element.tag == W + "t":
            text.append(element.text or "")
        elif element.tag == WP + "inline":
            cx, cy = extent(element)
            text.append("{%s x %s}" % (cx, cy))
        elif element.tag == WP + "anchor":
            cx, cy = extent(element)
            x = element.find(WP + "positionH/" + WP + "posOffset").text
            y = element.find(WP + "positionV/" + WP + "posOffset").text
            wrap = "?"
            for child in element:
                if child.tag.startswith(WP + "wrap"):
                    wrap = child.tag[len(WP + "wrap"):].lower()
            anchors.append("A\t%s %s %s %s %s %s %s" % (
                points(x), points(y), cx, cy, wrap, element.get("behindDoc"),
                element.get("relativeHeight")))
    if text:
        out.append("P\t" + "".join(text))
    out.extend(anchors)


def main(path):
    root = ET.fromstring(zipfile.ZipFile(path).read("word/document.xml"))
    out = []
    for block in root.find(W + "body"):
        if block.tag == W + "p":
            paragraph(block, out)
        elif block.tag == W + "tbl":
            cells = ["".join(t.text or "" for t in tc.iter(W + "t")) for tc in block.iter(W + "tc")]
            out.append("T\t" + "|".join(cells))
    print("\n".join(out))


if __name__ == "__main__":
    main(sys.argv[1])
