// SPDX-License-Identifier: BSD-3-Clause
// Process-wide PDFium start-up scope: one per program, around all PDFium use.
#pragma once

namespace leaf {

class PdfLibrary {
 public:
  PdfLibrary();
  ~PdfLibrary();
  PdfLibrary(const PdfLibrary&) = delete;
  PdfLibrary& operator=(const PdfLibrary&) = delete;
};

}  // namespace leaf
