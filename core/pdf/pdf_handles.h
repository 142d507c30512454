// SPDX-License-Identifier: BSD-3-Clause
// Owning handles for PDFium objects: each closes its object on every path,
// also while an exception unwinds.
#pragma once

#include <memory>
#include <type_traits>

#include "core/pdf/pdfium_api.h"

namespace leaf {

struct PageCloser {
  void operator()(FPDF_PAGE page) const { FPDF_ClosePage(page); }
};
struct TextPageCloser {
  void operator()(FPDF_TEXTPAGE textPage) const { FPDFText_ClosePage(textPage); }
};
struct BitmapDestroyer {
  void operator()(FPDF_BITMAP bitmap) const { FPDFBitmap_Destroy(bitmap); }
};
struct DocumentCloser {
  void operator()(FPDF_DOCUMENT document) const { FPDF_CloseDocument(document); }
};

using ScopedPage = std::unique_ptr<std::remove_pointer_t<FPDF_PAGE>, PageCloser>;
using ScopedTextPage = std::unique_ptr<std::remove_pointer_t<FPDF_TEXTPAGE>, TextPageCloser>;
using ScopedBitmap = std::unique_ptr<std::remove_pointer_t<FPDF_BITMAP>, BitmapDestroyer>;
using ScopedDocument = std::unique_ptr<std::remove_pointer_t<FPDF_DOCUMENT>, DocumentCloser>;

}  // namespace leaf
