#!/usr/bin/env python3
# SPDX-License-Identifier: BSD-3-Clause
# Counts the Word tables and pictures of every corpus document, converted
# with the default options and with --no-tables, to see what table detection
# turns into tables and whether it takes pictures away (a grid of mostly
# empty cells or curves should stay a figure).
#
#   bench/table_counts.py [--leafconv build/cli/leafconv] [--corpus ../shared/corpus]
import argparse
import os
import subprocess
import sys
import tempfile
import zipfile


def counts(docx):
    with zipfile.ZipFile(docx) as z:
        xml = z.read("word/document.xml").decode("utf-8")
    return xml.count("<w:tbl>"), xml.count("<w:drawing>")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--leafconv", default=os.path.join(here, "..", "build", "cli", "leafconv"))
    parser.add_argument("--corpus", default=os.path.join(here, "..", "..", "shared", "corpus"))
    parser.add_argument("--timeout", type=int, default=600)
    args = parser.parse_args()
    print(f"{'document':52} {'tables':>6} {'pics':>5} {'pics without':>12}")
    with tempfile.TemporaryDirectory() as out:
        for name in sorted(os.listdir(args.corpus)):
            if not name.endswith(".pdf"):
                continue
            pdf = os.path.join(args.corpus, name)
            row = []
            for mode, extra in (("default", []), ("plain", ["--no-tables"])):
                docx = os.path.join(out, f"{mode}.docx")
                done = subprocess.run([args.leafconv, pdf, docx, *extra], capture_output=True,
                                      timeout=args.timeout, env={**os.environ, "LEAFCONV_PASSWORD": ""})
                if done.returncode != 0:
                    row = None
                    break
                row.append(counts(docx))
            if row is None:
                print(f"{name[:-4]:52} {'(not converted)':>25}")
                continue
            (tables, pictures), (_, plainPictures) = row
            print(f"{name[:-4]:52} {tables:6} {pictures:5} {plainPictures:12}")
            sys.stdout.flush()


if __name__ == "__main__":
    main()
