// What the programs need besides Convert: PDFium's start-up scope, the image
// encoder they hand to Convert, and a quick look at a PDF before converting it.
#pragma once

#include <cstdint>
#include <filesystem>

#include "core/image/encode_image.h"  // EncodeImage
#include "core/pdf/pdf_library.h"     // PdfLibrary

namespace leaf {

// What opening a PDF without a password shows.
struct PdfProbe {
  enum class Outcome : uint8_t { kOpened, kNeedsPassword, kUnreadable };
  Outcome outcome = Outcome::kUnreadable;
  int32_t pages = 0;  // when opened
};

// Opens the PDF without a password and counts its pages. PDFium must have
// been started.
PdfProbe ProbePdf(const std::filesystem::path& path);

}  // namespace leaf
