#!/usr/bin/env python3
# SPDX-License-Identifier: BSD-3-Clause
"""Writes a scan-like PDF for the picture benchmark: every page is one JPEG
image of a printed text page (paper grain, ragged lines of dark "words"),
drawn over the whole US Letter page, with no text layer. The JPEG data come
from TurboJPEG through ctypes, so nothing beyond the build's own packages is
needed.

usage: images_make_scan_pdf.py OUTPUT.pdf [--pages N] [--dpi D] [--gray]
"""
import argparse
import ctypes
import ctypes.util
import random
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts"))
from pdf_objects import PdfObjects  # noqa: E402

PAGE_W, PAGE_H = 612, 792  # points


def load_turbojpeg():
    name = ctypes.util.find_library("turbojpeg") or "libturbojpeg.so.0"
    tj = ctypes.CDLL(name)
    tj.tjInitCompress.restype = ctypes.c_void_p
    tj.tjCompress2.argtypes = [
        ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_int,
        ctypes.POINTER(ctypes.c_void_p), ctypes.POINTER(ctypes.c_ulong), ctypes.c_int,
        ctypes.c_int, ctypes.c_int]
    tj.tjFree.argtypes = [ctypes.c_void_p]
    tj.tjDestroy.argtypes = [ctypes.c_void_p]
    return tj


TJPF_RGB, TJPF_GRAY = 0, 6
TJSAMP_420, TJSAMP_GRAY = 2, 3


def jpeg(tj, pixels, width, height, channels, quality=75):
    handle = tj.tjInitCompress()
    buf = ctypes.c_void_p()
    size = ctypes.c_ulong()
    fmt, samp = (TJPF_GRAY, TJSAMP_GRAY) if channels == 1 else (TJPF_RGB, TJSAMP_420)
    if tj.tjCompress2(handle, pixels, width, 0, height, fmt, ctypes.byref(buf), ctypes.byref(size),
                      samp, quality, 0) != 0:
        raise RuntimeError("TurboJPEG could not compress the page")
    data = ctypes.string_at(buf, size.value)
    tj.tjFree(buf)
    tj.tjDestroy(handle)
    return data


def texture_rows(rng, width, channels, base, spread, count):
    """`count` rows of one colour with random grain, as bytes."""
    rows = []
    for _ in range(count):
        row = bytearray(width * channels)
        for i in range(len(row)):
            row[i] = max(0, min(255, base[i % channels] + rng.randint(-spread, spread)))
        rows.append(bytes(row))
    return rows


def page_pixels(rng, width, height, channels, paper, ink):
    """One page: margins of paper, lines of words made of ink strokes."""
    bpp = channels
    dpi = width / (PAGE_W / 72)
    margin = int(dpi)  # one inch
    line_pitch = int(dpi * 14 / 72)
    x_height = int(dpi * 7 / 72)
    rows = []
    y = 0
    top = margin + rng.randint(0, line_pitch)
    while y < height:
        in_text = top <= y < height - margin and (y - top) % line_pitch < x_height
        if not in_text:
            rows.append(rng.choice(paper))
            y += 1
            continue
        # A text line: choose word spans once, then draw x_height rows of it.
        spans = []
        x = margin + rng.randint(0, int(dpi / 4))
        right = width - margin - rng.randint(0, int(dpi))
        while x < right:
            w = rng.randint(int(dpi / 6), int(dpi * 0.9))
            spans.append((x, min(right, x + w)))
            x += w + int(dpi / 12)
        for r in range(x_height):
            if y >= height:
                break
            paper_row = rng.choice(paper)
            ink_row = ink[(r + y) % len(ink)]
            parts = []
            at = 0
            for a, b in spans:
                parts.append(paper_row[at * bpp:a * bpp])
                parts.append(ink_row[a * bpp:b * bpp])
                at = b
            parts.append(paper_row[at * bpp:])
            rows.append(b"".join(parts))
            y += 1
    return b"".join(rows[:height])


def ink_texture(rng, width, channels, count):
    """Rows of glyph-like strokes: dark stems on paper with varied spacing."""
    rows = []
    for _ in range(count):
        row = bytearray(width * channels)
        x = 0
        while x < width:
            stem = rng.randint(2, 6)
            gap = rng.randint(2, 9)
            for i in range(x, min(width, x + stem)):
                for c in range(channels):
                    row[i * channels + c] = max(0, min(255, 35 + 8 * c + rng.randint(-20, 20)))
            for i in range(x + stem, min(width, x + stem + gap)):
                for c in range(channels):
                    row[i * channels + c] = max(0, min(255, 236 - 6 * c + rng.randint(-10, 10)))
            x += stem + gap
        rows.append(bytes(row))
    return rows


def write_pdf(path, images, width, height, channels):
    pdf = PdfObjects()
    pages_obj = pdf.add(None)
    kids = []
    for data in images:
        colour = "/DeviceGray" if channels == 1 else "/DeviceRGB"
        image = pdf.add_stream(data, b"/Type /XObject /Subtype /Image /Width %d /Height %d /ColorSpace %s "
                                     b"/BitsPerComponent 8 /Filter /DCTDecode " % (width, height, colour.encode()))
        stream = pdf.add_stream(b"q %d 0 0 %d 0 0 cm /Scan Do Q" % (PAGE_W, PAGE_H))
        kids.append(pdf.add(b"<< /Type /Page /Parent %d 0 R /MediaBox [0 0 %d %d] "
                            b"/Resources << /XObject << /Scan %d 0 R >> >> /Contents %d 0 R >>"
                            % (pages_obj, PAGE_W, PAGE_H, image, stream)))
    pdf.set(pages_obj, (b"<< /Type /Pages /Kids [" + b" ".join(b"%d 0 R" % k for k in kids) +
                        b"] /Count %d >>" % len(kids)))
    catalog = pdf.add(b"<< /Type /Catalog /Pages %d 0 R >>" % pages_obj)
    with open(path, "wb") as f:
        f.write(pdf.serialize(catalog))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("output")
    parser.add_argument("--pages", type=int, default=24)
    parser.add_argument("--dpi", type=int, default=300, help="resolution of the scans")
    parser.add_argument("--gray", action="store_true", help="greyscale instead of colour scans")
    args = parser.parse_args()

    rng = random.Random(2024)
    channels = 1 if args.gray else 3
    width = PAGE_W * args.dpi // 72
    height = PAGE_H * args.dpi // 72
    paper = texture_rows(rng, width, channels, (244, 239, 226), 6, 24)
    ink = ink_texture(rng, width, channels, 12)
    tj = load_turbojpeg()
    images = [jpeg(tj, page_pixels(rng, width, height, channels, paper, ink), width, height, channels)
              for _ in range(args.pages)]
    write_pdf(args.output, images, width, height, channels)


if __name__ == "__main__":
    main()
