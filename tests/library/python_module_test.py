#!/usr/bin/env python3
# SPDX-License-Identifier: BSD-3-Clause
"""The Python module: converting files and bytes, keyword options from the
option table, passwords, errors with the command line's words, and
cancelling from the progress callback. Documents are read back with zipfile
and ElementTree.

    python_module_test.py SOURCE_DIR   (the module on PYTHONPATH)"""
import io
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
import zipfile

import leafpress

sys.path.insert(0, os.path.join(sys.argv.pop(1), "scripts"))
from pdf_objects import PdfObjects  # noqa: E402

WORD = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"


def text_pdf(pages):
    """A PDF whose pages each show one line of Helvetica."""
    objects = PdfObjects()
    font = objects.add(b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>")
    tree = objects.add(b"")
    kids = []
    for line in pages:
        content = objects.add_stream(b"BT /F1 12 Tf 72 700 Td (%s) Tj ET" % line.encode("latin-1"))
        kids.append(objects.add(b"<< /Type /Page /Parent %d 0 R /MediaBox [0 0 612 792] "
                                b"/Resources << /Font << /F1 %d 0 R >> >> /Contents %d 0 R >>"
                                % (tree, font, content)))
    objects.set(tree, b"<< /Type /Pages /Count %d /Kids [%s] >>"
                % (len(kids), b" ".join(b"%d 0 R" % kid for kid in kids)))
    return objects.serialize(objects.add(b"<< /Type /Catalog /Pages %d 0 R >>" % tree))


def document_text(package):
    """The text of word/document.xml of a package (bytes or a path)."""
    source = io.BytesIO(package) if isinstance(package, bytes) else package
    with zipfile.ZipFile(source) as archive:
        root = ElementTree.fromstring(archive.read("word/document.xml"))
    return " ".join(node.text or "" for node in root.iter(WORD + "t"))


class ConvertTest(unittest.TestCase):
    def setUp(self):
        self.folder = pathlib.Path(tempfile.mkdtemp(prefix="leafpress-python-"))
        self.addCleanup(shutil.rmtree, self.folder)
        self.pdf = self.folder / "in.pdf"
        self.pdf.write_bytes(text_pdf(["Hello from page one", "And page two"]))
        self.out = self.folder / "out.docx"

    def test_converts_paths_and_bytes(self):
        seen = []
        result = leafpress.convert(str(self.pdf), self.out, tables=True,
                                   progress=lambda done, count: seen.append((done, count)))
        self.assertEqual((result.pages, result.warnings, result.data), (2, [], None))
        self.assertEqual(seen, [(1, 2), (2, 2)])
        self.assertIn("Hello from page one", document_text(str(self.out)))
        self.assertFalse(os.path.exists(str(self.out) + ".partial"))

        # A file name that is not UTF-8 still names its file, as str or bytes.
        odd = os.fsencode(self.folder) + b"/caf\xe9.pdf"
        shutil.copy(self.pdf, odd)
        self.assertEqual(leafpress.convert(os.fsdecode(odd), odd[:-4] + b".docx").pages, 2)
        self.assertTrue(os.path.exists(odd[:-4] + b".docx"))

        in_memory = leafpress.convert(self.pdf.read_bytes())
        self.assertEqual(in_memory.pages, 2)
        self.assertEqual(document_text(in_memory.data), document_text(str(self.out)))

    def test_options_are_the_command_lines(self):
        options = leafpress.options()
        names = [name for name, _, _ in options]
        for expected in ("images", "tables", "structure", "compress", "dpi", "ocr_lang", "clobber"):
            self.assertIn(expected, names)
        doc = leafpress.convert.__doc__
        for name, default, help_text in options:
            self.assertIn("%s=%r" % (name, default), doc)
            self.assertIn(help_text, doc)
        self.assertIn("images=True\n      False: skip embedded images", doc)
        for argument in ("source", "target", "password", "progress"):
            self.assertIn(argument, doc)
        # Every default given back explicitly converts as well.
        leafpress.convert(self.pdf, self.out, **{name: default for name, default, _ in options})

    def test_bad_arguments(self):
        cases = [
            ({"no_such_option": True}, TypeError),
            ({"tables": 1}, TypeError),
            ({"dpi": "150"}, TypeError),
            ({"dpi": 10_000}, ValueError),
            ({"dpi": 1 << 40}, ValueError),
            ({"ocr_lang": "../etc"}, ValueError),
            ({"password": 5}, TypeError),
            ({"progress": 5}, TypeError),
        ]
        for arguments, error in cases:
            with self.subTest(arguments=arguments), self.assertRaises(error):
                leafpress.convert(self.pdf, self.out, **arguments)
        self.assertFalse(self.out.exists())

    def test_failures_leave_the_output_alone(self):
        (self.folder / "not.pdf").write_bytes(b"no PDF here")

        def stop(done, count):
            return False

        def broken(done, count):
            raise ZeroDivisionError("from the callback")

        cases = [
            ("not.pdf", None, leafpress.ConversionError, "Not a PDF file or the PDF is corrupted"),
            ("gone.pdf", None, leafpress.ConversionError, "File not found or could not be opened"),
            ("in.pdf", stop, leafpress.CancelledError, "Cancelled"),
            ("in.pdf", broken, ZeroDivisionError, "from the callback"),
        ]
        for name, progress, error, message in cases:
            with self.subTest(name=name, progress=progress):
                self.out.write_bytes(b"mine")
                with self.assertRaises(error) as caught:
                    leafpress.convert(self.folder / name, self.out, progress=progress)
                self.assertEqual(str(caught.exception), message)
                self.assertEqual(self.out.read_bytes(), b"mine")
                self.assertFalse(os.path.exists(str(self.out) + ".partial"))
        self.assertTrue(issubclass(leafpress.CancelledError, leafpress.ConversionError))
        pdf = self.pdf.read_bytes()
        with self.assertRaisesRegex(leafpress.ConversionError, "over its own PDF"):
            leafpress.convert(self.pdf, self.pdf)
        self.assertEqual(self.pdf.read_bytes(), pdf)

    @unittest.skipUnless(shutil.which("qpdf"), "qpdf is not installed")
    def test_passwords(self):
        locked = self.folder / "locked.pdf"
        subprocess.run(["qpdf", "--encrypt", "secret", "owner", "256", "--", str(self.pdf), str(locked)],
                       check=True)
        self.assertTrue(issubclass(leafpress.PasswordError, leafpress.ConversionError))
        for password, message in ((None, "The PDF is password protected"), ("wrong", "Wrong password"),
                                  (lambda attempt: None, "The PDF is password protected")):
            with self.subTest(password=password), self.assertRaises(leafpress.PasswordError) as caught:
                leafpress.convert(locked, self.out, password=password)
            self.assertEqual(str(caught.exception), message)
        self.assertEqual(leafpress.convert(locked, self.out, password="secret").pages, 2)
        asked = []
        answers = {1: "wrong", 2: "secret"}
        result = leafpress.convert(locked, self.out, password=lambda attempt: asked.append(attempt)
                                   or answers[attempt])
        self.assertEqual((result.pages, asked), (2, [1, 2]))


if __name__ == "__main__":
    unittest.main()
