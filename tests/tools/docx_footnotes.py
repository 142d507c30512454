#!/usr/bin/env python3
# SPDX-License-Identifier: BSD-3-Clause
"""What a converted .docx holds of footnotes, read with Python's zipfile and
XML parser. Prints a line for each:
  body: TEXT         paragraph of the document part, each reference to a
                     note written [^ID] (Word numbers it) or [^ID:MARK] (the
                     mark of its own that follows it)
  note ID TYPE: TEXT a note of the footnotes part (its paragraphs joined by
                     " | "; its own mark [#] where Word numbers it)
  settings: IDS      the notes the settings name as separators
  declared: yes|no   whether the content types and the document's
                     relationships name the footnotes part"""
import sys
import zipfile
import xml.etree.ElementTree as ET

W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"
CT = "{http://schemas.openxmlformats.org/package/2006/content-types}"
PR = "{http://schemas.openxmlformats.org/package/2006/relationships}"


def paragraph_text(p):
    out = []
    custom = False
    for el in p.iter():
        if el.tag == W + "footnoteReference":
            custom = el.get(W + "customMarkFollows") == "1"
            out.append("[^" + el.get(W + "id") + (":" if custom else "]"))
        elif el.tag == W + "t":
            out.append((el.text or "") + ("]" if custom else ""))
            custom = False
        elif el.tag == W + "tab":
            out.append("\t")
        elif el.tag == W + "footnoteRef":
            out.append("[#]")
    return "".join(out)


def main(path):
    z = zipfile.ZipFile(path)
    names = z.namelist()
    body = ET.fromstring(z.read("word/document.xml")).find(W + "body")
    for p in body.iter(W + "p"):
        print("body: " + paragraph_text(p))
    if "word/footnotes.xml" in names:
        for note in ET.fromstring(z.read("word/footnotes.xml")).iter(W + "footnote"):
            print("note %s %s: %s" % (note.get(W + "id"), note.get(W + "type", "normal"),
                                      " | ".join(paragraph_text(p) for p in note.iter(W + "p"))))
    if "word/settings.xml" in names:
        pr = ET.fromstring(z.read("word/settings.xml")).find(W + "footnotePr")
        if pr is not None:
            print("settings: " + " ".join(f.get(W + "id") for f in pr.iter(W + "footnote")))
    types = ET.fromstring(z.read("[Content_Types].xml"))
    typed = any(o.get("PartName") == "/word/footnotes.xml" for o in types.iter(CT + "Override"))
    rels = ET.fromstring(z.read("word/_rels/document.xml.rels"))
    related = any(r.get("Target") == "footnotes.xml" for r in rels.iter(PR + "Relationship"))
    print("declared: " + ("yes" if typed and related else "no"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
