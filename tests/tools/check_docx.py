#!/usr/bin/env python3
"""Independent check of a .docx package: ZIP integrity, well-formed XML in
every part, content types for every member, and every relationship target
present. Prints what is wrong and exits 1; silent and 0 when valid."""
import sys
import zipfile
import xml.dom.minidom
import posixpath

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
    for name, doc in docs.items():
        if not name.endswith(".rels"):
            continue
        base = posixpath.dirname(posixpath.dirname(name))
        for rel in doc.getElementsByTagName("Relationship"):
            target = posixpath.normpath(posixpath.join(base, rel.getAttribute("Target")))
            if target not in names:
                problems.append(f"{name}: target {target} missing")
    for p in problems:
        print(p)
    return 1 if problems else 0

if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
