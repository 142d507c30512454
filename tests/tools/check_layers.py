#!/usr/bin/env python3
# SPDX-License-Identifier: BSD-3-Clause
"""Checks that the includes of the core and the programs follow the one-way
flow of the folders:

    core/base <- core/model <- core/pdf, core/layout, core/image, core/docx
              <- core/ocr <- core/pipeline <- cli <- gui

The desktop program (gui) converts each file in a worker process that
speaks the command line's worker protocol, so it uses cli's worker
machinery; cli never uses gui.

core/ocr reads scanned pages' pixels: it uses only core/base and core/model,
and the OCR engine's headers stay inside it, as PDFium's stay in core/pdf.

The words for the core's error and warning codes (messages) use only
core/base and core/model, and only cli and gui use them: the core itself
speaks in codes.

Inside core/layout the same holds for its folders, in this order (each may
use those before it, never one after it):

    scripts <- text <- document <- figures <- paragraphs <- tables <- body
            <- structure

and every file of core/layout lies in one of them. A file may include
headers of its own folder and of the folders its folder may use. PDFium
stays inside core/pdf: no other folder names a PDFium type or function, or
includes a core/pdf header that brings in PDFium's declarations. Tests,
benchmarks and fuzz targets may use everything.

    check_layers.py SOURCE_ROOT     check the tree, list every violation
    check_layers.py --self-test     show that a violating tree is caught
"""
import os
import re
import sys
import tempfile

# The folders of core/layout, each using only those before it.
LAYOUT_ORDER = ("scripts", "text", "document", "figures", "paragraphs", "tables", "body",
                "structure")
LAYOUT = tuple("core/layout/" + name for name in LAYOUT_ORDER)

MAY_USE = {
    "core/base": {"core/base"},
    "core/model": {"core/base", "core/model"},
    "core/pdf": {"core/base", "core/model", "core/pdf"},
    "core/image": {"core/base", "core/model", "core/image"},
    "core/docx": {"core/base", "core/model", "core/docx"},
    "core/ocr": {"core/base", "core/model", "core/ocr"},
    "core/pipeline": {"core/base", "core/model", "core/pdf", *LAYOUT, "core/image",
                      "core/ocr", "core/docx", "core/pipeline"},
    "messages": {"core/base", "core/model", "messages"},
    "cli": {"core/base", "core/model", "core/pipeline", "messages", "cli"},
    "gui": {"core/base", "core/model", "core/pipeline", "messages", "cli", "gui"},
    "library": {"core/base", "core/model", "core/pipeline", "messages", "library"},
}
for position, folder in enumerate(LAYOUT):
    MAY_USE[folder] = {"core/base", "core/model", *LAYOUT[:position + 1]}
# Files directly in core/layout belong to none of its folders: reported.
MAY_USE["core/layout"] = set()
PROJECT_FOLDERS = ("core/", "messages/", "library/", "cli/", "gui/", "tests/", "bench/", "fuzz/")
PDFIUM_API = "core/pdf/pdfium_api.h"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
PDFIUM_NAME = re.compile(r"\bFPDF\w*")
# The OCR engine's headers, included only inside core/ocr.
OCR_ENGINE_INCLUDE = re.compile(r'^\s*#\s*include\s+[<"](tesseract|leptonica)/', re.M)


def folder_of(path):
    for folder in sorted(MAY_USE, key=len, reverse=True):
        if path.startswith(folder + "/"):
            return folder
    return None


def sources(root):
    # Folders inside another of MAY_USE are walked with it.
    tops = [f for f in MAY_USE if not any(f.startswith(g + "/") for g in MAY_USE)]
    for folder in tops:
        base = os.path.join(root, folder)
        for directory, _, names in os.walk(base):
            for name in sorted(names):
                if name.endswith((".h", ".cpp")):
                    full = os.path.join(directory, name)
                    yield os.path.relpath(full, root).replace(os.sep, "/")


def includes(root, path):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        return [i for i in INCLUDE.findall(f.read()) if i.startswith(PROJECT_FOLDERS)]


def brings_pdfium(root, header, seen):
    """Whether a header includes PDFium's declarations, directly or not."""
    if header == PDFIUM_API:
        return True
    if header in seen or not os.path.exists(os.path.join(root, header)):
        return False
    seen.add(header)
    return any(brings_pdfium(root, h, seen) for h in includes(root, header))


def check(root):
    problems = []
    for path in sources(root):
        folder = folder_of(path)
        if folder == "core/layout":
            problems.append(f"{path}: lies in none of the folders of core/layout "
                            f"({', '.join(LAYOUT_ORDER)})")
            continue
        allowed = MAY_USE[folder]
        for header in includes(root, path):
            used = folder_of(header)
            if used is None or used not in allowed:
                problems.append(f"{path}: includes {header}, but {folder} may not use "
                                f"{used or os.path.dirname(header)}")
            elif folder != "core/pdf" and used == "core/pdf" and brings_pdfium(root, header, set()):
                problems.append(f"{path}: includes {header}, which brings PDFium's declarations "
                                "out of core/pdf")
        if folder != "core/pdf":
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                text = f.read()
            name = PDFIUM_NAME.search(text)
            if name:
                problems.append(f"{path}: names {name.group(0)}, which belongs to core/pdf")
            if folder != "core/ocr" and OCR_ENGINE_INCLUDE.search(text):
                problems.append(f"{path}: includes the OCR engine's headers, which stay in "
                                "core/ocr")
    return problems


def self_test():
    cases = {
        "core/layout/text/a.cpp": ('#include "core/docx/b.h"\n', "may not use core/docx"),
        "core/layout/scripts/j.cpp": ('#include "core/layout/text/h.h"\n',
                                      "may not use core/layout/text"),
        "core/layout/k.cpp": ("", "lies in none of the folders"),
        "core/pipeline/c.cpp": ('#include "core/pdf/d.h"\n', "brings PDFium"),
        "gui/e.cpp": ('#include "core/pdf/f.h"\n', "may not use core/pdf"),
        "cli/g.cpp": ("FPDF_DOCUMENT document;\n", "names FPDF_DOCUMENT"),
        "core/pipeline/m.cpp": ('#include "messages/n.h"\n', "may not use messages"),
        "core/ocr/p.cpp": ('#include "core/pdf/f.h"\n', "may not use core/pdf"),
        "core/pipeline/q.cpp": ("#include <tesseract/baseapi.h>\n", "OCR engine's headers"),
    }
    extra = {
        "core/docx/b.h": "",
        "core/pdf/d.h": '#include "core/pdf/pdfium_api.h"\n',
        "core/pdf/f.h": "",
        "core/pdf/pdfium_api.h": "",
        "core/pipeline/ok.cpp": '#include "core/layout/text/h.h"\n#include "core/pdf/f.h"\n',
        "core/ocr/r.cpp": "#include <tesseract/baseapi.h>\n#include \"core/model/i.h\"\n",
        "core/layout/text/h.h": '#include "core/model/i.h"\n#include "core/layout/scripts/l.h"\n',
        "core/layout/scripts/l.h": "",
        "core/model/i.h": "",
        "messages/n.h": '#include "core/model/i.h"\n',
        "cli/o.cpp": '#include "messages/n.h"\n',
    }
    with tempfile.TemporaryDirectory() as root:
        for path, text in list(extra.items()) + [(p, t) for p, (t, _) in cases.items()]:
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text)
        problems = check(root)
    failed = False
    for path, (_, expected) in cases.items():
        if not any(p.startswith(path) and expected in p for p in problems):
            print(f"self-test: {path} was not reported ({expected})")
            failed = True
    if len(problems) != len(cases):
        print("self-test: unexpected reports:\n  " + "\n  ".join(problems))
        failed = True
    return 1 if failed else 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    problems = check(sys.argv[1])
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
