// SPDX-License-Identifier: BSD-3-Clause
#include "core/pdf/pdf_library.h"

#include "core/pdf/pdfium_api.h"

namespace leaf {

PdfLibrary::PdfLibrary() {
  FPDF_LIBRARY_CONFIG config{};
  // Version 2 means PDFium reads no field past m_v8EmbedderSlot; the zeroed config leaves font
  // paths unset.
  config.version = 2;
  FPDF_InitLibraryWithConfig(&config);
}

PdfLibrary::~PdfLibrary() { FPDF_DestroyLibrary(); }

}  // namespace leaf
