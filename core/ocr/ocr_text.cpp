// SPDX-License-Identifier: BSD-3-Clause
#include "core/ocr/ocr_text.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <vector>

#include "core/base/utf8.h"

namespace leaf {
namespace {

// The name the read text's runs carry: the engine tells no typeface, and a
// serif book face is what most scanned documents are set in.
constexpr char kReadTextFont[] = "Times New Roman";
// Weights a font descriptor would state for a regular and a bold face.
constexpr int kRegularWeight = 400;
constexpr int kBoldWeight = 700;
// The font descriptor's italic flag (bit 7).
constexpr int kItalicFlag = 1 << 6;

// The fonts of the read text, by index: regular, bold, italic, bold italic.
int FontIndex(const OcrWord& word) { return (word.bold ? 1 : 0) + (word.italic ? 2 : 0); }

void AddFonts(RawPageText& raw) {
  for (int i = 0; i < 4; ++i) {
    RawFont font;
    font.name = kReadTextFont;
    font.family = kReadTextFont;
    font.weight = (i & 1) ? kBoldWeight : kRegularWeight;
    font.weightIsEstimate = false;
    font.flags = (i & 2) ? kItalicFlag : 0;
    raw.fonts.push_back(font);
  }
}

RawChar Generated(uint32_t code) {
  RawChar c;
  c.code = code;
  c.generated = true;
  return c;
}

// Sizes measured from a scan's letters differ by a point or so between
// lines set in the same size (a line of capitals or of bullets stands
// taller); a size within this share of the body's is the body's. Headings
// are set at least a fifth larger.
constexpr double kSameSizeShare = 0.12;

// The size most of the page's letters have: the median over its words,
// each counted once a letter.
double BodySize(const OcrPage& page) {
  std::vector<double> sizes;
  for (const OcrWord& word : page.words) {
    if (word.fontPoints > 0) sizes.insert(sizes.end(), word.text.size(), word.fontPoints);
  }
  if (sizes.empty()) return 0;
  const auto middle = sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2);
  std::nth_element(sizes.begin(), middle, sizes.end());
  return *middle;
}

std::vector<uint32_t> CodePoints(std::string_view text) {
  std::vector<uint32_t> codes;
  for (size_t pos = 0; pos < text.size();) {
    const DecodedUtf8 decoded = DecodeUtf8(text, pos);
    codes.push_back(decoded.codepoint);
    pos += decoded.length;
  }
  return codes;
}

}  // namespace

PageBox PageBoxOf(const PixelBox& box, const ScanFrame& frame) {
  const double x = frame.pageWidth / frame.imageWidth;
  const double y = frame.pageHeight / frame.imageHeight;
  return PageBox{box.left * x, frame.pageHeight - box.bottom * y, box.right * x,
                 frame.pageHeight - box.top * y};
}

void OcrTextLayer(const OcrPage& page, const ScanFrame& frame, RawPageText& raw) {
  raw = RawPageText{};
  if (frame.imageWidth <= 0 || frame.imageHeight <= 0) return;
  AddFonts(raw);
  const double yScale = frame.pageHeight / frame.imageHeight;
  const double body = BodySize(page);
  uint32_t object = 0;
  for (const OcrWord& word : page.words) {
    const double size =
        std::abs(word.fontPoints - body) <= body * kSameSizeShare ? body : word.fontPoints;
    const std::vector<uint32_t> codes = CodePoints(word.text);
    if (codes.empty()) continue;
    const PageBox box = PageBoxOf(word.box, frame);
    const double baseline = frame.pageHeight - word.baseline * yScale;
    const double step = box.Width() / static_cast<double>(codes.size());
    ++object;  // each word is drawn as one run of glyphs
    for (size_t i = 0; i < codes.size(); ++i) {
      const size_t slot = word.rightToLeft ? codes.size() - 1 - i : i;
      RawChar c;
      c.code = codes[i];
      c.measured = MeasuredCode(c.code);
      if (c.measured) {
        c.boxOk = true;
        c.boxLeft = static_cast<float>(box.left + step * static_cast<double>(slot));
        c.boxRight = static_cast<float>(box.left + step * static_cast<double>(slot + 1));
        c.boxTop = static_cast<float>(box.top);
        c.boxBottom = static_cast<float>(box.bottom);
        c.originX = word.rightToLeft ? c.boxRight : c.boxLeft;
        c.originY = baseline;
        c.fontSize = size;
        c.font = FontIndex(word);
        c.textObject = object;
      }
      raw.chars.push_back(c);
    }
    if (word.lineEnd) {
      raw.chars.push_back(Generated('\r'));
      raw.chars.push_back(Generated('\n'));
    } else {
      raw.chars.push_back(Generated(' '));
    }
  }
}

}  // namespace leaf
