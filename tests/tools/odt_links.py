#!/usr/bin/env python3
# SPDX-License-Identifier: BSD-3-Clause
"""Where the internal links of a document lead once LibreOffice has read it:
takes the OpenDocument text LibreOffice saved (soffice --convert-to odt) and
prints one JSON object: links to bookmarks, how many of them find their
bookmark, how many land on a heading, and how many of those land on the
heading their own text names (for contents entries, whose links often cover
only the page number, the paragraph's text before the tab)."""
import json
import sys
import zipfile
import xml.etree.ElementTree as ET

from docx_structure import title_key  # the same key for a heading's own text

TEXT = "{urn:oasis:names:tc:opendocument:xmlns:text:1.0}"
XLINK = "{http://www.w3.org/1999/xlink}"


def plain(el):
    out = []
    for node in el.iter():
        if node.tag == TEXT + "tab":
            out.append("\t")
        if node.text and node.tag != TEXT + "note-citation":
            out.append(node.text)
        if node.tail and node is not el:
            out.append(node.tail)
    return "".join(out)


def main(path):
    root = ET.fromstring(zipfile.ZipFile(path).read("content.xml"))
    blocks = [el for el in root.iter() if el.tag in (TEXT + "p", TEXT + "h")]
    where = {}
    for el in blocks:
        for mark in el.iter():
            if mark.tag in (TEXT + "bookmark", TEXT + "bookmark-start"):
                where.setdefault(mark.get(TEXT + "name"), el)
    links = found = on_heading = named = 0
    for el in blocks:
        for a in el.iter(TEXT + "a"):
            href = a.get(XLINK + "href") or ""
            if not href.startswith("#"):
                continue
            links += 1
            target = where.get(href[1:])
            if target is None:
                continue
            found += 1
            if target.tag != TEXT + "h":
                continue
            on_heading += 1
            text = plain(el)
            name = text.split("\t")[0] if "\t" in text else plain(a)
            if title_key(name) == title_key(plain(target)):
                named += 1
    print(json.dumps({"internal_links": links, "bookmark_found": found, "on_heading": on_heading,
                      "on_named_heading": named}, sort_keys=True))


if __name__ == "__main__":
    main(sys.argv[1])
