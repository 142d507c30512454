#!/usr/bin/env python3
# SPDX-License-Identifier: BSD-3-Clause
"""Checks that a PDF (a converted table rendered back by LibreOffice) shows
the given cell texts in the same rows and columns:
    rendered_table.py FILE.pdf "a,b,c;d,e,f"
Rows are separated by ";", cells by ","; every cell is one word. Each row's
words must stand on one line, rows from the top down, and each column's
words left of the next column's in every row, the columns' extents
overlapping from row to row. Prints what is wrong and exits 1."""
import subprocess
import sys
import xml.etree.ElementTree as ET


def words(pdf):
    html = subprocess.run(["pdftotext", "-bbox", pdf, "-"], capture_output=True, check=True).stdout
    root = ET.fromstring(html)
    found = {}
    for node in root.iter():
        if node.tag.endswith("word") and node.text:
            box = tuple(float(node.get(k)) for k in ("xMin", "yMin", "xMax", "yMax"))
            found.setdefault(node.text.strip(), box)
    return found


def main(pdf, cells):
    grid = [row.split(",") for row in cells.split(";")]
    found = words(pdf)
    problems = []
    for row in grid:
        for word in row:
            if word not in found:
                problems.append(f"missing {word}")
    if problems:
        print("; ".join(problems))
        return 1
    for r, row in enumerate(grid):
        ys = [(found[w][1] + found[w][3]) / 2 for w in row]
        if max(ys) - min(ys) > 3:
            problems.append(f"row {r} not on one line: {row}")
        xs = [found[w][0] for w in row]
        if xs != sorted(xs):
            problems.append(f"row {r} out of column order: {row}")
        if r > 0:
            above = max((found[w][1] + found[w][3]) / 2 for w in grid[r - 1])
            if min(ys) <= above:
                problems.append(f"row {r} not below row {r - 1}")
    for c in range(len(grid[0])):
        boxes = [found[row[c]] for row in grid if c < len(row)]
        left = max(b[0] for b in boxes)
        right = min(b[2] for b in boxes)
        if left > right + 30:
            problems.append(f"column {c} does not line up")
    if problems:
        print("; ".join(problems))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
