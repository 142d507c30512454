#!/usr/bin/env python3
# SPDX-License-Identifier: BSD-3-Clause
"""Prints the sections of a .docx's word/document.xml as read by Python's
zipfile and XML parser, one line each, fields separated by tabs:

    type  columns  widths  paragraphs  first-text

type is the w:type value ("nextPage" when absent), columns the w:cols
w:num (1 when absent), widths the w:col widths and the gaps after them in
twips as "W+G W+G W", paragraphs the number of paragraphs the section
holds, first-text the text of its first paragraph.

usage: docx_sections.py DOCX
"""
import sys
import zipfile
import xml.etree.ElementTree as ET

W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"


def describe(sect, paragraphs):
    kind = sect.find(W + "type")
    cols = sect.find(W + "cols")
    count = int(cols.get(W + "num", "1")) if cols is not None else 1
    widths = []
    if cols is not None:
        for col in cols.findall(W + "col"):
            space = col.get(W + "space")
            widths.append(col.get(W + "w") + ("+" + space if space else ""))
    first = ""
    if paragraphs:
        first = "".join(t.text or "" for t in paragraphs[0].iter(W + "t"))
    return "\t".join([kind.get(W + "val") if kind is not None else "nextPage", str(count),
                      " ".join(widths), str(len(paragraphs)), first])


def main(path):
    body = ET.fromstring(zipfile.ZipFile(path).read("word/document.xml")).find(W + "body")
    out = []
    paragraphs = []
    for element in body:
        if element.tag == W + "p":
            paragraphs.append(element)
            properties = element.find(W + "pPr")
            sect = properties.find(W + "sectPr") if properties is not None else None
            if sect is not None:
                out.append(describe(sect, paragraphs))
                paragraphs = []
        elif element.tag == W + "sectPr":
            out.append(describe(element, paragraphs))
    print("\n".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
