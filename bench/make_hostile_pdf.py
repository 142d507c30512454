#!/usr/bin/env python3
# SPDX-License-Identifier: BSD-3-Clause
"""Writes a one-page PDF built to exhaust memory: a Flate-compressed content
stream of about MEGABYTES megabytes (before compression) that repeats one
tiny operation, so that a small file makes PDFium, and whatever keeps a
record per item of the page, hold millions of them.

    make_hostile_pdf.py OUTPUT.pdf [--kind text|paths|images] [--megabytes 50]

text:   one-letter text show operators, each its own character
paths:  two-point stroked paths, each its own path object
images: a 1x1 image drawn again and again, each its own image object
"""
import argparse
import zlib

from pdf_bytes import write_pdf

# One repetition of each kind; the letters and places vary a little so that
# nothing can be merged, and stay on the page.
PATTERNS = {
    "text": lambda k: "%d %d Td (%s) Tj\n" % (k % 7 - 3, (k // 7) % 5 - 2, chr(ord("a") + k % 26)),
    "paths": lambda k: "%d %d m %d %d l S\n" % (k % 500 + 50, k % 700 + 50, k % 500 + 51, k % 700 + 52),
    "images": lambda k: "q 1 0 0 1 %d %d cm /Im1 Do Q\n" % (k % 500 + 50, k % 700 + 50),
}


def content(kind, size):
    """The page's content stream, about `size` bytes."""
    parts = ["BT /F1 1 Tf 300 400 Td\n"] if kind == "text" else ["0.1 w\n"]
    total = len(parts[0])
    k = 0
    while total < size:
        op = PATTERNS[kind](k)
        parts.append(op)
        total += len(op)
        k += 1
    if kind == "text":
        parts.append("ET\n")
    return "".join(parts).encode("latin-1"), k


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("output")
    parser.add_argument("--kind", choices=sorted(PATTERNS), default="text")
    parser.add_argument("--megabytes", type=float, default=50)
    args = parser.parse_args()

    data, count = content(args.kind, int(args.megabytes * 1024 * 1024))
    packed = zlib.compress(data, 9)
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R >>"
        b" /XObject << /Im1 6 0 R >> >> /Contents 4 0 R >>",
        b"<< /Length %d /Filter /FlateDecode >>\nstream\n" % len(packed) + packed + b"\nendstream",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        b"<< /Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray"
        b" /BitsPerComponent 8 /Length 1 >>\nstream\n\x80\nendstream",
    ]
    size = write_pdf(args.output, objects)
    print("%s: %d %s operations, %d bytes of content, %d in the file" %
          (args.output, count, args.kind, len(data), size))


if __name__ == "__main__":
    main()
