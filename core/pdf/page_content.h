// One extracted PDF page and what all pages of a conversion share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/layout/text_records.h"
#include "core/pdf/pdfium_api.h"
#include "core/pipeline/options.h"

namespace leaf {

struct EncodedImage {
  std::vector<uint8_t> data;
  std::string extension;  // "png" or "jpeg"
};

struct PageImage {
  EncodedImage encoded;
  double left = 0;
  double right = 0;
  double top = 0;
  double bottom = 0;
};

struct PageContent {
  double width = 612;
  double height = 792;
  std::vector<TextLine> lines;
  std::vector<TextRun> styles;
  std::vector<PageImage> images;
  bool scanned = false;
};

// What the character scan reads first of every character: its code and
// whether PDFium generated it. Both are read once, in the pass that finds
// the text's frame, and kept for the scan.
struct CharCode {
  uint32_t code = 0;
  bool generated = false;
};

struct PageExtractionContext {
  FPDF_DOCUMENT document = nullptr;
  const Options* options = nullptr;
  const ImageEncoder* encoder = nullptr;
  std::vector<uint8_t> fontNameBuffer = std::vector<uint8_t>(256, 0);
  // Character storage of lines whose runs are built, kept for the lines of
  // the next pages instead of being freed and allocated again.
  SpareChars spareChars;
  // The codes of the page being scanned; one storage serves every page.
  std::vector<CharCode> charCodes;
};

}  // namespace leaf
