#!/usr/bin/env python3
# SPDX-License-Identifier: BSD-3-Clause
"""Checks the reading order of a converted .docx against its PDF, read
without the converter's own code. Prints what it found; exits 1 when the
order is wrong, 3 when the reference cannot be read.

  reading_order.py rtl DOCX PDF
      The words holding Hebrew or Arabic letters, in the order the document
      has them, equal those of pdftotext's text (both NFKC).

  reading_order.py columns DOCX PDF LIBPDFIUM
      For a page set in vertical columns (page 1): the characters of the
      main text (those of nearly the largest size), taken column by column
      from the right and each column from the top as PDFium places them,
      appear in this order in the document's text; every character of the
      page is in the document (vertical punctuation forms as their
      horizontal counterparts) and no paragraph is a heading.
"""
import collections
import ctypes
import subprocess
import sys
import unicodedata
import zipfile
import xml.etree.ElementTree as ET

W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"


def paragraphs(docx):
    root = ET.fromstring(zipfile.ZipFile(docx).read("word/document.xml"))
    out = []
    for p in root.iter(W + "p"):
        style = p.find(W + "pPr/" + W + "pStyle")
        text = "".join(t.text or "" for t in p.iter(W + "t"))
        out.append((style.get(W + "val") if style is not None else "", text))
    return out


def right_to_left_words(text):
    words = unicodedata.normalize("NFKC", text).split()
    return ["".join(ch for ch in w if unicodedata.category(ch)[0] in "LMN")
            for w in words if any(0x0590 <= ord(ch) <= 0x08FF for ch in w)]


def check_rtl(docx, pdf):
    run = subprocess.run(["pdftotext", "-enc", "UTF-8", pdf, "-"], capture_output=True)
    if run.returncode != 0:
        return 3
    reference = right_to_left_words(run.stdout.decode("utf-8", "replace"))
    ours = right_to_left_words("\n".join(text for _, text in paragraphs(docx)))
    print("pdftotext: %s" % " ".join(reference))
    print("document:  %s" % " ".join(ours))
    return 0 if ours == reference and reference else 1


def horizontal(ch):
    if not 0xFE10 <= ord(ch) <= 0xFE48:
        return ch
    n = unicodedata.normalize("NFKC", ch)
    if len(n) == 1 and 0x21 <= ord(n) <= 0x7E:
        return chr(ord(n) + 0xFEE0)
    return n if len(n) == 1 else ch


class Rect(ctypes.Structure):
    _fields_ = [(n, ctypes.c_float) for n in ("left", "top", "right", "bottom")]


def page_characters(pdf, library):
    lib = ctypes.CDLL(library)
    for name in ("FPDF_LoadDocument", "FPDF_LoadPage", "FPDFText_LoadPage"):
        getattr(lib, name).restype = ctypes.c_void_p
    lib.FPDFText_GetFontSize.restype = ctypes.c_double
    lib.FPDF_InitLibrary()
    document = ctypes.c_void_p(lib.FPDF_LoadDocument(pdf.encode(), None))
    page = ctypes.c_void_p(lib.FPDF_LoadPage(document, 0))
    text = ctypes.c_void_p(lib.FPDFText_LoadPage(page))
    chars = []
    for i in range(lib.FPDFText_CountChars(text)):
        code = lib.FPDFText_GetUnicode(text, i)
        if code <= 32 or lib.FPDFText_IsGenerated(text, i) == 1:
            continue
        box = Rect()
        lib.FPDFText_GetLooseCharBox(text, i, ctypes.byref(box))
        chars.append((chr(code), box.left, box.top, lib.FPDFText_GetFontSize(text, i)))
    lib.FPDFText_ClosePage(text)
    lib.FPDF_ClosePage(page)
    lib.FPDF_CloseDocument(document)
    return chars


def check_columns(docx, pdf, library):
    chars = page_characters(pdf, library)
    if not chars:
        return 3
    largest = max(size for _, _, _, size in chars)
    columns = collections.defaultdict(list)
    for ch, left, top, size in chars:
        if size > 0.8 * largest:
            columns[round(left)].append((-top, ch))
    main = "".join(horizontal(ch) for x in sorted(columns, reverse=True)
                   for _, ch in sorted(columns[x]))
    found = paragraphs(docx)
    text = "".join(t for _, t in found)
    position = 0
    in_order = True
    for ch in main:
        position = text.find(ch, position)
        if position < 0:
            in_order = False
            break
        position += 1
    complete = collections.Counter(text) == collections.Counter(horizontal(c[0]) for c in chars)
    headings = sum(1 for style, _ in found if style.startswith("Heading"))
    print("%d columns, %d main characters in reading order: %s; all %d characters there: %s; "
          "%d paragraphs, %d headings" % (len(columns), len(main), in_order, len(chars), complete,
                                          len(found), headings))
    return 0 if in_order and complete and headings == 0 else 1


def main(argv):
    if len(argv) >= 4 and argv[1] == "rtl":
        return check_rtl(argv[2], argv[3])
    if len(argv) >= 5 and argv[1] == "columns":
        return check_columns(argv[2], argv[3], argv[4])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
