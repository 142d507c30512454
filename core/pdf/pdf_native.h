// SPDX-License-Identifier: BSD-3-Clause
// What core/pdf keeps of an open document: the file or the bytes PDFium reads
// from and PDFium's handle. Only core/pdf (and tests and benchmarks of it)
// include this.
#pragma once

#include <cstdint>
#include <fstream>
#include <span>
#include <vector>

#include "core/pdf/pdf_document.h"
#include "core/pdf/pdfium_api.h"

namespace leaf {

struct PdfDocument::Native {
  std::ifstream file;               // a PDF read from disk on demand, or
  std::span<const uint8_t> memory;  // one held by the caller (or by `owned`)
  // A damaged PDF read with a rebuilt cross-reference: its bytes (kept here
  // when they came from disk), seen from their header on in `memory`, and
  // then the new table.
  std::vector<uint8_t> owned;
  std::vector<uint8_t> repairTail;
  bool repaired = false;
  FPDF_FILEACCESS access{};  // points at this record: its address stays fixed
  FPDF_DOCUMENT handle = nullptr;

  Native() = default;
  ~Native();  // closes the document before its file
  Native(const Native&) = delete;
  Native& operator=(const Native&) = delete;
};

// PDFium's handle of an open document; null when it is not open.
inline FPDF_DOCUMENT NativeHandle(const PdfDocument& document) {
  return document.native() ? document.native()->handle : nullptr;
}

}  // namespace leaf
