# SPDX-License-Identifier: BSD-3-Clause
"""A list of PDF objects and their serialisation with a cross-reference table,
shared by the scripts that generate PDFs (the sample and the benchmark files).
Standard library only."""


class PdfObjects:
    def __init__(self):
        self.bodies = []  # object n is at index n - 1

    def add(self, body):
        """Adds an object (bytes, without "n 0 obj"/"endobj"); returns its number."""
        self.bodies.append(body)
        return len(self.bodies)

    def set(self, number, body):
        self.bodies[number - 1] = body

    def add_stream(self, data, entries=b""):
        return self.add(b"<< %s/Length %d >>\nstream\n" % (entries, len(data)) + data + b"\nendstream")

    def serialize(self, catalog, info=None):
        out = bytearray(b"%PDF-1.7\n%\xe2\xe3\xcf\xd3\n")
        offsets = []
        for number, body in enumerate(self.bodies, 1):
            offsets.append(len(out))
            out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
        xref = len(out)
        out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(self.bodies) + 1)
        for offset in offsets:
            out += b"%010d 00000 n \n" % offset
        info_entry = b" /Info %d 0 R" % info if info else b""
        out += (b"trailer\n<< /Size %d /Root %d 0 R%s >>\nstartxref\n%d\n%%%%EOF\n"
                % (len(self.bodies) + 1, catalog, info_entry, xref))
        return bytes(out)
