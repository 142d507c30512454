#include "core/layout/page_lines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/layout/font_mapping.h"
#include "core/layout/line_building.h"
#include "core/layout/page_marks.h"
#include "core/layout/text_scan.h"

namespace leaf {
namespace {

// Word font name, bold and italic of each raw font of the page, mapped when
// a character first uses it.
struct FontEntry {
  uint32_t id = 0;  // 0: not mapped yet; otherwise the raw font's index + 1
  std::string font;
  bool bold = false;
  bool italic = false;
};

class FontMap {
 public:
  explicit FontMap(const std::vector<RawFont>& fonts) : fonts_(fonts), entries_(fonts.size()) {}

  // The mapped font of raw font `index`; an unknown font maps as a nameless one.
  const FontEntry& Get(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= fonts_.size()) {
      if (unknown_.id == 0) Map(RawFont(), fonts_.size() + 1, unknown_);
      return unknown_;
    }
    FontEntry& entry = entries_[static_cast<size_t>(index)];
    if (entry.id == 0) Map(fonts_[static_cast<size_t>(index)], static_cast<size_t>(index) + 1, entry);
    return entry;
  }

 private:
  static void Map(const RawFont& raw, size_t id, FontEntry& entry) {
    entry.id = static_cast<uint32_t>(id);
    entry.font = MapFontName(raw.name);
    entry.bold = IsBoldFont(raw.weight, raw.flags, raw.name);
    entry.italic = IsItalicFont(raw.flags, raw.name);
  }

  const std::vector<RawFont>& fonts_;
  std::vector<FontEntry> entries_;
  FontEntry unknown_;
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

int32_t StyleOf(const RawChar& c, double size, PageContent& page, FontMap& fonts,
                StyleCache& styles) {
  // The size in half points, halves away from zero.
  return styles.Get(page, fonts.Get(c.font), std::round(2 * size) / 2, c.color);
}

// The frame the page's text is read in: upright unless more of its
// characters are turned by one quarter turn than are upright. Only drawn
// printable characters count.
TextFrame FrameOf(const RawPageText& raw, const PageContent& page) {
  TextFrame frame;
  const bool displayTurned = raw.quarterTurnsShown == 1 || raw.quarterTurnsShown == 3;
  frame.pageWidth = displayTurned ? page.height : page.width;
  frame.pageHeight = displayTurned ? page.width : page.height;
  std::array<int64_t, 4> counts{};
  for (const RawChar& c : raw.chars) {
    if (c.code <= 32 || c.generated || !c.matrixOk) continue;
    ++counts[QuarterTurnOf(c.matrixA, c.matrixB)];
  }
  frame.quarterTurns = DominantQuarterTurn(counts);
  return frame;
}

}  // namespace

void BuildPageLines(const RawPageText& raw, PageContent& page, LineBuildingContext& context,
                    const PageMarks* marks) {
  const TextFrame frame = FrameOf(raw, page);
  // Room for a line per line end (CR LF counts once); baseline jumps make more.
  const std::vector<RawChar>& chars = raw.chars;
  size_t lineEnds = 0;
  for (size_t k = 0; k < chars.size(); ++k) {
    const bool crBeforeLf = chars[k].code == 13 && k + 1 < chars.size() && chars[k + 1].code == 10;
    lineEnds += (chars[k].code == 10 || chars[k].code == 13) && !crBeforeLf;
  }
  page.lines.reserve(page.lines.size() + lineEnds + 1);
  if (frame.quarterTurns != 0) {
    page.width = FrameWidth(frame);
    page.height = FrameHeight(frame);
  }
  OpenLine open;
  open.spare = &context.spareChars;
  uint32_t pendingHigh = 0;
  FontMap fonts(raw.fonts);
  StyleCache styles;
  for (const RawChar& rc : chars) {
    uint32_t code = rc.code;
    switch (ClassifyCode(code, pendingHigh)) {
      case CodeAction::kLineBreak:
        FlushLine(open, page);
        continue;
      case CodeAction::kWhitespace:
        open.pendingGap = std::max(open.pendingGap, Gap::kSpace);
        continue;
      case CodeAction::kDrop:
        continue;
      case CodeAction::kCharacter:
        break;
    }
    if (rc.generated) {
      AppendGeneratedChar(open, code);
      continue;
    }

    MeasuredChar m;
    m.code = code;
    m.originX = rc.originX;
    m.originY = rc.originY;
    m.boxOk = rc.boxOk;
    m.boxLeft = rc.boxLeft;
    m.boxTop = rc.boxTop;
    m.boxRight = rc.boxRight;
    m.boxBottom = rc.boxBottom;
    ToTextFrame(frame, m);
    m.size = FixFontSize(rc.fontSize, m.boxOk, m.boxTop - m.boxBottom);

    BreakAtBaselineJump(open, page, m.originY, m.size);
    m.style = StyleOf(rc, m.size, page, fonts, styles);
    if (marks != nullptr) {
      m.link = marks->LinkOf(rc);
      m.element = marks->ElementOf(rc);
    }
    AppendMeasuredChar(open, m);
  }
  FlushLine(open, page);

  MergeLineFragments(page);
  for (TextLine& line : page.lines) BuildRuns(page, line, context.spareChars);
  if (marks != nullptr) {
    page.links = marks->links();
    page.elements = marks->elements();
  }
}

int64_t LineCharCount(const PageContent& page) {
  int64_t count = 0;
  for (const TextLine& line : page.lines) count += line.charCount;
  return count;
}

}  // namespace leaf
