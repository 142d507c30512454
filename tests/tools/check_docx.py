#!/usr/bin/env python3
"""Independent check of a .docx package: ZIP integrity, well-formed XML in
every part, content types for every member, every relationship target
present (external hyperlinks excepted, which must be absolute addresses),
every relationship id the document part uses declared, every hyperlink
anchor a bookmark of the document, bookmark names and ids unique with their
ends, and every list numbering defined. Prints what is wrong and exits 1;
silent and 0 when valid."""
import sys
import zipfile
import xml.dom.minidom
import posixpath

W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main"
R = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"


def attr(el, ns, name):
    return el.getAttributeNS(ns, name) if el.hasAttributeNS(ns, name) else None


def check_document(doc, rel_ids, numbering, problems):
    names = set()
    starts = {}
    for bm in doc.getElementsByTagNameNS(W, "bookmarkStart"):
        name, bid = attr(bm, W, "name"), attr(bm, W, "id")
        if name in names:
            problems.append(f"bookmark name {name} used twice")
        names.add(name)
        if bid in starts:
            problems.append(f"bookmark id {bid} used twice")
        starts[bid] = name
    ends = {attr(e, W, "id") for e in doc.getElementsByTagNameNS(W, "bookmarkEnd")}
    for bid in starts:
        if bid not in ends:
            problems.append(f"bookmark id {bid} has no end")
    for link in doc.getElementsByTagNameNS(W, "hyperlink"):
        anchor, rid = attr(link, W, "anchor"), attr(link, R, "id")
        if anchor is not None and anchor not in names:
            problems.append(f"hyperlink anchor {anchor} has no bookmark")
        if rid is not None and rid not in rel_ids:
            problems.append(f"hyperlink relationship {rid} not declared")
        if anchor is None and rid is None:
            problems.append("hyperlink without a target")
    for el in doc.getElementsByTagName("*"):
        for ns_attr in ("id", "embed"):
            rid = attr(el, R, ns_attr)
            if rid is not None and rid not in rel_ids:
                problems.append(f"relationship {rid} not declared")
    used = {attr(n, W, "val") for n in doc.getElementsByTagNameNS(W, "numId")}
    if used and numbering is None:
        problems.append("list paragraphs without a numbering part")
    elif used:
        abstract = {attr(a, W, "abstractNumId") for a in numbering.getElementsByTagNameNS(W, "abstractNum")}
        nums = {}
        for num in numbering.getElementsByTagNameNS(W, "num"):
            ref = num.getElementsByTagNameNS(W, "abstractNumId")
            nums[attr(num, W, "numId")] = attr(ref[0], W, "val") if ref else None
        for n in used:
            if n not in nums:
                problems.append(f"numbering {n} not defined")
            elif nums[n] not in abstract:
                problems.append(f"numbering {n} refers to a missing abstract numbering")


def main(path):
    problems = []
    try:
        z = zipfile.ZipFile(path)
    except Exception as e:  # noqa: BLE001
        print(f"not a ZIP archive: {e}")
        return 1
    bad = z.testzip()
    if bad:
        problems.append(f"CRC error in {bad}")
    names = z.namelist()
    for required in ("[Content_Types].xml", "_rels/.rels", "word/document.xml", "word/styles.xml"):
        if required not in names:
            problems.append(f"missing {required}")
    docs = {}
    for name in names:
        if name.endswith(".xml") or name.endswith(".rels"):
            try:
                docs[name] = xml.dom.minidom.parseString(z.read(name))
            except Exception as e:  # noqa: BLE001
                problems.append(f"{name}: not well-formed XML: {e}")
    ct = docs.get("[Content_Types].xml")
    if ct:
        defaults = {d.getAttribute("Extension") for d in ct.getElementsByTagName("Default")}
        overrides = {o.getAttribute("PartName") for o in ct.getElementsByTagName("Override")}
        for name in names:
            ext = name.rsplit(".", 1)[-1]
            if "/" + name not in overrides and ext not in defaults:
                problems.append(f"no content type for {name}")
        for part in overrides:
            if part.lstrip("/") not in names:
                problems.append(f"content type for missing part {part}")
    document_rels = set()
    for name, doc in docs.items():
        if not name.endswith(".rels"):
            continue
        base = posixpath.dirname(posixpath.dirname(name))
        for rel in doc.getElementsByTagName("Relationship"):
            if name == "word/_rels/document.xml.rels":
                document_rels.add(rel.getAttribute("Id"))
            if rel.getAttribute("TargetMode") == "External":
                if ":" not in rel.getAttribute("Target"):
                    problems.append(f"{name}: external target {rel.getAttribute('Target')} is no address")
                continue
            target = posixpath.normpath(posixpath.join(base, rel.getAttribute("Target")))
            if target not in names:
                problems.append(f"{name}: target {target} missing")
    if "word/document.xml" in docs:
        check_document(docs["word/document.xml"], document_rels, docs.get("word/numbering.xml"), problems)
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
