#!/usr/bin/env python3
# SPDX-License-Identifier: BSD-3-Clause
"""What a converted .docx holds of a document's structure, read with Python's
zipfile and XML parser: heading paragraphs per level, hyperlinks (external
and to bookmarks), list paragraphs, and contents entries (paragraphs with a
right tab stop and a dot leader) whose title names a heading of the document,
with how many of those jump to a heading of that title. Prints one JSON
object."""
import json
import re
import sys
import unicodedata
import zipfile
import xml.etree.ElementTree as ET

W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"


def text_of(paragraph):
    out = []
    for run in paragraph.iter(W + "r"):
        for child in run:
            if child.tag == W + "t":
                out.append(child.text or "")
            elif child.tag == W + "tab":
                out.append("\t")
    return "".join(out)


def title_key(text):
    """Lower case letters and digits without a leading section number."""
    text = unicodedata.normalize("NFKC", text).strip()
    text = re.sub(r"^(\d+(\.\d+)*\.?|[A-Z](\.\d+)+\.?|[A-Z]\.|[IVXLC]+\.)\s+", "", text)
    return "".join(c for c in text.lower() if c.isalnum())


def main(path):
    z = zipfile.ZipFile(path)
    body = ET.fromstring(z.read("word/document.xml")).find(W + "body")
    paragraphs = list(body.iter(W + "p"))
    style = []
    bookmark_at = {}
    headings = {}
    for i, p in enumerate(paragraphs):
        s = p.find(W + "pPr/" + W + "pStyle")
        name = s.get(W + "val") if s is not None else ""
        style.append(name)
        m = re.fullmatch(r"Heading([1-9])", name)
        if m:
            headings[m.group(1)] = headings.get(m.group(1), 0) + 1
        for b in p.iter(W + "bookmarkStart"):
            bookmark_at[b.get(W + "name")] = i
    heading_keys = {title_key(text_of(p)) for p, s in zip(paragraphs, style) if s.startswith("Heading")}
    external = sum(1 for h in body.iter(W + "hyperlink") if h.get(W + "anchor") is None)
    anchored = sum(1 for h in body.iter(W + "hyperlink") if h.get(W + "anchor") is not None)
    lists = sum(1 for _ in body.iter(W + "numPr"))
    entries = jumps = 0
    for p in paragraphs:
        tab = p.find(W + "pPr/" + W + "tabs/" + W + "tab")
        if tab is None or tab.get(W + "leader") != "dot":
            continue
        key = title_key(text_of(p).split("\t")[0])
        if not key or key not in heading_keys:
            continue
        entries += 1
        link = next((h for h in p.iter(W + "hyperlink") if h.get(W + "anchor")), None)
        if link is None or link.get(W + "anchor") not in bookmark_at:
            continue
        target = bookmark_at[link.get(W + "anchor")]
        if style[target].startswith("Heading") and title_key(text_of(paragraphs[target])) == key:
            jumps += 1
    print(json.dumps({"headings": headings, "external_links": external, "anchor_links": anchored,
                      "list_paragraphs": lists, "contents_entries": entries,
                      "contents_jump_to_heading": jumps}, sort_keys=True))


if __name__ == "__main__":
    main(sys.argv[1])
