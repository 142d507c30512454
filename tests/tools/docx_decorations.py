#!/usr/bin/env python3
# SPDX-License-Identifier: BSD-3-Clause
"""The borders, shading and run decorations of a converted .docx's body
paragraphs, one line per paragraph and one per run below it:

    P shd=RRGGBB top=SZ:RRGGBB left=... bottom=... right=... | text
    R u=RRGGBB strike highlight=NAME shd=RRGGBB color=RRGGBB | text

Only what is set is printed (u=auto for an underline without a colour).

usage: docx_decorations.py DOCX
"""
import sys
import zipfile
import xml.etree.ElementTree as ET

W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"


def attr(element, name):
    return element.get(W + name, "")


def paragraph_line(p):
    parts = ["P"]
    ppr = p.find(W + "pPr")
    if ppr is not None:
        shd = ppr.find(W + "shd")
        if shd is not None:
            parts.append("shd=" + attr(shd, "fill"))
        bdr = ppr.find(W + "pBdr")
        if bdr is not None:
            for side in ("top", "left", "bottom", "right"):
                line = bdr.find(W + side)
                if line is not None:
                    parts.append(f"{side}={attr(line, 'sz')}:{attr(line, 'color')}")
    text = "".join(t.text or "" for t in p.iter(W + "t"))
    return " ".join(parts) + " | " + text


def run_line(r):
    parts = ["R"]
    rpr = r.find(W + "rPr")
    if rpr is not None:
        u = rpr.find(W + "u")
        if u is not None and attr(u, "val") not in ("", "none"):
            parts.append("u=" + (attr(u, "color") or "auto"))
        if rpr.find(W + "strike") is not None:
            parts.append("strike")
        highlight = rpr.find(W + "highlight")
        if highlight is not None:
            parts.append("highlight=" + attr(highlight, "val"))
        shd = rpr.find(W + "shd")
        if shd is not None:
            parts.append("shd=" + attr(shd, "fill"))
        color = rpr.find(W + "color")
        if color is not None:
            parts.append("color=" + attr(color, "val"))
    text = "".join(t.text or "" for t in r.iter(W + "t"))
    return " ".join(parts) + " | " + text


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    root = ET.fromstring(zipfile.ZipFile(argv[1]).read("word/document.xml"))
    body = root.find(W + "body")
    for p in body.iter(W + "p"):
        print(paragraph_line(p))
        for r in p.iter(W + "r"):
            if any((t.text or "") for t in r.iter(W + "t")):
                print(run_line(r))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
