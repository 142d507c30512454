// SPDX-License-Identifier: BSD-3-Clause
// A new cross-reference for a damaged PDF, rebuilt from its bytes alone: a
// file cut short by an interrupted download or a writer that stopped has
// its objects but lost the table (and trailer) that PDFium needs to find
// them. The rebuild scans for "N G obj" headers, reads the object streams
// among them, takes the catalogue from the last trailer that names one
// found, or else from the last /Type /Catalog object, and writes a fresh
// cross-reference stream to be read after the original bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace leaf {

// A repaired PDF: the damaged bytes from their "%PDF" header on, followed
// by `tail`. The offsets in the tail count from the header.
struct RebuiltCrossReference {
  size_t headerOffset = 0;    // bytes before the header (junk) are left out
  std::vector<uint8_t> tail;  // the new cross-reference stream, startxref and %%EOF
  size_t objects = 0;         // objects the new cross-reference points at
};

// False when the bytes give nothing PDFium could read: no PDF header, no
// catalogue among the objects found, or an encrypted file (whose trailer
// holds its key: its failure is a question of its password, not of damage).
// Bytes are untrusted: every scan and count is bounded.
bool RebuildCrossReference(std::span<const uint8_t> bytes, RebuiltCrossReference& out);

}  // namespace leaf
