// SPDX-License-Identifier: BSD-3-Clause
#include "core/pdf/text_reader.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace leaf {
namespace {

// Fonts a new name is compared with, newest first, before it is added as
// another font: pages alternate between a few fonts (regular, bold, italic,
// code), and a font listed twice costs nothing but the entry.
constexpr size_t kRecentFontsSearched = 8;

// Text render modes that draw nothing: invisible, and clipping alone.
constexpr int kRenderInvisible = 3;
constexpr int kRenderClipOnly = 7;

// The raw font name of character i in nameBuffer; the buffer grows when
// PDFium needs more room. Returns the name's length (up to its first NUL; 0
// when PDFium returned nothing).
size_t ReadFontName(FPDF_TEXTPAGE textPage, int i, std::vector<uint8_t>& buffer) {
  if (buffer.empty()) buffer.resize(256);
  unsigned long length = FPDFText_GetFontInfo(textPage, i, buffer.data(), buffer.size(), nullptr);
  if (length > buffer.size()) {
    buffer.resize(length);
    length = FPDFText_GetFontInfo(textPage, i, buffer.data(), buffer.size(), nullptr);
  }
  if (length == 0) return 0;
  const size_t limit = std::min<size_t>(length, buffer.size());
  const void* nul = std::memchr(buffer.data(), 0, limit);
  return nul ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - buffer.data()) : limit;
}

// The family name the font program carries, when the font is embedded:
// PDFium otherwise names the system font it substitutes.
std::string ProgramFamily(FPDF_FONT font, std::vector<uint8_t>& buffer) {
  if (!font || FPDFFont_GetIsEmbedded(font) != 1) return {};
  if (buffer.empty()) buffer.resize(256);
  char* chars = reinterpret_cast<char*>(buffer.data());
  size_t length = FPDFFont_GetFamilyName(font, chars, buffer.size());
  if (length > buffer.size()) {
    buffer.resize(length);
    chars = reinterpret_cast<char*>(buffer.data());
    length = FPDFFont_GetFamilyName(font, chars, buffer.size());
  }
  if (length == 0 || length > buffer.size()) return {};
  const void* nul = std::memchr(chars, 0, length);
  return std::string(chars, nul ? static_cast<size_t>(static_cast<const char*>(nul) - chars) : length);
}

bool SameFont(const RawFont& font, std::string_view name, int weight, int flags,
              std::string_view family) {
  return font.weight == weight && font.flags == flags && font.name == name && font.family == family;
}

int32_t FontIndex(RawPageText& out, int32_t last, std::string_view name, int weight, int flags,
                  std::string_view family) {
  std::vector<RawFont>& fonts = out.fonts;
  if (last >= 0 && SameFont(fonts[static_cast<size_t>(last)], name, weight, flags, family)) return last;
  const size_t stop = fonts.size() > kRecentFontsSearched ? fonts.size() - kRecentFontsSearched : 0;
  for (size_t k = fonts.size(); k-- > stop;) {
    if (SameFont(fonts[k], name, weight, flags, family)) return static_cast<int32_t>(k);
  }
  RawFont font;
  font.name = name;
  font.weight = weight;
  font.flags = flags;
  font.family = family;
  fonts.push_back(std::move(font));
  return static_cast<int32_t>(fonts.size() - 1);
}

}  // namespace

void ReadTextPage(FPDF_TEXTPAGE textPage, RawPageText& out, std::vector<uint8_t>& nameBuffer,
                  size_t mostChars) {
  const size_t onPage = static_cast<size_t>(std::max(FPDFText_CountChars(textPage), 0));
  const int count = static_cast<int>(std::min(onPage, mostChars));
  out.chars.clear();
  out.controls.clear();
  out.fonts.clear();
  out.charsLeftOut = onPage - static_cast<size_t>(count);
  out.chars.reserve(static_cast<size_t>(count));
  int32_t lastFont = -1;
  FPDF_FONT lastFontHandle = nullptr;
  FPDF_PAGEOBJECT lastObject = nullptr;
  uint32_t objectNumber = 0;
  bool objectInvisible = false;
  for (int i = 0; i < count; ++i) {
    RawChar& c = out.chars.emplace_back();
    c.code = FPDFText_GetUnicode(textPage, i);
    c.generated = FPDFText_IsGenerated(textPage, i) == 1;
    if (c.generated || !MeasuredCode(c.code)) continue;

    c.measured = true;
    c.unmapped = FPDFText_HasUnicodeMapError(textPage, i) == 1;
    if (!FPDFText_GetCharOrigin(textPage, i, &c.originX, &c.originY)) c.originX = c.originY = 0;
    FS_RECTF box{0, 0, 0, 0};
    c.boxOk = FPDFText_GetLooseCharBox(textPage, i, &box) != 0;
    c.boxLeft = box.left;
    c.boxTop = box.top;
    c.boxRight = box.right;
    c.boxBottom = box.bottom;
    c.fontSize = FPDFText_GetFontSize(textPage, i);

    // Everything about a font is read once per run of characters in it.
    FPDF_PAGEOBJECT object = FPDFText_GetTextObject(textPage, i);
    FPDF_FONT fontHandle = object ? FPDFTextObj_GetFont(object) : nullptr;
    if (fontHandle == nullptr || fontHandle != lastFontHandle || lastFont < 0) {
      const std::string family = ProgramFamily(fontHandle, nameBuffer);  // copied out before the name is read
      const size_t nameLength = ReadFontName(textPage, i, nameBuffer);
      int flags = 0;
      if (FPDFText_GetFontInfo(textPage, i, nullptr, 0, &flags) == 0) flags = 0;
      const int weight = FPDFText_GetFontWeight(textPage, i);
      const std::string_view name(reinterpret_cast<const char*>(nameBuffer.data()), nameLength);
      lastFont = FontIndex(out, lastFont, name, weight, flags, family);
      lastFontHandle = fontHandle;
    }
    c.font = lastFont;

    unsigned int red = 0, green = 0, blue = 0, alpha = 255;
    if (FPDFText_GetFillColor(textPage, i, &red, &green, &blue, &alpha)) {
      c.color = red * 65536u + green * 256u + blue;
    }
    FS_MATRIX m{1, 0, 0, 1, 0, 0};
    c.matrixOk = FPDFText_GetMatrix(textPage, i, &m) != 0;
    if (c.matrixOk) {
      c.matrixA = m.a;
      c.matrixB = m.b;
      c.matrixC = m.c;
      c.matrixD = m.d;
    }
    // Objects are told apart by their handle, numbered as they change.
    if (object != nullptr) {
      if (object != lastObject || objectNumber == 0) {
        ++objectNumber;
        const int mode = FPDFTextObj_GetTextRenderMode(object);
        objectInvisible = mode == kRenderInvisible || mode == kRenderClipOnly;
      }
      lastObject = object;
      c.textObject = objectNumber;
      c.invisible = objectInvisible;
    }
  }
}

}  // namespace leaf
