// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/blocks.h"

#include <algorithm>
#include <cmath>

#include "core/base/utf8.h"
#include "core/layout/char_classes.h"
#include "core/layout/line_building.h"
#include "core/layout/page_geometry.h"
#include "core/layout/reading_direction.h"
#include "core/layout/tables.h"
#include "core/layout/text_scan.h"

namespace leaf {
namespace {

// Distances below are in font sizes of the larger of the two lines involved
// unless they say otherwise; "share" means a share of the page's text width.

// The page's usual line spacing is measured over neighbouring lines of the
// same size (within half a point) that neither overlap by more than 0.3 sizes
// nor stand further apart than 1.5 sizes; without such pairs it is a tenth.
constexpr double kSpacingPairMostOverlap = 0.3;
constexpr double kSpacingPairMostGap = 1.5;
constexpr double kSameSizePoints = 0.5;
constexpr double kUsualGapWithoutPairs = 0.1;

// Paragraph breaks. A line whose top lies this far above the previous
// line's top starts a new column.
constexpr double kNewColumnRise = 0.5;
// A gap this much larger than the page's usual spacing ends a paragraph.
constexpr double kParagraphGapAllowance = 0.35;
// A size change larger than this share of the size ends a paragraph.
constexpr double kSizeChangeShare = 0.15;
// A line starting between these distances right of the previous line's
// start is a new paragraph's first-line indent (once a paragraph has two lines).
constexpr double kIndentLeast = 0.8;
constexpr double kIndentMost = 6;
// A sentence-ending line shorter than the next by this share of the next
// line's width ends its paragraph.
constexpr double kShortLastLineShare = 0.15;

// Alignment. A centred line's centre lies within 0.8 sizes or 3 % of the
// text width of the text's centre, and it starts more than 5 % inside.
constexpr double kCentreToleranceSizes = 0.8;
constexpr double kCentreToleranceShare = 0.03;
constexpr double kCentredInsetShare = 0.05;
// A single right-aligned line ends within 2 % of the text's right edge and
// starts beyond 40 % of the text width.
constexpr double kRightEdgeShare = 0.02;
constexpr double kRightStartShare = 0.4;
// Justified: every line but the last ends within 1.2 % of the text width (at
// least 1.5 points) of the paragraph's rightmost end; of two lines, the last
// must also be shorter by a tenth of the text width.
constexpr double kJustifiedEndShare = 0.012;
constexpr double kJustifiedEndPoints = 1.5;
constexpr double kTwoLineLastShortShare = 0.1;

// Indents: differences under 2 points are noise; a left indent takes at most
// 60 % of the text width, a first-line indent at most half.
constexpr double kIndentNoisePoints = 2;
constexpr double kMostLeftIndentShare = 0.6;
constexpr double kMostFirstLineShare = 0.5;

// Space after: the gap to the next paragraph beyond the usual spacing, at
// most 36 points; the page's last paragraph takes half its size.
constexpr double kLastParagraphGapSizes = 0.5;
constexpr double kMostSpaceAfterPoints = 36;

bool IsAsciiLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsAsciiUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }

// Line-gap ratio typical of the page: the upper median of the gaps between
// neighbouring lines of similar size, over their font size.
double MedianGap(const std::vector<TextLine>& lines) {
  std::vector<double> ratios;
  for (size_t i = 1; i < lines.size(); ++i) {
    const TextLine& above = lines[i - 1];
    const TextLine& below = lines[i];
    const double d = std::max(above.fontSize, below.fontSize);
    const double gap = above.bottom - below.top;
    if (gap > -kSpacingPairMostOverlap * d && gap < kSpacingPairMostGap * d &&
        std::fabs(above.fontSize - below.fontSize) < kSameSizePoints) {
      ratios.push_back(gap / d);
    }
  }
  if (ratios.empty()) return kUsualGapWithoutPairs;
  const auto middle = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2);
  std::nth_element(ratios.begin(), middle, ratios.end());
  return *middle;
}

struct PageMeasures {
  double minX = 1e9;
  double maxX = -1e9;
  double width = 1;  // E: the text width, at least 1
  double centre = 0;
  double medianGap = kUsualGapWithoutPairs;
};

PageMeasures MeasurePage(const std::vector<TextLine>& lines) {
  PageMeasures m;
  m.minX = TextEdge(lines);
  for (const TextLine& line : lines) m.maxX = std::max(m.maxX, line.x1);
  m.width = std::max(m.maxX - m.minX, 1.0);
  m.centre = (m.minX + m.maxX) / 2;
  m.medianGap = MedianGap(lines);
  return m;
}

// The measures of a page seen from the right edge, for right-to-left
// paragraphs (whose lines are mirrored likewise: LinesFromTheirStart).
PageMeasures Mirrored(PageMeasures m) {
  const double minX = m.minX;
  m.minX = -m.maxX;
  m.maxX = -minX;
  m.centre = -m.centre;
  return m;
}

// Whether line f continues the paragraph whose last line is g.
bool ContinuesParagraph(const TextLine& g, const TextLine& f, size_t paragraphLines,
                        const PageMeasures& m) {
  if (f.rightToLeft != g.rightToLeft) return false;
  const double l = std::max(f.fontSize, g.fontSize);
  const bool above = f.top > g.top + kNewColumnRise * l;
  if (above) {
    // The top of a new column: only an unfinished sentence carries over.
    return !EndsSentence(g.text) && std::fabs(f.fontSize - g.fontSize) < kSameSizePoints &&
           IsAllBold(f) == IsAllBold(g) && !IsListItem(f.text) && !f.text.empty() &&
           !IsAsciiUpper(static_cast<unsigned char>(f.text.front()));
  }
  if ((g.bottom - f.top) / l > m.medianGap + kParagraphGapAllowance) return false;
  if (std::fabs(f.fontSize - g.fontSize) > kSizeChangeShare * l) return false;
  if (IsAllBold(f) != IsAllBold(g)) return false;
  if (IsListItem(f.text)) return false;
  if (g.x0 + kIndentLeast * l < f.x0 && f.x0 < g.x0 + kIndentMost * l && paragraphLines >= 2) {
    return false;
  }
  if (g.x1 < f.x1 - kShortLastLineShare * (f.x1 - f.x0) && EndsSentence(g.text)) return false;
  if (g.x0 > f.x1 || f.x0 > g.x1) return false;
  return true;
}

struct LineRange {
  size_t first = 0;
  size_t end = 0;  // one past the last line
};

// What the structure's hints say about line i following line i - 1: 1
// continues the paragraph, -1 breaks it, 0 leaves it to the layout.
int HintedBreak(const PageHints* hints, size_t i) {
  if (hints == nullptr || i >= hints->lines.size()) return 0;
  const LineHint& g = hints->lines[i - 1];
  const LineHint& f = hints->lines[i];
  if (g.endsParagraph || g.group != f.group) return -1;
  if (f.group >= 0 && f.heading > 0 && g.heading > 0) return 1;
  return 0;
}

std::vector<LineRange> GroupLines(const std::vector<TextLine>& lines, const PageMeasures& m,
                                  const PageHints* hints) {
  std::vector<LineRange> paragraphs;
  for (size_t i = 0; i < lines.size(); ++i) {
    const int hinted = i == 0 ? 0 : HintedBreak(hints, i);
    if (paragraphs.empty() || hinted < 0 ||
        (hinted == 0 && !ContinuesParagraph(lines[paragraphs.back().end - 1], lines[i],
                                            paragraphs.back().end - paragraphs.back().first, m))) {
      paragraphs.push_back({i, i + 1});
    } else {
      paragraphs.back().end = i + 1;
    }
  }
  return paragraphs;
}

Alignment ParagraphAlignment(const std::vector<TextLine>& lines, LineRange r,
                             const PageMeasures& m) {
  const double e = m.width;
  const size_t count = r.end - r.first;
  bool centred = true;
  double v = -1e9;  // rightmost end of the paragraph
  for (size_t i = r.first; i < r.end; ++i) {
    const TextLine& line = lines[i];
    v = std::max(v, line.x1);
    const double tolerance = std::max(kCentreToleranceSizes * line.fontSize, kCentreToleranceShare * e);
    if (!(tolerance > std::fabs((line.x0 + line.x1) / 2 - m.centre) &&
          line.x0 > m.minX + kCentredInsetShare * e)) {
      centred = false;
    }
  }
  if (centred) return Alignment::kCentre;
  const TextLine& first = lines[r.first];
  if (count == 1 && first.x1 > m.maxX - kRightEdgeShare * e &&
      first.x0 > m.minX + kRightStartShare * e) {
    return Alignment::kRight;
  }
  if (count >= 2) {
    bool full = true;
    for (size_t i = r.first; i + 1 < r.end; ++i) {
      if (!(lines[i].x1 >= v - std::max(kJustifiedEndShare * e, kJustifiedEndPoints))) full = false;
    }
    if (full && (count != 2 || lines[r.end - 1].x1 < v - kTwoLineLastShortShare * e)) {
      return Alignment::kJustified;
    }
  }
  return Alignment::kLeft;
}

// The heading level of a paragraph: the structure's when it has a say, the
// size rule's otherwise (when the options and the structure allow it).
int32_t ParagraphHeading(double avg, size_t textBytes, size_t count, LineRange r,
                         const DocumentStats& stats, const Options& options,
                         const PageHints* hints) {
  if (hints != nullptr && r.first < hints->lines.size()) {
    const int32_t hinted = hints->lines[r.first].heading;
    if (hinted > 0) return hinted;
    if (hinted == kBodyText || !hints->sizeHeadings) return 0;
  }
  return options.headings ? HeadingLevel(avg, textBytes, count, stats) : 0;
}

TextBlock MakeBlock(const std::vector<TextLine>& lines, LineRange r, const PageMeasures& m,
                    double nextTop, bool hasNext, const DocumentStats& stats,
                    const Options& options, const PageHints* hints) {
  TextBlock block;
  const size_t count = r.end - r.first;
  double sizeSum = 0;
  size_t textBytes = 0;
  double laterLeft = 1e9;  // smallest x0 of the lines after the first
  int64_t chars = 0;  // characters of the paragraph
  for (size_t i = r.first; i < r.end; ++i) {
    const TextLine& line = lines[i];
    AppendLineToBlock(block.runs, line, stats, i == r.first);
    sizeSum += line.fontSize;
    textBytes += line.text.size();
    chars += line.charCount;
    if (i > r.first) laterLeft = std::min(laterLeft, line.x0);
  }
  const double avg = sizeSum / static_cast<double>(count);
  const TextLine& first = lines[r.first];

  block.alignment = ParagraphAlignment(lines, r, m);
  if (block.alignment == Alignment::kLeft || block.alignment == Alignment::kJustified) {
    double w = (count > 1 ? laterLeft : first.x0) - m.minX;
    if (w < kIndentNoisePoints) w = 0;
    block.leftIndent = std::min(kMostLeftIndentShare * m.width, w);
    const double d = first.x0 - m.minX - block.leftIndent;
    block.firstLineIndent = std::fabs(d) < kIndentNoisePoints
                                ? 0
                                : std::clamp(d, -block.leftIndent, kMostFirstLineShare * m.width);
  }

  const double gap = hasNext ? lines[r.end - 1].bottom - nextTop : kLastParagraphGapSizes * avg;
  block.spaceAfter = std::clamp(gap - avg * m.medianGap, 0.0, kMostSpaceAfterPoints);
  // A single large character (a drop capital, one character of a vertical
  // column) is no heading.
  block.headingLevel =
      chars > 1 ? ParagraphHeading(avg, textBytes, count, r, stats, options, hints) : 0;
  block.pageBreakBefore = false;
  block.rightToLeft = first.rightToLeft;
  return block;
}

// Which of the page's lines stay out of its paragraphs: those a table took
// and diagonal text (a watermark, a stamp), written on its own.
std::vector<bool> LinesLeftOut(const std::vector<TextLine>& lines,
                               const std::vector<PlacedTable>& tables) {
  std::vector<bool> taken(lines.size(), false);
  for (const PlacedTable& table : tables) {
    for (size_t i : table.lines) taken[i] = true;
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    if (IsDiagonalTurn(lines[i].angle)) taken[i] = true;
  }
  return taken;
}

// Where each table goes among the lines left in: before the line of this
// index. Paragraphs never run across a table.
std::vector<size_t> TablePlaces(const std::vector<bool>& leftOut,
                                const std::vector<PlacedTable>& tables) {
  std::vector<size_t> places;
  for (const PlacedTable& table : tables) {
    size_t before = 0;
    for (size_t i = 0; i < table.lines.front(); ++i) before += !leftOut[i];
    places.push_back(before);
  }
  return places;
}

void SplitAtPlaces(std::vector<LineRange>& paragraphs, const std::vector<size_t>& places) {
  std::vector<LineRange> out;
  for (const LineRange& r : paragraphs) {
    size_t first = r.first;
    for (size_t place : places) {
      if (place > first && place < r.end) {
        out.push_back({first, place});
        first = place;
      }
    }
    out.push_back({first, r.end});
  }
  paragraphs.swap(out);
}

}  // namespace

std::vector<TextBlock> BuildCellParagraphs(const std::vector<TextLine>& lines, double left,
                                           double right, const DocumentStats& stats) {
  std::vector<TextBlock> blocks;
  if (lines.empty()) return blocks;
  PageMeasures m;
  m.minX = left;
  m.maxX = std::max(right, left + 1);
  m.width = m.maxX - m.minX;
  m.centre = (m.minX + m.maxX) / 2;
  m.medianGap = MedianGap(lines);
  Options options;
  options.headings = false;
  const std::vector<LineRange> paragraphs = GroupLines(lines, m, nullptr);
  for (size_t p = 0; p < paragraphs.size(); ++p) {
    const bool hasNext = p + 1 < paragraphs.size();
    const double nextTop = hasNext ? lines[paragraphs[p + 1].first].top : 0;
    blocks.push_back(MakeBlock(lines, paragraphs[p], m, nextTop, hasNext, stats, options, nullptr));
    if (!hasNext) blocks.back().spaceAfter = 0;
  }
  return blocks;
}

bool EndsSentence(std::string_view text) {
  for (size_t i = text.size(); i-- > 0;) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    switch (c) {
      // Whitespace, closing quotes (the bytes of U+201D count on their own)
      // and parentheses may follow the final mark.
      case ' ':
      case '\t':
      case '"':
      case '\'':
      case 0xE2:
      case 0x80:
      case 0x9D:
      case ')':
        continue;
      default:
        return c == '!' || c == '.' || c == ':' || c == ';' || c == '?';
    }
  }
  return false;
}

bool IsListItem(std::string_view text) {
  static constexpr std::string_view kMarkers[] = {
      "\xE2\x80\xA2",   // U+2022 bullet
      "\xE2\x97\x8F",   // U+25CF black circle
      "\xE2\x96\xAA",   // U+25AA black small square
      "\xE2\x97\xA6",   // U+25E6 white bullet
      "\xEF\x82\xB7",   // U+F0B7 Symbol-font bullet
      "\xE2\x80\x93 ",  // U+2013 en dash and a space
      "\xE2\x96\xA0",   // U+25A0 black square
      "- ",
      "* ",
      "\xC2\xB7",       // U+00B7 middle dot
  };
  for (std::string_view marker : kMarkers) {
    if (text.starts_with(marker)) return true;
  }
  size_t n = 0;
  bool allDigits = true;
  while (n < text.size() && n < 4) {
    const unsigned char c = static_cast<unsigned char>(text[n]);
    if (IsAsciiDigit(c)) {
      ++n;
    } else if (IsAsciiLetter(c)) {
      allDigits = false;
      ++n;
    } else {
      break;
    }
  }
  return n >= 1 && text.size() > n + 1 && (text[n] == '.' || text[n] == ')') &&
         text[n + 1] == ' ' && (allDigits || n == 1);
}

bool IsBrokenWord(std::string_view lineEnd, std::string_view nextStart) {
  const size_t n = lineEnd.size();
  if (n < 2 || lineEnd[n - 1] != '-' || nextStart.empty()) return false;
  const uint32_t before = DecodeUtf8At(lineEnd, LastSequenceStart(lineEnd.substr(0, n - 1)));
  const uint32_t after = DecodeUtf8At(nextStart, 0);
  // A capital after the break keeps the hyphen ("Anglo-" + "Saxon").
  return IsAlphabetic(before) && IsAlphabetic(after) && !IsCapital(after);
}

bool IsAllBold(const TextLine& line) {
  if (line.runs.empty()) return false;
  for (const TextRun& run : line.runs) {
    if (run.bold) continue;
    if (run.text.find_first_not_of(' ') != std::string::npos) return false;
  }
  return true;
}

void AppendLineToBlock(std::vector<TextRun>& blockRuns, const TextLine& line,
                       const DocumentStats& stats, bool isFirstLine) {
  if (!isFirstLine && !blockRuns.empty()) {
    std::string& last = blockRuns.back().text;
    const std::string_view first =
        line.runs.empty() ? std::string_view() : std::string_view(line.runs.front().text);
    if (IsBrokenWord(last, first)) {
      last.pop_back();  // "hyphen-" + "ated" joins as "hyphenated", "кори-" + "сним" as "корисним"
    } else if (!last.empty() && !first.empty() &&
               IsCjk(DecodeUtf8At(last, LastSequenceStart(last))) &&
               IsCjk(DecodeUtf8At(first, 0))) {
      // CJK text runs on across line ends without a space.
    } else if (!last.empty() && last.back() != ' ' && last.back() != '\t') {
      const int32_t link = blockRuns.back().link;
      if (link >= 0 && (line.runs.empty() || line.runs.front().link != link)) {
        // The space after a link's last word is no part of the link.
        TextRun space = blockRuns.back();
        space.text.clear();
        space.text.push_back(' ');
        space.link = -1;
        blockRuns.push_back(std::move(space));
      } else {
        last.push_back(' ');
      }
    }
  }
  for (const TextRun& run : line.runs) {
    const bool defaultFont = run.font == stats.defaultFont;
    if (!blockRuns.empty()) {
      TextRun& previous = blockRuns.back();
      if ((defaultFont ? previous.font.empty() : previous.font == run.font) &&
          previous.size == run.size && previous.bold == run.bold &&
          previous.italic == run.italic && previous.color == run.color &&
          previous.rightToLeft == run.rightToLeft && previous.link == run.link) {
        previous.text += run.text;
        continue;
      }
    }
    TextRun copy = run;
    if (defaultFont) copy.font.clear();
    blockRuns.push_back(std::move(copy));
  }
}

double TextEdge(const std::vector<TextLine>& lines) {
  double edge = 1e9;
  for (const TextLine& line : lines) edge = std::min(edge, line.x0);
  return edge;
}

std::vector<size_t> PicturesInReadingOrder(const PageContent& page) {
  std::vector<size_t> pictures(page.images.size());
  for (size_t i = 0; i < pictures.size(); ++i) pictures[i] = i;
  if (page.scanned) return pictures;
  std::stable_sort(pictures.begin(), pictures.end(), [&page](size_t a, size_t b) {
    return page.images[a].top > page.images[b].top;
  });
  return pictures;
}

std::vector<BodyItem> BuildBlocks(const PageContent& page, const DocumentStats& stats,
                                  const Options& options) {
  return BuildBlocks(page, stats, options, nullptr, nullptr);
}

std::vector<BodyItem> BuildBlocks(const PageContent& page, const DocumentStats& stats,
                                  const Options& options, const PageHints* hints,
                                  std::vector<ItemLines>* itemLines) {
  std::vector<BodyItem> items;
  if (itemLines != nullptr) itemLines->clear();
  // Pictures, tables and diagonal text: items made of no paragraph's lines.
  const auto addUnlined = [&items, itemLines](BodyItem item) {
    items.push_back(std::move(item));
    if (itemLines != nullptr) itemLines->push_back({});
  };
  const auto pictureItem = [&page](size_t index) {
    const PageImage& image = page.images[index];
    BodyItem item;
    item.kind = BodyItemKind::kPicture;
    item.picture.image = index;
    item.picture.alignment = PictureAlignment(page, image.left, image.right);
    if (PictureUnderText(page, image)) {
      item.picture.behindText = true;
      item.picture.pageLeft = image.left;
      item.picture.pageTop = page.height - image.top;
    }
    return item;
  };
  const std::vector<size_t> pictures = PicturesInReadingOrder(page);
  if (page.scanned) {
    for (size_t i : pictures) addUnlined(pictureItem(i));
    return items;
  }
  size_t nextPicture = 0;

  // Tables take their text out of the page's lines and stand where it began.
  std::vector<PlacedTable> tables;
  if (options.tables) tables = FindTables(page, stats);
  const std::vector<bool> leftOut = LinesLeftOut(page.lines, tables);
  const std::vector<size_t> places = TablePlaces(leftOut, tables);
  size_t nextTable = 0;
  const auto tableItem = [&tables](size_t index) {
    BodyItem item;
    item.kind = BodyItemKind::kTable;
    item.table = std::move(tables[index].table);
    return item;
  };

  // Diagonal text is written after the body as one paragraph of its own.
  std::vector<const TextLine*> diagonal;
  std::vector<TextLine> measured;  // every line but the diagonal ones
  std::vector<TextLine> kept;      // the lines of the page's paragraphs
  std::vector<size_t> origin;      // each kept line's index among the page's
  PageHints keptHints;             // the hints of the kept lines
  const bool allKept = std::find(leftOut.begin(), leftOut.end(), true) == leftOut.end();
  for (size_t i = 0; i < page.lines.size() && !allKept; ++i) {
    const TextLine& line = page.lines[i];
    if (IsDiagonalTurn(line.angle)) {
      diagonal.push_back(&line);
      continue;
    }
    measured.push_back(line);
    if (leftOut[i]) continue;
    kept.push_back(line);
    origin.push_back(i);
    if (hints != nullptr && i < hints->lines.size()) keptHints.lines.push_back(hints->lines[i]);
  }
  if (hints != nullptr && !allKept) {
    keptHints.sizeHeadings = hints->sizeHeadings;
    hints = &keptHints;
  }
  const auto pageLine = [&origin, allKept](size_t i) { return allKept ? i : origin[i]; };
  const PageMeasures measures = MeasurePage(allKept ? page.lines : measured);
  const PageMeasures mirrored = Mirrored(measures);
  std::vector<TextLine> mirroredLines;
  const std::vector<TextLine>& lines = LinesFromTheirStart(allKept ? page.lines : kept, mirroredLines);
  std::vector<LineRange> paragraphs = GroupLines(lines, measures, hints);
  SplitAtPlaces(paragraphs, places);
  items.reserve(paragraphs.size() + pictures.size() + tables.size());
  for (size_t p = 0; p < paragraphs.size(); ++p) {
    const LineRange r = paragraphs[p];
    const double firstTop = lines[r.first].top;
    // A picture whose top is no more than a point below the paragraph's comes first.
    while (nextPicture < pictures.size() && page.images[pictures[nextPicture]].top >= firstTop - 1) {
      addUnlined(pictureItem(pictures[nextPicture++]));
    }
    while (nextTable < tables.size() && places[nextTable] <= r.first) {
      addUnlined(tableItem(nextTable++));
    }
    const bool tableNext = nextTable < tables.size() && places[nextTable] <= r.end;
    const bool hasNext = p + 1 < paragraphs.size() || tableNext;
    const double nextTop = tableNext ? tables[nextTable].top
                           : hasNext ? lines[paragraphs[p + 1].first].top
                                     : 0;
    BodyItem item;
    item.block = MakeBlock(lines, r, lines[r.first].rightToLeft ? mirrored : measures, nextTop,
                           hasNext, stats, options, hints);
    items.push_back(std::move(item));
    if (itemLines != nullptr) itemLines->push_back({pageLine(r.first), pageLine(r.end - 1) + 1});
  }
  while (nextTable < tables.size()) addUnlined(tableItem(nextTable++));
  while (nextPicture < pictures.size()) addUnlined(pictureItem(pictures[nextPicture++]));
  if (!diagonal.empty()) {
    BodyItem item;
    for (const TextLine* line : diagonal) {
      AppendLineToBlock(item.block.runs, *line, stats, line == diagonal.front());
    }
    item.block.alignment = Alignment::kLeft;
    item.block.headingLevel = 0;
    addUnlined(std::move(item));
  }
  return items;
}

}  // namespace leaf
