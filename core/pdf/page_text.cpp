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
// flags, and a page uses only a few fonts, which alternate (regular, bold,
// italic, code): the answers for the last few are kept and reused for
// identical input, so the common case neither allocates nor maps again.
struct FontEntry {
  uint32_t id = 0;  // 0: unused
  std::string rawName;
  int weight = 0;
  int flags = 0;
  std::string font;
  bool bold = false;
  bool italic = false;
};

class FontCache {
 public:
  const FontEntry& Get(std::string_view rawName, int weight, int flags) {
    if (Matches(entries_[last_], rawName, weight, flags)) return entries_[last_];
    for (size_t k = 0; k < entries_.size(); ++k) {
      if (Matches(entries_[k], rawName, weight, flags)) {
        last_ = k;
        return entries_[k];
      }
    }
    last_ = next_;
    next_ = (next_ + 1) % entries_.size();
    FontEntry& entry = entries_[last_];
    entry.id = ++ids_;
    entry.rawName.assign(rawName);
    entry.weight = weight;
    entry.flags = flags;
    entry.font = MapFontName(rawName);
    entry.bold = IsBoldFont(weight, flags, rawName);
    entry.italic = IsItalicFont(flags, rawName);
    return entry;
  }

 private:
  static bool Matches(const FontEntry& e, std::string_view rawName, int weight, int flags) {
    return e.id != 0 && e.weight == weight && e.flags == flags && e.rawName == rawName;
  }

  std::array<FontEntry, 8> entries_;
  size_t last_ = 0;
  size_t next_ = 0;
  uint32_t ids_ = 0;
};

// Style indices already found on this page, by font entry, size and colour.
// The style table never holds two matching entries for a finite size, so
// the same style always yields the index InternStyle found before. The last
// style is tried first, by its full content as before.
class StyleCache {
 public:
  int32_t Get(PageContent& page, const FontEntry& font, double roundedSize, uint32_t color) {
    if (lastValid_ && (lastFontId_ == font.id || last_.font == font.font) &&
        last_.size == roundedSize && last_.bold == font.bold && last_.italic == font.italic &&
        last_.color == color) {
      return lastIndex_;
    }
    int32_t index = -1;
    const bool finite = std::isfinite(roundedSize);
    if (finite) {
      for (const Entry& e : entries_) {
        if (e.fontId == font.id && e.size == roundedSize && e.color == color) {
          index = e.index;
          break;
        }
      }
    }
    last_.font = font.font;
    last_.size = roundedSize;
    last_.bold = font.bold;
    last_.italic = font.italic;
    last_.color = color;
    if (index < 0) {
      index = InternStyle(page, last_);
      if (finite) {
        entries_[next_] = {font.id, roundedSize, color, index};
        next_ = (next_ + 1) % entries_.size();
      }
    }
    lastValid_ = true;
    lastFontId_ = font.id;
    lastIndex_ = index;
    return index;
  }

 private:
  struct Entry {
    uint32_t fontId = 0;  // 0: unused (font entries start at 1)
    double size = 0;
    uint32_t color = 0;
    int32_t index = 0;
  };
  std::array<Entry, 16> entries_{};
  size_t next_ = 0;
  bool lastValid_ = false;
  TextRun last_;
  uint32_t lastFontId_ = 0;
  int32_t lastIndex_ = 0;
};

int32_t StyleOf(PageExtractionContext& context, FPDF_TEXTPAGE textPage, int i, double size,
                PageContent& page, FontCache& fonts, StyleCache& styles) {
  const size_t nameLength = ReadFontName(context, textPage, i);
  int flags = 0;
  if (FPDFText_GetFontInfo(textPage, i, nullptr, 0, &flags) == 0) flags = 0;
  const int weight = FPDFText_GetFontWeight(textPage, i);
  const std::string_view rawName(reinterpret_cast<const char*>(context.fontNameBuffer.data()),
                                 nameLength);
  const FontEntry& font = fonts.Get(rawName, weight, flags);

  unsigned int red = 0, green = 0, blue = 0, alpha = 255;
  uint32_t color = 0;
  if (FPDFText_GetFillColor(textPage, i, &red, &green, &blue, &alpha)) {
    color = red * 65536u + green * 256u + blue;
  }
  // The size in half points, halves away from zero.
  return styles.Get(page, font, std::round(2 * size) / 2, color);
}

// The frame the page's text is read in: upright unless more of its
// characters are turned by one quarter turn than are upright. Fills `codes`
// on the way.
TextFrame FrameOf(FPDF_TEXTPAGE textPage, int count, const PageContent& page, int pageRotation,
                  std::vector<CharCode>& codes) {
  TextFrame frame;
  const bool displayTurned = pageRotation == 1 || pageRotation == 3;
  frame.pageWidth = displayTurned ? page.height : page.width;
  frame.pageHeight = displayTurned ? page.width : page.height;
  codes.resize(count > 0 ? static_cast<size_t>(count) : 0);
  int64_t counted = 0;  // characters whose turn counts: printable and not generated
  for (int i = 0; i < count; ++i) {
    CharCode& entry = codes[static_cast<size_t>(i)];
    entry.code = FPDFText_GetUnicode(textPage, i);
    entry.generated = FPDFText_IsGenerated(textPage, i) == 1;
    counted += entry.code > 32 && !entry.generated;
  }
  // Once more than half of them are upright no other turn can be the
  // dominant one, and the rest need not be asked.
  std::array<int64_t, 4> counts{};
  for (int i = 0; i < count && 2 * counts[0] <= counted; ++i) {
    const CharCode& entry = codes[static_cast<size_t>(i)];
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
  std::vector<CharCode>& codes = context.charCodes;
  const TextFrame frame = FrameOf(textPage, count, page, pageRotation, codes);
  // Room for a line per line end (CR LF counts once); baseline jumps make more.
  size_t lineEnds = 0;
  for (size_t k = 0; k < codes.size(); ++k) {
    const bool crBeforeLf = codes[k].code == 13 && k + 1 < codes.size() && codes[k + 1].code == 10;
    lineEnds += (codes[k].code == 10 || codes[k].code == 13) && !crBeforeLf;
  }
  page.lines.reserve(page.lines.size() + lineEnds + 1);
  if (frame.quarterTurns != 0) {
    page.width = FrameWidth(frame);
    page.height = FrameHeight(frame);
  }
  OpenLine open;
  open.spare = &context.spareChars;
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
  for (TextLine& line : page.lines) BuildRuns(page, line, context.spareChars);
}

}  // namespace leaf
