#!/usr/bin/env python3
# SPDX-License-Identifier: BSD-3-Clause
"""Writes a text-heavy PDF of any page count for the benchmarks: a running
header and page number, numbered headings, body paragraphs in Times with
bold and italic words, and code blocks in Courier, about 2,800 characters a
page like a typical manual. The text is pseudo-random but fixed by the seed,
so every run of the benchmark reads the same file.

    make_text_pdf.py PAGES OUTPUT.pdf [--seed N]
"""
import argparse
import random
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts"))
from pdf_objects import PdfObjects  # noqa: E402

WORDS = (
    "the of and to in is that for it as with was on be by this are or from at which an "
    "but not have has can all were more one their when will there would what about if "
    "into other its only also after first new some could these two may then do any like "
    "function value matrix vector element index array string number result option file "
    "system output input command argument variable parameter default error warning type "
    "structure field object method class package library module interface document page "
    "section example figure table chapter appendix reference manual version release "
    "compute evaluate return define declare assign expression operator integer complex "
    "logical character scalar dimension column row range interval sequence integral "
    "derivative polynomial equation solution algorithm convergence tolerance iteration"
).split()

CODE = [
    "function y = smooth (x, n)",
    "  y = filter (ones (n, 1) / n, 1, x);",
    "endfunction",
    "for i = 1:numel (list)",
    "  printf (\"%d: %s\\n\", i, list{i});",
    "endfor",
    "A = rand (4); [q, r] = qr (A);",
    "assert (norm (q * r - A) < 1e-12)",
]


def escape(text):
    return text.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)")


def body_line(rng, width_chars):
    """One body line as a list of (font, text) pieces, about width_chars long."""
    pieces = []
    length = 0
    current = []
    while length < width_chars:
        word = rng.choice(WORDS)
        roll = rng.random()
        if roll < 0.03 or roll > 0.97:
            if current:
                pieces.append(("/F1", " ".join(current) + " "))
                current = []
            pieces.append(("/F2" if roll < 0.03 else "/F3", word + " "))
        else:
            current.append(word)
        length += len(word) + 1
    if current:
        pieces.append(("/F1", " ".join(current)))
    return pieces


def page_content(rng, number, heading_counter):
    ops = []
    # Running header and page number.
    ops.append("BT /F5 9 Tf 72 752 Td (Benchmark Manual: Reference Guide) Tj ET")
    ops.append("BT /F5 9 Tf 300 40 Td (%d) Tj ET" % number)
    y = 716.0
    line_in_paragraph = 0
    paragraph_length = rng.randint(4, 9)
    while y > 80:
        roll = rng.random()
        if line_in_paragraph == 0 and roll < 0.06:
            heading_counter[0] += 1
            title = " ".join(rng.choice(WORDS) for _ in range(rng.randint(2, 5))).title()
            y -= 8
            ops.append("BT /F4 14 Tf 72 %.2f Td (%d %s) Tj ET" % (y, heading_counter[0], escape(title)))
            y -= 24
            continue
        if line_in_paragraph == 0 and roll < 0.12:
            for code in rng.sample(CODE, rng.randint(2, 4)):
                ops.append("BT /F6 9 Tf 90 %.2f Td (%s) Tj ET" % (y, escape(code)))
                y -= 11
            y -= 6
            continue
        x = 90 if line_in_paragraph == 0 else 72
        pieces = body_line(rng, 76 if line_in_paragraph == 0 else 80)
        line_in_paragraph += 1
        if line_in_paragraph >= paragraph_length:
            pieces = pieces[: max(1, len(pieces) // 2)]
            line_in_paragraph = 0
            paragraph_length = rng.randint(4, 9)
        shows = " ".join("%s 10.5 Tf (%s) Tj" % (font, escape(text)) for font, text in pieces)
        ops.append("BT %d %.2f Td %s ET" % (x, y, shows))
        y -= 13 if line_in_paragraph else 19
    return "\n".join(ops).encode("latin-1")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("pages", type=int)
    parser.add_argument("output")
    parser.add_argument("--seed", type=int, default=2024)
    args = parser.parse_args()
    rng = random.Random(args.seed)

    pdf = PdfObjects()
    fonts = ["Times-Roman", "Times-Bold", "Times-Italic", "Helvetica-Bold", "Helvetica", "Courier"]
    font_dict = "/Font <<" + "".join(
        " /F%d %d 0 R" % (i + 1, pdf.add(b"<< /Type /Font /Subtype /Type1 /BaseFont /%s /Encoding /WinAnsiEncoding >>" % name.encode()))
        for i, name in enumerate(fonts)) + " >>"
    pages_obj = pdf.add(b"")
    kids = []
    heading_counter = [0]
    for number in range(1, args.pages + 1):
        content = pdf.add_stream(page_content(rng, number, heading_counter))
        kids.append(pdf.add(("<< /Type /Page /Parent %d 0 R /MediaBox [0 0 612 792] /Resources << %s >> /Contents %d 0 R >>"
                             % (pages_obj, font_dict, content)).encode()))
    pdf.set(pages_obj, ("<< /Type /Pages /Kids [%s] /Count %d >>"
                        % (" ".join("%d 0 R" % k for k in kids), len(kids))).encode())
    catalog = pdf.add(("<< /Type /Catalog /Pages %d 0 R >>" % pages_obj).encode())
    info = pdf.add(b"<< /Title (Benchmark Manual) /Producer (Leafpress bench) >>")
    with open(args.output, "wb") as f:
        f.write(pdf.serialize(catalog, info))

if __name__ == "__main__":
    main()
