// SPDX-License-Identifier: BSD-3-Clause
// What the programs need besides Convert: PDFium's start-up scope, the image
// encoder they hand to Convert, and a quick look at a PDF before converting it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "core/image/encode_image.h"  // EncodeImage
#include "core/model/conversion_error.h"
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

// Reads a whole PDF from `stream` (standard input, say) into `bytes`, for
// Convert's in-memory input. Stops with the loader's own errors once the
// data pass the largest size a PDF may have (kPdfTooLarge), or as soon as
// the first kilobyte holds no PDF header (kNotPdf), and with kCannotReadInput
// on a read error. An empty stream is not an error here: the loader reports
// it like an empty file.
bool ReadPdfStream(std::FILE* stream, std::vector<uint8_t>& bytes, ErrorCode& error);

}  // namespace leaf
