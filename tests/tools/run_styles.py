#!/usr/bin/env python3
# SPDX-License-Identifier: BSD-3-Clause
"""What the runs of a converted .docx look like: the share of characters set
in bold runs, in italic runs and in heading paragraphs, and the characters per
font name (the document default's font counted under its own name).
Prints one JSON object.

usage: run_styles.py DOCX
"""
import collections
import json
import sys
import zipfile
import xml.etree.ElementTree as ET

W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"


def default_font(z):
    root = ET.fromstring(z.read("word/styles.xml"))
    fonts = root.find(f"{W}docDefaults/{W}rPrDefault/{W}rPr/{W}rFonts")
    return fonts.get(W + "ascii") if fonts is not None else ""


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    z = zipfile.ZipFile(argv[1])
    body_font = default_font(z)
    root = ET.fromstring(z.read("word/document.xml"))
    total = bold = italic = heading = 0
    fonts = collections.Counter()
    for p in root.iter(W + "p"):
        style = p.find(f"{W}pPr/{W}pStyle")
        is_heading = style is not None and style.get(W + "val", "").startswith("Heading")
        for r in p.iter(W + "r"):
            chars = sum(len(t.text or "") for t in r.iter(W + "t"))
            if chars == 0:
                continue
            rpr = r.find(W + "rPr")
            total += chars
            if is_heading:
                heading += chars
            if rpr is not None and rpr.find(W + "b") is not None:
                bold += chars
            if rpr is not None and rpr.find(W + "i") is not None:
                italic += chars
            rfonts = rpr.find(W + "rFonts") if rpr is not None else None
            fonts[rfonts.get(W + "ascii") if rfonts is not None else body_font] += chars
    share = lambda n: round(n / total, 4) if total else 0.0
    print(json.dumps({
        "chars": total,
        "bold_share": share(bold),
        "italic_share": share(italic),
        "heading_share": share(heading),
        "fonts": fonts.most_common(),
    }, ensure_ascii=False))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
