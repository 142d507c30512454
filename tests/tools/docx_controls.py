#!/usr/bin/env python3
# SPDX-License-Identifier: BSD-3-Clause
"""Prints the paragraphs of a .docx's word/document.xml, as read by Python's
zipfile and XML parser, one line each, with each content control (w:sdt) in
place as

    {kind name checked items = content}

kind is text, checkbox, combo or dropdown; name the w:alias (which must
equal the w:tag); checked the w14:checked value (check boxes only); items
the w:listItem entries as displayText/value joined by "|" (lists only);
content the texts of the control's runs. Exits 1 with a message when a
control's properties are out of the schema's order, the w14 namespace is
used without being declared on the root and listed in mc:Ignorable, or a
check box's content is not the character of its state.

usage: docx_controls.py DOCX
"""
import re
import sys
import zipfile
import xml.etree.ElementTree as ET

W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"
W14_NS = "http://schemas.microsoft.com/office/word/2010/wordml"
W14 = "{" + W14_NS + "}"
# The children of w:sdtPr this writer may use, in the schema's order; the
# w14 extension comes last.
ORDER = ["rPr", "alias", "tag", "id", "text", "comboBox", "dropDownList", "checkbox"]


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def texts(element):
    return "".join(t.text or "" for t in element.iter(W + "t"))


def control(sdt):
    pr = sdt.find(W + "sdtPr")
    names = [child.tag.split("}")[1] for child in pr]
    if names != sorted(names, key=ORDER.index):
        fail("sdtPr out of order: " + " ".join(names))
    alias = pr.find(W + "alias")
    tag = pr.find(W + "tag")
    name = alias.get(W + "val") if alias is not None else ""
    if (tag.get(W + "val") if tag is not None else "") != name:
        fail("alias and tag differ")
    content = texts(sdt.find(W + "sdtContent"))
    box = pr.find(W14 + "checkbox")
    if box is not None:
        checked = box.find(W14 + "checked").get(W14 + "val")
        states = (box.find(W14 + "checkedState"), box.find(W14 + "uncheckedState"))
        if [s.get(W14 + "val") for s in states] != ["2612", "2610"]:
            fail("check box states")
        if any(s.get(W14 + "font") != "MS Gothic" for s in states):
            fail("check box font")
        if content != ("\u2612" if checked == "1" else "\u2610"):
            fail("check box content " + repr(content))
        return "{checkbox %s %s = %s}" % (name, checked, content)
    for kind, tag_name in (("combo", "comboBox"), ("dropdown", "dropDownList")):
        lst = pr.find(W + tag_name)
        if lst is not None:
            items = "|".join(i.get(W + "displayText") + "/" + i.get(W + "value")
                             for i in lst.findall(W + "listItem"))
            return "{%s %s %s = %s}" % (kind, name, items, content)
    if pr.find(W + "text") is None:
        fail("control of no known kind")
    return "{text %s = %s}" % (name, content)


def paragraph_text(p):
    parts = []
    for child in p:
        if child.tag == W + "sdt":
            parts.append(control(child))
        elif child.tag in (W + "r", W + "hyperlink"):
            parts.append(texts(child))
    return "".join(parts)


def main(path):
    data = zipfile.ZipFile(path).read("word/document.xml").decode("utf-8")
    root = ET.fromstring(data)
    if W14 in data or "w14:" in data:
        head = data[:data.index(">", data.index("<w:document")) + 1]
        if 'xmlns:w14="%s"' % W14_NS not in head:
            fail("w14 not declared on the root")
        ignorable = re.search(r'mc:Ignorable="([^"]*)"', head)
        if not ignorable or "w14" not in ignorable.group(1).split():
            fail("w14 not ignorable")
    for p in root.iter(W + "p"):
        print(paragraph_text(p))


if __name__ == "__main__":
    main(sys.argv[1])
