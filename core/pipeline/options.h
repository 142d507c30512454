// Options, result and callbacks of one conversion.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace leaf {

struct EncodedImage;

struct Options {
  bool images = true;
  bool pageBreaks = false;
  bool removeHeaders = true;
  bool headings = true;
  bool scannedPages = true;
  int32_t dpi = 150;
  std::string password;  // UTF-8; empty means none
};

// Something a conversion could not carry over while still writing the
// document: a picture that could not be read, a page that could not be loaded.
struct Warning {
  int32_t page = 0;  // 1-based; 0 when the whole document is meant
  std::string text;  // UTF-8, for people
};

struct ConvertResult {
  bool ok = false;
  bool cancelled = false;
  bool passwordRequired = false;
  std::string error;  // UTF-8; empty on success
  int32_t pages = 0;
  int32_t paragraphs = 0;
  int32_t images = 0;
  int32_t scannedPages = 0;
  std::vector<Warning> warnings;  // in page order
};

// Called after each page with the 1-based page and the page count; false cancels.
using ProgressCallback = std::function<bool(int page, int pageCount)>;

// Encodes a top-down BGRA bitmap (4 bytes a pixel) into a PNG or JPEG file.
using ImageEncoder = std::function<bool(const uint8_t* pixels, int width, int height,
                                        int stride, bool hasAlpha, EncodedImage& out)>;

}  // namespace leaf
