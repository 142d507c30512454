#!/usr/bin/env python3
# SPDX-License-Identifier: BSD-3-Clause
"""Prints the paragraphs of a .docx's word/document.xml as read by Python's
zipfile and XML parser, one line each, fields separated by tabs:

    bidi  jc  style  indent  text  rtl-runs

bidi is 1 when the paragraph has w:bidi, jc the value of w:jc, style the
w:pStyle value (empty when none), indent the attributes of w:ind as
"left=N firstLine=N hanging=N" (those present, empty when none), text the
texts of its runs (a w:tab as "\\t"), and rtl-runs the texts of the runs
marked w:rtl, joined by "|".

usage: docx_paragraphs.py DOCX
"""
import sys
import zipfile
import xml.etree.ElementTree as ET

W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"


def value(parent, tag):
    element = parent.find(W + tag) if parent is not None else None
    return "" if element is None else element.get(W + "val", "")


def run_text(run):
    parts = []
    for element in run:
        if element.tag == W + "t":
            parts.append(element.text or "")
        elif element.tag == W + "tab":
            parts.append("\\t")
    return "".join(parts)


def main(path):
    root = ET.fromstring(zipfile.ZipFile(path).read("word/document.xml"))
    out = []
    for paragraph in root.iter(W + "p"):
        properties = paragraph.find(W + "pPr")
        bidi = properties is not None and properties.find(W + "bidi") is not None
        texts = []
        rtl = []
        for run in paragraph.iter(W + "r"):
            text = run_text(run)
            texts.append(text)
            run_properties = run.find(W + "rPr")
            if run_properties is not None and run_properties.find(W + "rtl") is not None:
                rtl.append(text)
        indent = properties.find(W + "ind") if properties is not None else None
        indents = [] if indent is None else [
            "%s=%s" % (name, indent.get(W + name)) for name in ("left", "firstLine", "hanging")
            if indent.get(W + name) is not None]
        out.append("\t".join(["1" if bidi else "0", value(properties, "jc"),
                              value(properties, "pStyle"), " ".join(indents), "".join(texts),
                              "|".join(rtl)]))
    sys.stdout.buffer.write(("\n".join(out) + "\n").encode("utf-8"))
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1]))
