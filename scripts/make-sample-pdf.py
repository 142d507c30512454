#!/usr/bin/env python3
# SPDX-License-Identifier: BSD-3-Clause
"""Writes examples/sample.pdf, the small document the quick start converts:
two Letter pages with a title, headings, body text, lists, a picture, a
running header and page numbers. Standard library only; deterministic."""
import math
import sys
import textwrap
import zlib

from pdf_objects import PdfObjects

BODY = [
    "Leafpress turns PDF documents into editable Word documents without any office suite. "
    "It reads every page, rebuilds lines and paragraphs from the characters, keeps the fonts, "
    "sizes, weights and colours of the text, and writes a Word package of its own.",
    "Short lines set clearly larger than the body text become headings, so the navigation pane "
    "of the word processor shows the structure of the document. Running headers, footers and "
    "page numbers that repeat on every page are removed from the flowing text.",
]
LIST1 = ["Paragraphs keep their alignment, indents and spacing.",
         "Pictures become inline pictures: photographs as JPEG, diagrams as PNG.",
         "Pages without a text layer are inserted as one picture of the page."]
BODY2 = [
    "The converter is a single program that runs from the command line. It prints the page "
    "it is working on and a one-line summary at the end, and its exit code tells success, "
    "failure, wrong usage or a missing password apart.",
    "A desktop program shares the same conversion core: drop files or whole folders on it, "
    "choose where the Word files go, and watch the progress of the batch.",
]
LIST2 = ["1. Open a terminal in the repository.", "2. Run ./run.sh examples/sample.pdf.",
         "3. Open examples/sample.docx in a word processor."]


def esc(s):
    return s.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)")


def text(x, y, font, size, s, rgb=None):
    if rgb:  # the colour is graphics state: keep it to this one piece of text
        return "q %.3f %.3f %.3f rg BT /%s %g Tf %g %g Td (%s) Tj ET Q\n" % (
            rgb + (font, size, x, y, esc(s)))
    return "BT /%s %g Tf %g %g Td (%s) Tj ET\n" % (font, size, x, y, esc(s))


def paragraph(lines, x, y, leading=14, font="F3", size=11, width=104):
    out = ""
    for para in lines:
        for line in textwrap.wrap(para, width):
            out += text(x, y, font, size, line)
            y -= leading
        y -= 8
    return out, y


def page_frame(number):
    return (text(72, 750, "F1", 9, "Leafpress sample document", (0.4, 0.4, 0.4)) +
            text(296, 40, "F1", 9, "Page %d" % number))


def page1():
    c = page_frame(1)
    c += text(157.5, 700, "F2", 22, "Leafpress sample document", (0.1, 0.2, 0.45))
    c += text(72, 660, "F2", 15, "What it does")
    body, y = paragraph(BODY, 72, 636)
    c += body
    for item in LIST1:
        c += text(72, y, "F3", 11, "\x95 " + item)
        y -= 16
    # The picture: 240 x 160 points, centred, with a caption below.
    c += "q 240 0 0 160 186 %g cm /Im1 Do Q\n" % (y - 170)
    c += text(230, y - 186, "F4", 10, "Figure 1: a generated colour field")
    return c


def page2():
    c = page_frame(2)
    c += text(72, 700, "F2", 15, "How to use it")
    body, y = paragraph(BODY2, 72, 676)
    c += body
    for item in LIST2:
        c += text(72, y, "F3", 11, item)
        y -= 16
    c += text(72, y - 10, "F2", 11, "Note: ")
    c += text(106, y - 10, "F3", 11, "the output goes next to the PDF unless you name it.")
    return c


def image():
    w, h = 240, 160
    rows = bytearray()
    for yy in range(h):
        for xx in range(w):
            r = int(127 + 127 * math.sin(xx / 17.0) * math.cos(yy / 23.0))
            g = int(127 + 127 * math.sin((xx + yy) / 29.0))
            b = int(127 + 127 * math.cos(math.hypot(xx - 120, yy - 80) / 11.0))
            rows += bytes((r, g, b))
    return w, h, zlib.compress(bytes(rows), 9)


def main(path):
    pdf = PdfObjects()
    fonts = ["Helvetica", "Helvetica-Bold", "Times-Roman", "Times-Italic"]
    font_refs = " ".join("/F%d %d 0 R" % (i + 1, pdf.add(
        b"<< /Type /Font /Subtype /Type1 /BaseFont /%s /Encoding /WinAnsiEncoding >>" % f.encode()))
        for i, f in enumerate(fonts))
    w, h, data = image()
    im = pdf.add_stream(data, b"/Type /XObject /Subtype /Image /Width %d /Height %d "
                              b"/ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode " % (w, h))
    pages_ref = pdf.add(b"")  # the page tree, filled below
    kids = []
    for content in (page1(), page2()):
        cref = pdf.add_stream(content.encode("latin-1"))
        kids.append(pdf.add(("<< /Type /Page /Parent %d 0 R /MediaBox [0 0 612 792] /Resources << "
                             "/Font << %s >> /XObject << /Im1 %d 0 R >> >> /Contents %d 0 R >>"
                             % (pages_ref, font_refs, im, cref)).encode()))
    pdf.set(pages_ref, ("<< /Type /Pages /Kids [%s] /Count %d >>" % (
        " ".join("%d 0 R" % k for k in kids), len(kids))).encode())
    catalog = pdf.add(("<< /Type /Catalog /Pages %d 0 R >>" % pages_ref).encode())
    info = pdf.add(b"<< /Title (Leafpress sample document) /Producer (make-sample-pdf.py) >>")
    with open(path, "wb") as f:
        f.write(pdf.serialize(catalog, info))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "examples/sample.pdf")
