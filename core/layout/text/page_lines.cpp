// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/text/page_lines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/layout/scripts/accent_combining.h"
#include "core/layout/scripts/cyrillic_i.h"
#include "core/layout/text/bidi_order.h"
#include "core/layout/text/combining_marks.h"
#include "core/layout/text/font_mapping.h"
#include "core/layout/text/line_building.h"
#include "core/layout/text/page_marks.h"
#include "core/layout/text/text_decorations.h"
#include "core/layout/text/text_effects.h"
#include "core/layout/text/text_scan.h"
#include "core/layout/text/vertical_text.h"

namespace leaf {
namespace {

// Document font name, bold and italic of each raw font of the page, mapped when
// a character first uses it.
struct FontEntry {
  uint32_t id = 0;  // 0: not mapped yet; otherwise the raw font's index + 1
  std::string font;
  bool bold = false;
  bool italic = false;
  int32_t weight = -1;
  int32_t weightFamily = -1;
  bool boldByWeight = false;
};

class FontMap {
 public:
  FontMap(const std::vector<RawFont>& fonts, FontFamilyNumbers& families)
      : fonts_(fonts), entries_(fonts.size()), families_(families) {}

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
  void Map(const RawFont& raw, size_t id, FontEntry& entry) {
    entry.id = static_cast<uint32_t>(id);
    entry.font = MapFontName(raw.name, raw.family);
    const BoldClue bold = BoldFromFont(raw.name, raw.flags, raw.weight, raw.weightIsEstimate);
    entry.bold = bold == BoldClue::kBold;
    entry.boldByWeight = bold == BoldClue::kByWeight;
    entry.italic = IsItalicFont(raw.flags, raw.name);
    if (raw.weight > 0) {
      // Fonts compare weights within the family their programs name (TeX's
      // fonts are all "Computer Modern"), else within their family in the document.
      std::string family = UsableProgramFamily(raw.family, raw.name);
      if (family.empty()) family = entry.font;
      entry.weight = raw.weight;
      entry.weightFamily = families_.Number(family);
    }
  }

  const std::vector<RawFont>& fonts_;
  std::vector<FontEntry> entries_;
  FontFamilyNumbers& families_;
  FontEntry unknown_;
};

// Style indices already found on this page, by font entry, size and colour.
// The style table never holds two matching entries for a finite size, so
// the same style always yields the index InternStyle found before. The last
// style is tried first, by its full content as before.
class StyleCache {
 public:
  int32_t Get(PageContent& page, const FontEntry& font, double roundedSize, uint32_t color,
              int32_t widthPercent, double letterSpacing) {
    if (lastValid_ && (lastFontId_ == font.id || last_.font == font.font) &&
        last_.size == roundedSize && last_.bold == font.bold && last_.italic == font.italic &&
        last_.color == color && last_.widthPercent == widthPercent &&
        last_.letterSpacing == letterSpacing && last_.weight == font.weight &&
        last_.weightFamily == font.weightFamily && last_.boldByWeight == font.boldByWeight) {
      return lastIndex_;
    }
    int32_t index = -1;
    const bool finite = std::isfinite(roundedSize);
    if (finite) {
      for (const Entry& e : entries_) {
        if (e.fontId == font.id && e.size == roundedSize && e.color == color &&
            e.widthPercent == widthPercent && e.letterSpacing == letterSpacing) {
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
    last_.widthPercent = widthPercent;
    last_.letterSpacing = letterSpacing;
    last_.weight = font.weight;
    last_.weightFamily = font.weightFamily;
    last_.boldByWeight = font.boldByWeight;
    if (index < 0) {
      index = InternStyle(page, last_);
      if (finite) {
        entries_[next_] = {font.id, roundedSize, color, widthPercent, letterSpacing, index};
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
    int32_t widthPercent = 100;
    double letterSpacing = 0;
    int32_t index = 0;
  };
  std::array<Entry, 16> entries_{};
  size_t next_ = 0;
  bool lastValid_ = false;
  TextRun last_;
  uint32_t lastFontId_ = 0;
  int32_t lastIndex_ = 0;
};

int32_t StyleOf(const RawChar& c, double size, double letterSpacing, PageContent& page,
                FontMap& fonts, StyleCache& styles) {
  // The size in half points, halves away from zero.
  return styles.Get(page, fonts.Get(c.font), std::round(2 * size) / 2, c.color, WidthPercent(c),
                    letterSpacing);
}

// The style of a form field's characters: the style of the text it stands
// in, with the field, one entry per field so that its characters make a run
// of their own.
int32_t ControlStyle(PageContent& page, int32_t style,
                     const std::shared_ptr<const FormControl>& control) {
  for (size_t i = page.styles.size(); i-- > 0;) {
    if (page.styles[i].control == control) return static_cast<int32_t>(i);
  }
  TextRun entry = page.styles[static_cast<size_t>(style)];
  entry.control = control;
  page.styles.push_back(std::move(entry));
  return static_cast<int32_t>(page.styles.size() - 1);
}

// The quarter turn of text that runs down the page.
constexpr int kRunsDown = 3;

// The frame the page's text is read in: upright unless more of its
// characters are turned by one quarter turn than are upright. Only drawn
// printable characters count; upright characters stacked in vertical
// columns count as running down.
TextFrame FrameOf(const RawPageText& raw, const PageContent& page) {
  TextFrame frame;
  const bool displayTurned = raw.quarterTurnsShown == 1 || raw.quarterTurnsShown == 3;
  frame.pageWidth = displayTurned ? page.height : page.width;
  frame.pageHeight = displayTurned ? page.width : page.height;
  std::array<int64_t, 4> counts{};
  const std::vector<bool> stacked = StackedCharacters(raw);
  int64_t columnChars = 0;
  for (size_t k = 0; k < raw.chars.size(); ++k) {
    const RawChar& c = raw.chars[k];
    if (!stacked.empty() && stacked[k]) {
      ++counts[kRunsDown];
      ++columnChars;
      continue;
    }
    if (c.code <= 32 || c.generated || !c.matrixOk) continue;
    ++counts[QuarterTurnOf(c.matrixA, c.matrixB)];
  }
  frame.quarterTurns = DominantQuarterTurn(counts);
  frame.columns = frame.quarterTurns == kRunsDown && 2 * columnChars > counts[kRunsDown];
  return frame;
}

// Whether the character lies wholly outside the visible area: its loose box,
// or without one the place its origin and size suggest.
bool IsOffPage(const RawChar& c, const PageBox& visible) {
  if (c.boxOk) return LiesOutside(c.boxLeft, c.boxBottom, c.boxRight, c.boxTop, visible);
  const double s = FixFontSize(c.fontSize, false, 0);
  return LiesOutside(c.originX, c.originY - 0.2 * s, c.originX + 0.5 * s, c.originY + 0.8 * s, visible);
}

// A turned line's own box is the page-frame box around its characters.
void KeepFrameBox(OpenLine& open, const FrameBox& box) {
  open.frameX0 = std::min(open.frameX0, box.x0);
  open.frameX1 = std::max(open.frameX1, box.x1);
  open.frameTop = std::max(open.frameTop, box.top);
  open.frameBottom = std::min(open.frameBottom, box.bottom);
  TextLine& line = open.line;
  line.angle = open.angle;
  line.x0 = open.frameX0;
  line.x1 = open.frameX1;
  line.top = open.frameTop;
  line.bottom = open.frameBottom;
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
  bool afterOffPage = false;  // the last measured character was left out (off the page, unseen)
  uint32_t pendingHigh = 0;
  FontMap fonts(raw.fonts, *context.weightFamilies);
  StyleCache styles;
  const std::vector<int32_t> markLetters = MarkLetters(raw);
  const std::vector<double> letterSpacings = LetterSpacingByObject(raw);
  // Characters of vertical columns stand upright on the page although the
  // columns are read in a turned frame: their turn is measured on the page.
  TextFrame turnFrame = frame;
  if (frame.columns) turnFrame.quarterTurns = 0;
  for (size_t k = 0; k < chars.size(); ++k) {
    const RawChar& rc = chars[k];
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
      if (!afterOffPage) AppendGeneratedChar(open, code);
      continue;
    }
    // Text parked beside the visible page (slides keep overlays there) is no
    // body text, nor is text the page does not show (a scan's text layer:
    // such a page is then taken as the scan it shows).
    afterOffPage = rc.invisible || (raw.hasVisibleArea && IsOffPage(rc, raw.visibleArea));
    if (afterOffPage) continue;
    const double turn =
        rc.matrixOk ? TurnFromFrame(turnFrame, rc.matrixA, rc.matrixB, rc.matrixC, rc.matrixD) : 0;
    // A character at another angle than the open line's never joins it.
    if (!open.line.chars.empty() && TurnsDiffer(turn, open.angle)) FlushLine(open, page);

    MeasuredChar m;
    m.code = code;
    m.originX = rc.originX;
    m.originY = rc.originY;
    m.boxOk = rc.boxOk;
    m.boxLeft = rc.boxLeft;
    m.boxTop = rc.boxTop;
    m.boxRight = rc.boxRight;
    m.boxBottom = rc.boxBottom;
    if (!markLetters.empty() && markLetters[k] >= 0) {
      PlaceOnLetter(m, chars[static_cast<size_t>(markLetters[k])]);
    }
    ToTextFrame(frame, m);
    m.size = FixFontSize(rc.fontSize, m.boxOk, m.boxTop - m.boxBottom);
    FrameBox frameBox;
    if (turn != 0) frameBox = TurnIntoOwnFrame(m, turn, m.size);

    BreakAtBaselineJump(open, page, m.originY, m.size);
    const double letterSpacing =
        rc.textObject < letterSpacings.size() ? letterSpacings[rc.textObject] : 0;
    m.style = StyleOf(rc, m.size, letterSpacing, page, fonts, styles);
    if (rc.control >= 0 && static_cast<size_t>(rc.control) < raw.controls.size()) {
      m.style = ControlStyle(page, m.style, raw.controls[static_cast<size_t>(rc.control)]);
    }
    if (open.line.chars.empty()) open.angle = turn;
    if (marks != nullptr) {
      m.link = marks->LinkOf(rc);
      m.element = marks->ElementOf(rc);
    }
    AppendMeasuredChar(open, m);
    if (turn != 0) KeepFrameBox(open, frameBox);
  }
  FlushLine(open, page);

  if (frame.columns) {
    AssembleColumns(page);
  } else {
    AttachLoneMarks(page);
    MergeLineFragments(page);
    JoinRightToLeftPieces(page);
  }
  for (TextLine& line : page.lines) {
    CombineSpacingAccents(line);
    CyrillicIInCyrillicWords(line);
  }
  CyrillicIAsWord(page.lines);
  // The page's rulings share the coordinates of text read upright on a page
  // shown as it is drawn; any other frame's lines are not matched to them.
  if (frame.quarterTurns == 0 && raw.quarterTurnsShown == 0) {
    DecorateCharacters(page);
  } else {
    page.rulings = PageRulings{};
  }
  for (TextLine& line : page.lines) {
    ToLogicalOrder(line);
    NormaliseMarks(line);
    BuildRuns(page, line, context.spareChars, context.keepWordPlaces);
  }
  if (marks != nullptr) {
    page.links = marks->links();
    page.elements = marks->elements();
  }
}

void ReleaseSpareRoom(PageContent& page) {
  page.lines.shrink_to_fit();
  for (TextLine& line : page.lines) {
    line.runs.shrink_to_fit();
    for (TextRun& run : line.runs) run.text.shrink_to_fit();
  }
}

int64_t LineCharCount(const PageContent& page) {
  int64_t count = 0;
  for (const TextLine& line : page.lines) count += line.charCount;
  return count;
}

}  // namespace leaf
