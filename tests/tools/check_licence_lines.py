#!/usr/bin/env python3
# SPDX-License-Identifier: BSD-3-Clause
"""Checks that every source file names the project's licence in its first
comment: a line "SPDX-License-Identifier: BSD-3-Clause" among its first
lines (after a shebang where there is one).

    check_licence_lines.py SOURCE_ROOT          list every file without it
    check_licence_lines.py --add SOURCE_ROOT    add the line where it is missing
"""
import os
import sys

LICENCE = "SPDX-License-Identifier: BSD-3-Clause"
# The line must stand in the file's opening comment: within its first lines.
FIRST_LINES = 3
SKIPPED_FOLDERS = {".git", ".deps", "node_modules", "licenses", "golden", "translations"}


def comment_mark(name):
    """The line-comment mark of a source file; None for other files."""
    if name.endswith((".cpp", ".h", ".cc", ".c", ".hpp")):
        return "//"
    if name.endswith((".py", ".sh", ".cmake")) or name in ("CMakeLists.txt", "run"):
        return "#"
    return None


def source_files(root):
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(d for d in subfolders
                               if d not in SKIPPED_FOLDERS and not d.startswith("build"))
        for name in sorted(files):
            mark = comment_mark(name)
            if name == "run" and os.path.basename(folder) != ".ci":
                mark = None
            if mark is not None:
                yield os.path.join(folder, name), mark


def has_licence(text):
    return any(LICENCE in line for line in text.splitlines()[:FIRST_LINES])


def add_licence(text, mark):
    lines = text.splitlines(keepends=True)
    at = 1 if lines and lines[0].startswith("#!") else 0
    lines.insert(at, f"{mark} {LICENCE}\n")
    return "".join(lines)


def main(argv):
    add = len(argv) == 3 and argv[1] == "--add"
    if len(argv) != 2 and not add:
        print(__doc__, file=sys.stderr)
        return 2
    root = argv[-1]
    missing = []
    for path, mark in source_files(root):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        if has_licence(text):
            continue
        if add:
            with open(path, "w", encoding="utf-8") as f:
                f.write(add_licence(text, mark))
        else:
            missing.append(os.path.relpath(path, root))
    for path in missing:
        print(f"{path}: no '{LICENCE}' line in its first comment")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
