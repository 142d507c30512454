// Opening a PDF through PDFium, reading it from disk on demand.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/pdf/pdfium_api.h"

namespace leaf {

// The open file PDFium reads from. Heap-allocated so that its address stays
// fixed while PDFium holds a pointer to it.
struct PdfStream {
  std::ifstream file;
  FPDF_FILEACCESS access{};
};

struct PdfDocument {
  std::unique_ptr<PdfStream> stream;
  FPDF_DOCUMENT handle = nullptr;

  PdfDocument() = default;
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;
};

// Opens `path` with `password` (empty: none). On failure writes PDFium's
// error code to *code (when given), or, for the one failure without a code,
// a message to `message`.
bool LoadDocument(const std::filesystem::path& path, const std::string& password,
                  PdfDocument& document, std::string& message, uint32_t* code);

// The document's page count as PDFium reports it (0 or less means none).
int PageCount(const PdfDocument& document);

// English text for a PDFium load error code.
std::string PdfErrorText(uint32_t code);

// The document's Title metadata as UTF-8; empty when there is none.
std::string ReadTitle(FPDF_DOCUMENT handle);

}  // namespace leaf
