#!/usr/bin/env python3
# SPDX-License-Identifier: BSD-3-Clause
"""Independent check of a .docx package: ZIP integrity, well-formed XML in
every part, content types for every member, every relationship target
present (external hyperlinks excepted, which must be absolute addresses of
a known scheme or paths relative to the document),
every relationship id the document part uses declared, every hyperlink
anchor a bookmark of the document, bookmark names and ids unique with their
ends, every list numbering defined, and every footnote reference a note of
the footnotes part (which the document part's relationships name), each
note referred to once, its separators those the settings name. Prints what is wrong and exits 1;
silent and 0 when valid."""
import posixpath
import sys
import zipfile
import xml.etree.ElementTree as ET

W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"
R = "{http://schemas.openxmlformats.org/officeDocument/2006/relationships}"
CT = "{http://schemas.openxmlformats.org/package/2006/content-types}"
PR = "{http://schemas.openxmlformats.org/package/2006/relationships}"


# Schemes an external hyperlink may use; anything else (a script) is refused.
LINK_SCHEMES = ("http:", "https:", "ftp:", "mailto:", "file:")


def external_target_ok(target):
    """An absolute address of a known scheme, or a file path relative to the
    document (no scheme, drive or host)."""
    if ":" in target:
        return target.lower().startswith(LINK_SCHEMES)
    return target != "" and not target.startswith("//")


def check_document(doc, rel_ids, numbering, problems):
    names = set()
    starts = set()
    ends = set()
    anchors = set()
    used_ids = set()
    used_lists = set()
    for el in doc.iter():
        tag = el.tag
        if tag == W + "bookmarkStart":
            name, bid = el.get(W + "name"), el.get(W + "id")
            if name in names:
                problems.append(f"bookmark name {name} used twice")
            if bid in starts:
                problems.append(f"bookmark id {bid} used twice")
            names.add(name)
            starts.add(bid)
        elif tag == W + "bookmarkEnd":
            ends.add(el.get(W + "id"))
        elif tag == W + "hyperlink":
            anchor = el.get(W + "anchor")
            if anchor is not None:
                anchors.add(anchor)
            elif el.get(R + "id") is None:
                problems.append("hyperlink without a target")
        elif tag == W + "numId":
            used_lists.add(el.get(W + "val"))
        for key in (R + "id", R + "embed"):
            if el.get(key) is not None:
                used_ids.add(el.get(key))
    problems.extend(f"bookmark id {b} has no end" for b in sorted(starts - ends))
    problems.extend(f"hyperlink anchor {a} has no bookmark" for a in sorted(anchors - names))
    problems.extend(f"relationship {r} not declared" for r in sorted(used_ids - rel_ids))
    if used_lists and numbering is None:
        problems.append("list paragraphs without a numbering part")
    elif used_lists:
        abstract = {a.get(W + "abstractNumId") for a in numbering.iter(W + "abstractNum")}
        nums = {}
        for num in numbering.iter(W + "num"):
            ref = num.find(W + "abstractNumId")
            nums[num.get(W + "numId")] = ref.get(W + "val") if ref is not None else None
        for n in sorted(used_lists):
            if n not in nums:
                problems.append(f"numbering {n} not defined")
            elif nums[n] not in abstract:
                problems.append(f"numbering {n} refers to a missing abstract numbering")


def check_footnotes(doc, notes, settings, rel_types, problems):
    refs = [el.get(W + "id") for el in doc.iter(W + "footnoteReference")]
    if notes is None:
        if refs:
            problems.append("footnote references without a footnotes part")
        return
    if not any(t.endswith("/footnotes") for t in rel_types):
        problems.append("footnotes part without a relationship from the document")
    kinds = {n.get(W + "id"): n.get(W + "type") or "normal" for n in notes.iter(W + "footnote")}
    normal = sorted(i for i, kind in kinds.items() if kind == "normal")
    for r in refs:
        if kinds.get(r) != "normal":
            problems.append(f"footnote reference {r} names no note")
    if sorted(refs) != normal:
        problems.append(f"notes {normal} are not each referred to once: {sorted(refs)}")
    special = {i for i, kind in kinds.items() if kind != "normal"}
    named = set()
    if settings is not None:
        pr = settings.find(W + "footnotePr")
        if pr is not None:
            named = {f.get(W + "id") for f in pr.iter(W + "footnote")}
    if special != named:
        problems.append(f"separators {sorted(special)} are not those the settings name: {sorted(named)}")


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
                docs[name] = ET.fromstring(z.read(name))
            except Exception as e:  # noqa: BLE001
                problems.append(f"{name}: not well-formed XML: {e}")
    ct = docs.get("[Content_Types].xml")
    if ct is not None:
        defaults = {d.get("Extension") for d in ct.iter(CT + "Default")}
        overrides = {o.get("PartName") for o in ct.iter(CT + "Override")}
        for name in names:
            ext = name.rsplit(".", 1)[-1]
            if "/" + name not in overrides and ext not in defaults:
                problems.append(f"no content type for {name}")
        for part in sorted(overrides):
            if part.lstrip("/") not in names:
                problems.append(f"content type for missing part {part}")
    document_rels = set()
    document_rel_types = set()
    for name, doc in docs.items():
        if not name.endswith(".rels"):
            continue
        base = posixpath.dirname(posixpath.dirname(name))
        for rel in doc.iter(PR + "Relationship"):
            if name == "word/_rels/document.xml.rels":
                document_rels.add(rel.get("Id"))
                document_rel_types.add(rel.get("Type"))
            target = rel.get("Target") or ""
            if rel.get("TargetMode") == "External":
                if not external_target_ok(target):
                    problems.append(f"{name}: external target {target} is no address")
                continue
            resolved = posixpath.normpath(posixpath.join(base, target))
            if resolved not in names:
                problems.append(f"{name}: target {resolved} missing")
    if "word/document.xml" in docs:
        check_document(docs["word/document.xml"], document_rels, docs.get("word/numbering.xml"), problems)
        check_footnotes(docs["word/document.xml"], docs.get("word/footnotes.xml"),
                        docs.get("word/settings.xml"), document_rel_types, problems)
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
