#include "core/pdf/page_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/layout/font_mapping.h"
#include "core/layout/line_building.h"
#include "core/layout/text_scan.h"

namespace leaf {
namespace {

// The raw font name of character i in context.fontNameBuffer; the buffer
// grows when PDFium needs more room. Returns the name's length (up to its
// first NUL; 0 when PDFium returned nothing).
size_t ReadFontName(PageExtractionContext& context, FPDF_TEXTPAGE textPage, int i) {
  std::vector<uint8_t>& buffer = context.fontNameBuffer;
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

// Font mapping and style detection depend only on the raw name, weight and
// flags, which rarely change from one character to the next: the last answer
// is kept and reused for identical input, so the common case allocates nothing.
struct FontCache {
  bool valid = false;
  std::string rawName;
  int weight = 0;
  int flags = 0;
  std::string font;
  bool bold = false;
  bool italic = false;
};

// The style of the last character and its index in the page's style table.
// The table holds no two matching entries, so identical input always yields
// the index InternStyle found before.
struct StyleCache {
  bool valid = false;
  TextRun style;
  int32_t index = 0;
};

int32_t StyleOf(PageExtractionContext& context, FPDF_TEXTPAGE textPage, int i, double size,
                PageContent& page, FontCache& fonts, StyleCache& styles) {
  const size_t nameLength = ReadFontName(context, textPage, i);
  int flags = 0;
  if (FPDFText_GetFontInfo(textPage, i, nullptr, 0, &flags) == 0) flags = 0;
  const int weight = FPDFText_GetFontWeight(textPage, i);
  const std::string_view rawName(reinterpret_cast<const char*>(context.fontNameBuffer.data()),
                                 nameLength);
  if (!fonts.valid || fonts.weight != weight || fonts.flags != flags || fonts.rawName != rawName) {
    fonts.valid = true;
    fonts.rawName.assign(rawName);
    fonts.weight = weight;
    fonts.flags = flags;
    fonts.font = MapFontName(rawName);
    fonts.bold = IsBoldFont(weight, flags, rawName);
    fonts.italic = IsItalicFont(flags, rawName);
  }

  unsigned int red = 0, green = 0, blue = 0, alpha = 255;
  uint32_t color = 0;
  if (FPDFText_GetFillColor(textPage, i, &red, &green, &blue, &alpha)) {
    color = red * 65536u + green * 256u + blue;
  }
  const double roundedSize = std::round(2 * size) / 2;  // half points, halves away from zero

  TextRun& style = styles.style;
  if (styles.valid && style.font == fonts.font && style.size == roundedSize &&
      style.bold == fonts.bold && style.italic == fonts.italic && style.color == color) {
    return styles.index;
  }
  style.font = fonts.font;
  style.size = roundedSize;
  style.bold = fonts.bold;
  style.italic = fonts.italic;
  style.color = color;
  styles.index = InternStyle(page, style);
  styles.valid = true;
  return styles.index;
}

// What the scan reads first of every character: its code and whether PDFium
// generated it. Both are read once, in the pass that finds the frame, and
// kept for the scan.
struct CodeEntry {
  uint32_t code = 0;
  bool generated = false;
};

// The frame the page's text is read in: upright unless most of its
// characters are turned by the same quarter turn. Fills `codes` on the way.
TextFrame FrameOf(FPDF_TEXTPAGE textPage, int count, const PageContent& page, int pageRotation,
                  std::vector<CodeEntry>& codes) {
  TextFrame frame;
  const bool displayTurned = pageRotation == 1 || pageRotation == 3;
  frame.pageWidth = displayTurned ? page.height : page.width;
  frame.pageHeight = displayTurned ? page.width : page.height;
  std::array<int64_t, 4> counts{};
  codes.resize(count > 0 ? static_cast<size_t>(count) : 0);
  for (int i = 0; i < count; ++i) {
    CodeEntry& entry = codes[static_cast<size_t>(i)];
    entry.code = FPDFText_GetUnicode(textPage, i);
    entry.generated = FPDFText_IsGenerated(textPage, i) == 1;
    if (entry.code <= 32 || entry.generated) continue;
    FS_MATRIX m{1, 0, 0, 1, 0, 0};
    if (FPDFText_GetMatrix(textPage, i, &m)) ++counts[QuarterTurnOf(m.a, m.b)];
  }
  frame.quarterTurns = DominantQuarterTurn(counts);
  return frame;
}

}  // namespace

void ExtractPageText(PageExtractionContext& context, FPDF_TEXTPAGE textPage, PageContent& page,
                     int pageRotation) {
  const int count = FPDFText_CountChars(textPage);
  std::vector<CodeEntry> codes;
  const TextFrame frame = FrameOf(textPage, count, page, pageRotation, codes);
  size_t breaks = 0;
  for (const CodeEntry& entry : codes) breaks += entry.code == 13 || entry.code == 10;
  page.lines.reserve(page.lines.size() + breaks / 2 + 1);  // most line ends are CR LF
  if (frame.quarterTurns != 0) {
    page.width = FrameWidth(frame);
    page.height = FrameHeight(frame);
  }
  OpenLine open;
  uint32_t pendingHigh = 0;
  FontCache fonts;
  StyleCache styles;
  for (int i = 0; i < count; ++i) {
    uint32_t code = codes[static_cast<size_t>(i)].code;
    const bool generated = codes[static_cast<size_t>(i)].generated;
    switch (ClassifyCode(code, pendingHigh)) {
      case CodeAction::kLineBreak:
        FlushLine(open, page);
        continue;
      case CodeAction::kWhitespace:
        open.pendingGap = std::max<uint8_t>(open.pendingGap, kGapSpace);
        continue;
      case CodeAction::kDrop:
        continue;
      case CodeAction::kCharacter:
        break;
    }
    if (generated) {
      AppendGeneratedChar(open, code);
      continue;
    }

    MeasuredChar m;
    m.code = code;
    if (!FPDFText_GetCharOrigin(textPage, i, &m.originX, &m.originY)) m.originX = m.originY = 0;
    FS_RECTF box{0, 0, 0, 0};
    m.boxOk = FPDFText_GetLooseCharBox(textPage, i, &box) != 0;
    m.boxLeft = box.left;
    m.boxTop = box.top;
    m.boxRight = box.right;
    m.boxBottom = box.bottom;
    ToTextFrame(frame, m);
    m.size = FixFontSize(FPDFText_GetFontSize(textPage, i), m.boxOk, m.boxTop - m.boxBottom);

    BreakAtBaselineJump(open, page, m.originY, m.size);
    m.style = StyleOf(context, textPage, i, m.size, page, fonts, styles);
    AppendMeasuredChar(open, m);
  }
  FlushLine(open, page);

  MergeLineFragments(page);
  for (TextLine& line : page.lines) BuildRuns(page, line);
}

}  // namespace leaf
