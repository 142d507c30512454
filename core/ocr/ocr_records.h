// SPDX-License-Identifier: BSD-3-Clause
// What reading a scanned page's pixels gives: its words with their places,
// and the parts of the image that are pictures rather than text. Places are
// in the image's pixels, top-down, as the engine measures them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace leaf {

struct PixelBox {
  int left = 0;
  int top = 0;
  int right = 0;   // one past the last column
  int bottom = 0;  // one past the last row

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

struct OcrWord {
  std::string text;  // UTF-8, in logical order
  PixelBox box;
  int baseline = 0;        // the row the word's letters stand on
  double fontPoints = 0;   // estimated size; 0 when the engine gave none
  float confidence = 0;    // 0 to 100
  bool rightToLeft = false;
  bool bold = false;
  bool italic = false;
  bool lineEnd = false;    // the last word of its text line
};

// A pixel image to read: packed top-down BGRA (4 bytes a pixel), and the
// resolution it was rendered at.
struct OcrImage {
  const uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
  int dpi = 0;
};

// How reading a page went.
enum class OcrStatus : uint8_t {
  kRead,            // words (perhaps none) and pictures found
  kNoLanguageData,  // the languages asked for are not installed
  kFailed,          // the engine gave nothing for the image
};

struct OcrPage {
  OcrStatus status = OcrStatus::kFailed;
  std::vector<OcrWord> words;       // in reading order, line by line
  std::vector<PixelBox> pictures;   // blocks the page layout takes for images
  double meanConfidence = 0;        // over the words; 0 when there are none
};

}  // namespace leaf
