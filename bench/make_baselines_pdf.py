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

from pdf_bytes import write_pdf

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
    write_pdf(args.output, objects)


if __name__ == "__main__":
    main()
