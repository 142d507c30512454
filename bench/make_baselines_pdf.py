#!/usr/bin/env python3
# SPDX-License-Identifier: BSD-3-Clause
"""Writes a one-page PDF whose characters each sit on a baseline of their
own: COUNT Courier letters at 10 points in 90 columns 6.3 points apart and
rows 3.6 points apart (more than the 0.35 sizes within which a fragment
joins a line), every column shifted up by a thousandth of a point, and drawn
in an order that jumps 101 rows from one letter to the next, so that every
letter starts a raw line and none fits into another. Without an index of
baselines, placing the fragments of such a page costs the square of its
characters.

    make_baselines_pdf.py OUTPUT.pdf [--count N]
"""
import argparse

ROWS = 223


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("output")
    parser.add_argument("--count", type=int, default=20000)
    args = parser.parse_args()

    ops = ["BT /F1 10 Tf"]
    for k in range(args.count):
        column, row = k // ROWS, (k * 101) % ROWS
        x = 20 + 6.3 * column
        y = 10 + 3.6 * row + 0.001 * column
        ops.append("1 0 0 1 %.3f %.3f Tm (%s) Tj" % (x, y, chr(ord("A") + k % 26)))
    ops.append("ET")
    data = "\n".join(ops).encode("latin-1")
    height = 10 + 3.6 * ROWS + 20

    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 %.1f] /Resources << /Font << /F1 5 0 R >> >> /Contents 4 0 R >>" % height,
        b"<< /Length %d >>\nstream\n" % len(data) + data + b"\nendstream",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>",
    ]
    out = bytearray(b"%PDF-1.7\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for i, body in enumerate(objects):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % (i + 1) + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    with open(args.output, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()
