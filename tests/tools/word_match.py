#!/usr/bin/env python3
# SPDX-License-Identifier: BSD-3-Clause
"""Compares the words of a converted .docx (its body and footnotes) with the
words pdftotext finds in the PDF it came from. Both texts are NFKC-normalised and split at whitespace;
a token that ends in letter + "-" followed by one starting with a lower-case
letter counts as one hyphenated word, joined without the hyphen. Words are
then the runs of letters, marks and digits (punctuation and control
characters are no words, nor is a lone combining mark), every CJK
character a word of its own.
Prints one JSON object: recall (matched / pdftotext words), precision
(matched / document words), the counts and the most frequent differences.

With --code-page, the characters U+0080 to U+00FF of pdftotext's text are
read again as bytes of that code page (cp1251, say): for a PDF whose fonts
have no character map and write eight-bit text of another script, which
pdftotext gives as Latin-1 letters.

usage: word_match.py DOCX PDF [--password PW] [--code-page CP]
Exit status 3 when pdftotext cannot read the PDF.
"""
import collections
import json
import subprocess
import sys
import unicodedata
import zipfile
import xml.etree.ElementTree as ET

W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"


def paragraph_lines(root, numbers, counter=None):
    """Each paragraph's text, tabs as tabs. A note's reference shows the
    number Word gives it (or, with a mark of its own, nothing: the mark
    follows as text); `counter` numbers the references as they come and
    records them in `numbers`."""
    lines = []
    for p in root.iter(W + "p"):
        parts = []
        for el in p.iter():
            if el.tag == W + "t":
                parts.append(el.text or "")
            elif el.tag == W + "tab":
                parts.append("\t")
            elif el.tag == W + "footnoteReference" and el.get(W + "customMarkFollows") != "1":
                counter[0] += 1
                numbers[el.get(W + "id")] = str(counter[0])
                parts.append(numbers[el.get(W + "id")])
            elif el.tag == W + "footnoteRef":
                parts.append(numbers.get(p.get("note"), ""))
        lines.append("".join(parts))
    return lines


def docx_lines(path):
    """The text of the document part and of its footnotes."""
    z = zipfile.ZipFile(path)
    numbers = {}
    lines = paragraph_lines(ET.fromstring(z.read("word/document.xml")), numbers, [0])
    if "word/footnotes.xml" in z.namelist():
        for note in ET.fromstring(z.read("word/footnotes.xml")).iter(W + "footnote"):
            if note.get(W + "type", "normal") != "normal":
                continue
            for p in note.iter(W + "p"):
                p.set("note", note.get(W + "id"))
            lines.extend(paragraph_lines(note, numbers))
    return lines


def pdftotext_lines(path, password):
    cmd = ["pdftotext", "-enc", "UTF-8"]
    if password:
        cmd += ["-upw", password]
    cmd += [path, "-"]
    out = subprocess.run(cmd, capture_output=True, check=False)
    if out.returncode != 0:
        print("pdftotext failed: " + out.stderr.decode(errors="replace"), file=sys.stderr)
        sys.exit(3)
    return out.stdout.decode("utf-8", errors="replace").replace("\f", "\n").split("\n")


HYPHENS = "-\u2010"


def in_code_page(line, code_page):
    return "".join(bytes([ord(ch)]).decode(code_page, errors="replace")
                   if 0x80 <= ord(ch) <= 0xFF else ch for ch in line)


def is_cjk(ch):
    cp = ord(ch)
    return (0x3000 <= cp <= 0x30FF or 0x3400 <= cp <= 0x9FFF or 0xF900 <= cp <= 0xFAFF
            or 0xFF00 <= cp <= 0xFFEF or 0x20000 <= cp <= 0x2FA1F)


def is_word_char(ch):
    return unicodedata.category(ch)[0] in "LMN"


def split_word_chars(token):
    """Maximal runs of letters, marks and digits; every CJK character is a
    word of its own (CJK text has no spaces to split at)."""
    out = []
    current = []
    for ch in token:
        if is_cjk(ch) and is_word_char(ch):
            if current:
                out.append("".join(current))
                current = []
            out.append(ch)
        elif is_word_char(ch):
            current.append(ch)
        elif current:
            out.append("".join(current))
            current = []
    if current:
        out.append("".join(current))
    # A combining mark on its own (from a spacing accent that NFKC splits
    # into a space and the mark) is no word.
    return [w for w in out if any(unicodedata.category(ch)[0] in "LN" for ch in w)]


def words(lines):
    """Words of the lines. A token ending in letter + hyphen followed by a
    token starting with a lower-case letter is one hyphenated word; the rule is
    applied at every token boundary of both texts alike."""
    raw = []
    for line in lines:
        raw.extend(unicodedata.normalize("NFKC", line).split())
    joined = []
    for token in raw:
        if (joined and len(joined[-1]) >= 2 and joined[-1][-1] in HYPHENS
                and joined[-1][-2].isalpha() and token[0].islower()):
            joined[-1] = joined[-1][:-1] + token
        else:
            joined.append(token)
    result = []
    for token in joined:
        result.extend(split_word_chars(token))
    return result


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    password = argv[argv.index("--password") + 1] if "--password" in argv else ""
    ours = collections.Counter(words(docx_lines(argv[1])))
    reference = pdftotext_lines(argv[2], password)
    if "--code-page" in argv:
        code_page = argv[argv.index("--code-page") + 1]
        reference = [in_code_page(line, code_page) for line in reference]
    theirs = collections.Counter(words(reference))
    matched = sum((ours & theirs).values())
    n_ours = sum(ours.values())
    n_theirs = sum(theirs.values())
    result = {
        "reference_words": n_theirs,
        "document_words": n_ours,
        "matched": matched,
        "recall": matched / n_theirs if n_theirs else 1.0,
        "precision": matched / n_ours if n_ours else 1.0,
        "missing": (theirs - ours).most_common(15),
        "extra": (ours - theirs).most_common(15),
    }
    print(json.dumps(result, ensure_ascii=False))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
