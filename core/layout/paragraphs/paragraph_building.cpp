// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/paragraphs/paragraph_building.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "core/base/median.h"
#include "core/base/utf8.h"
#include "core/layout/paragraphs/columns.h"
#include "core/layout/paragraphs/reading_direction.h"
#include "core/layout/scripts/char_classes.h"
#include "core/layout/text/line_pitch.h"

namespace leaf {
namespace {


// Distances below are in font sizes of the larger of the two lines involved
// unless they say otherwise; "share" means a share of the width of the
// line's column (FindColumns: the page's text width outside columns).

// The page's usual line spacing is measured over neighbouring lines of the
// same size (within half a point) that neither overlap by more than 0.3 sizes
// nor stand further apart than 1.5 sizes; without such pairs it is a tenth.
constexpr double kSpacingPairMostOverlap = 0.3;
constexpr double kSpacingPairMostGap = 1.5;
constexpr double kSameSizePoints = 0.5;
constexpr double kUsualGapWithoutPairs = 0.1;

// Paragraph breaks. A gap this much larger than the page's usual spacing
// ends a paragraph.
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
// A line had room for the next line's first word when its column's width
// less its own exceeds the word (with its blank) by this factor and a size:
// widths are estimated from the next line's mean advance.
constexpr double kRoomMargin = 1.25;
// Lines set one under another on purpose are short: under half the column.
constexpr double kShortLineShare = 0.5;
// A line that wrapped ends nearer its column's right edge than a long word:
// 15 % of the column's width or 6 sizes, whichever is more.
constexpr double kFullLineRoomShare = 0.15;
constexpr double kFullLineRoomSizes = 6;

// Alignment, each line measured in its own column. Lines of a centred
// paragraph have their centres within 0.8 sizes or 3 % of the column's
// centre; so has a single centred line, which has nothing else to agree
// with, and it starts more than 5 % inside and where no other line of its
// column starts (one that does is set at an indent, as a definition's body).
constexpr double kCentreToleranceSizes = 0.8;
constexpr double kCentreToleranceShare = 0.03;
constexpr double kCentredInsetShare = 0.05;
// A single right-aligned line ends within 2 % of the column's right edge and
// starts beyond 40 % of its width; so do both lines of a right-aligned pair.
constexpr double kRightEdgeShare = 0.02;
constexpr double kRightStartShare = 0.4;
// Edges agree within a tenth of a character's size: a justified line ends
// where its column does, while ragged lines that merely run long fall short
// of it by parts of a word. Centres of centred lines agree within a quarter.
constexpr double kSameEdgeSizes = 0.1;
constexpr double kSameCentreSizes = 0.25;
// A column's right edge is a justified measure when at least two and a
// quarter of its lines end on it (ragged text has one line in ten or fewer
// there, justified text a third or more). A paragraph whose lines before the
// last end there is justified; of two lines, the last must not.
constexpr size_t kMeasureLeastLines = 2;
constexpr double kMeasureLeastShare = 0.25;

// Indents, from the left edge of the line's column: differences under 2
// points are noise; a left indent takes at most 60 % of the column's width,
// a first-line indent at most half.
constexpr double kIndentNoisePoints = 2;
constexpr double kMostLeftIndentShare = 0.6;
constexpr double kMostFirstLineShare = 0.5;

// Space after: the gap to the next paragraph beyond the usual spacing, at
// most 36 points; the page's last paragraph takes half its size. Before the
// next paragraph of the page, the gap is what lies between the boxes of
// the two lines as they are set (each at its paragraph's line pitch).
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
  return UpperMedian(ratios);
}

// Each line's column, seen from the line's start: mirrored for a
// right-to-left line as its box is (LinesFromTheirStart).
std::vector<ColumnSpan> ColumnsFromTheirStart(const std::vector<TextLine>& pageLines,
                                             const std::vector<ColumnSpan>& columns) {
  std::vector<ColumnSpan> spans = columns;
  for (size_t i = 0; i < spans.size(); ++i) {
    if (pageLines[i].rightToLeft) spans[i] = {-columns[i].right, -columns[i].left};
  }
  return spans;
}

// Characters of the first word of a line, up to its first blank.
size_t FirstWordChars(std::string_view text) {
  size_t chars = 0;
  for (size_t at = 0; at < text.size() && text[at] != ' ' && text[at] != '\t';) {
    at += DecodeUtf8(text, at).length;
    ++chars;
  }
  return chars;
}

// Whether line g ended early: the `room` it left (points) would have held
// the first word of the next line f, which a line that wrapped would have taken.
bool EndedEarly(const TextLine& g, double room, const TextLine& f) {
  if (f.charCount <= 0 || f.x1 <= f.x0) return false;
  const double advance = (f.x1 - f.x0) / static_cast<double>(f.charCount);
  const double word = advance * static_cast<double>(FirstWordChars(f.text) + 1);
  return room > kRoomMargin * word + std::max(f.fontSize, g.fontSize);
}

// A line that starts with a small letter continues a sentence.
bool StartsLowerCase(std::string_view text) {
  return !text.empty() && IsSmallLetter(DecodeUtf8At(text, 0));
}

// A line that starts with a capital or a digit may start a line of its own.
bool StartsOnItsOwn(std::string_view text) {
  if (text.empty()) return false;
  const uint32_t c = DecodeUtf8At(text, 0);
  return IsCapital(c) || (c >= '0' && c <= '9');
}

// Whether the text starts with a dash and a blank: a dash list's marker,
// or, in running text, a dash that a line break put first.
bool StartsWithDash(std::string_view text) {
  return text.starts_with("- ") || text.starts_with("\xE2\x80\x93 ");
}

// The lines a break between paragraphs is judged on: the paragraph so far
// (its first line and its last, g) and the line f after it, each with its column.
struct LinePair {
  const TextLine& opening;  // the paragraph's first line
  const TextLine& g;
  const ColumnSpan& gColumn;
  const TextLine& f;
  size_t paragraphLines;
  size_t gIndex;  // g's index among the page's lines
};

// What stands beside the lines: all of them, and the page's pictures (as
// drawn, left to right).
struct Surroundings {
  const std::vector<TextLine>& lines;
  const std::vector<PageBox>& pictures;
};

// Whether nothing (no other line, no picture) stands beside line `g`
// between its end and `right`: its room there is really free.
bool RoomIsFree(const Surroundings& around, size_t g, double right) {
  const TextLine& line = around.lines[g];
  const auto beside = [&line, right](double left, double boxRight, double bottom, double top) {
    return bottom < line.top && top > line.bottom && boxRight > line.x1 && left < right;
  };
  for (size_t i = 0; i < around.lines.size(); ++i) {
    const TextLine& other = around.lines[i];
    if (i == g || other.rightToLeft != line.rightToLeft) continue;
    if (beside(other.x0, other.x1, other.bottom, other.top)) return false;
  }
  for (const PageBox& box : around.pictures) {
    // Right-to-left lines are measured mirrored.
    const double left = line.rightToLeft ? -box.right : box.left;
    const double boxRight = line.rightToLeft ? -box.left : box.right;
    if (beside(left, boxRight, box.bottom, box.top)) return false;
  }
  return true;
}

// Whether line f continues the paragraph whose last line is g.
bool ContinuesParagraph(const LinePair& pair, const Surroundings& around, double medianGap) {
  const TextLine& g = pair.g;
  const TextLine& f = pair.f;
  const size_t paragraphLines = pair.paragraphLines;
  if (f.rightToLeft != g.rightToLeft) return false;
  const double l = std::max(f.fontSize, g.fontSize);
  if (StartsHigher(g, f)) {
    // The top of a new column: only an unfinished sentence carries over.
    return !EndsSentence(g.text) && std::fabs(f.fontSize - g.fontSize) < kSameSizePoints &&
           IsAllBold(f) == IsAllBold(g) && !IsListItem(f.text) && !f.text.empty() &&
           !IsAsciiUpper(static_cast<unsigned char>(f.text.front()));
  }
  if ((g.bottom - f.top) / l > medianGap + kParagraphGapAllowance) return false;
  // A line that ends with a form field is a form's row (a label and its
  // field): the field reaching the edge makes it no full line of a paragraph.
  if (!g.runs.empty() && g.runs.back().control != nullptr) return false;
  if (std::fabs(f.fontSize - g.fontSize) > kSizeChangeShare * l) return false;
  if (IsAllBold(f) != IsAllBold(g)) return false;
  const bool openedAsItem = IsListItem(pair.opening.text);
  const bool gFilled = !EndedEarly(g, pair.gColumn.right - g.x1, f);
  if (IsListItem(f.text)) {
    // A dash a full line wrapped onto the next within a sentence is no
    // list's marker, unless the paragraph is itself a dash's item.
    const bool wrappedDash = StartsWithDash(f.text) && !openedAsItem && gFilled &&
                             !EndsSentence(g.text) && std::fabs(f.x0 - g.x0) < kIndentLeast * l;
    if (!wrappedDash) return false;
  }
  if (g.x0 + kIndentLeast * l < f.x0 && f.x0 < g.x0 + kIndentMost * l && paragraphLines >= 2) {
    return false;
  }
  // A line starting further in than any first-line indent (a centred title,
  // a right-set line) stands alone above a line starting at the edge, unless
  // it is the rest of a line cut short (at a note's mark, say): one that runs
  // to the edge and starts with no capital or digit.
  if (paragraphLines == 1 && g.x0 > f.x0 + kIndentMost * l && !StartsLowerCase(f.text) &&
      (!gFilled || StartsOnItsOwn(g.text))) {
    return false;
  }
  if (openedAsItem) {
    // A list item ends where a line returns left of its text (or of its
    // label, after its first line), or where one of its lines had room for
    // more and the next starts no continued sentence.
    if (f.x0 < g.x0 - kIndentLeast * l) return false;
    if (!gFilled && !IsBrokenWord(g.text, f.text) && !StartsLowerCase(f.text) &&
        RoomIsFree(around, pair.gIndex, pair.gColumn.right)) {
      return false;
    }
  }
  // Short lines set one under another (an address, a letter's or an
  // essay's opening lines): a line well short of half its column that had
  // room for the next line's first word, which starts no continued
  // sentence, ends there on purpose, unless something stands in that room
  // (text wrapped around a picture or beside other text). Only a paragraph's
  // first line is judged so: lines that follow a longer one in their
  // paragraph are text wrapped short (around a picture in a scan, say).
  const double gWidth = pair.gColumn.right - pair.gColumn.left;
  const bool sameStart = std::fabs(f.x0 - g.x0) <= kIndentNoisePoints;
  const bool sameEnd = std::fabs(f.x1 - g.x1) <= kIndentNoisePoints &&
                       g.x0 > pair.gColumn.left + kRightStartShare * gWidth;
  if (paragraphLines == 1 && (sameStart || sameEnd) && g.x1 - g.x0 < kShortLineShare * gWidth &&
      EndedEarly(g, gWidth - (g.x1 - g.x0), f) &&
      !StartsLowerCase(f.text) && !g.text.ends_with('-') && !g.text.ends_with(',') &&
      RoomIsFree(around, pair.gIndex, pair.gColumn.right)) {
    return false;
  }
  if (g.x1 < f.x1 - kShortLastLineShare * (f.x1 - f.x0) && EndsSentence(g.text)) return false;
  if (g.x0 > f.x1 || f.x0 > g.x1) return false;
  return true;
}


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

std::vector<LineRange> GroupLines(const std::vector<TextLine>& lines,
                                  const std::vector<ColumnSpan>& columns,
                                  const std::vector<PageBox>& pictures, double medianGap,
                                  const PageHints* hints) {
  const Surroundings around{lines, pictures};
  std::vector<LineRange> paragraphs;
  for (size_t i = 0; i < lines.size(); ++i) {
    const int hinted = i == 0 ? 0 : HintedBreak(hints, i);
    if (paragraphs.empty() || hinted < 0 ||
        (hinted == 0 && !ContinuesParagraph({lines[paragraphs.back().first],
                                             lines[paragraphs.back().end - 1],
                                             columns[paragraphs.back().end - 1], lines[i],
                                             paragraphs.back().end - paragraphs.back().first,
                                             paragraphs.back().end - 1},
                                            around, medianGap))) {
      paragraphs.push_back({i, i + 1});
    } else {
      paragraphs.back().end = i + 1;
    }
  }
  return paragraphs;
}

// The lines of a page, each with its column (both seen from the line's
// start) and whether its column's right edge is a justified measure.
struct PageLayout {
  const std::vector<TextLine>& lines;
  const std::vector<ColumnSpan>& columns;
  const std::vector<bool>& onMeasure;
  const std::vector<bool>& sharedStart;
};

// Whether the line ends on its column's right edge.
bool EndsOnEdge(const TextLine& line, const ColumnSpan& column) {
  return column.right - line.x1 <= kSameEdgeSizes * line.fontSize;
}

// For every line: whether its column's right edge is a justified measure.
std::vector<bool> JustifiedMeasures(const std::vector<TextLine>& lines,
                                    const std::vector<ColumnSpan>& columns) {
  struct Tally {
    size_t lines = 0;
    size_t ending = 0;  // lines ending on the column's right edge
  };
  std::map<std::pair<double, double>, Tally> tallies;
  for (size_t i = 0; i < lines.size(); ++i) {
    Tally& t = tallies[{columns[i].left, columns[i].right}];
    ++t.lines;
    if (EndsOnEdge(lines[i], columns[i])) ++t.ending;
  }
  std::vector<bool> onMeasure(lines.size(), false);
  for (size_t i = 0; i < lines.size(); ++i) {
    const Tally& t = tallies[{columns[i].left, columns[i].right}];
    onMeasure[i] = t.ending >= kMeasureLeastLines &&
                   static_cast<double>(t.ending) >= kMeasureLeastShare * static_cast<double>(t.lines);
  }
  return onMeasure;
}

// For every line: whether another line of its column starts where it does.
std::vector<bool> SharedStarts(const std::vector<TextLine>& lines,
                               const std::vector<ColumnSpan>& columns) {
  std::map<std::pair<double, double>, std::vector<double>> starts;
  for (size_t i = 0; i < lines.size(); ++i) {
    starts[{columns[i].left, columns[i].right}].push_back(lines[i].x0);
  }
  for (auto& [column, xs] : starts) std::sort(xs.begin(), xs.end());
  std::vector<bool> shared(lines.size(), false);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::vector<double>& xs = starts[{columns[i].left, columns[i].right}];
    const auto from = std::lower_bound(xs.begin(), xs.end(), lines[i].x0 - kIndentNoisePoints);
    const auto to = std::upper_bound(xs.begin(), xs.end(), lines[i].x0 + kIndentNoisePoints);
    shared[i] = to - from >= 2;  // the line itself and another
  }
  return shared;
}

// A line of CJK characters set one after the other at their natural width
// (one size each): its end says nothing about justification, since every
// such line ends within a character of the measure.
bool FilledCharacterByCharacter(const TextLine& line) {
  if (line.text.empty() || line.charCount < 2) return false;
  if (!IsCjk(DecodeUtf8At(line.text, 0)) ||
      !IsCjk(DecodeUtf8At(line.text, LastSequenceStart(line.text)))) {
    return false;
  }
  const double natural = line.charCount * line.fontSize;
  return std::fabs((line.x1 - line.x0) - natural) <= kSameEdgeSizes * line.fontSize;
}

// The spread (largest less smallest) of values.
struct Spread {
  double least = 1e18;
  double most = -1e18;
  void Add(double v) {
    least = std::min(least, v);
    most = std::max(most, v);
  }
  double Width() const { return most - least; }
};

Alignment ParagraphAlignment(const PageLayout& page, LineRange r) {
  const std::vector<TextLine>& lines = page.lines;
  const size_t count = r.end - r.first;
  const TextLine& first = lines[r.first];
  const ColumnSpan& column = page.columns[r.first];
  const double e = std::max(column.right - column.left, 1.0);
  if (count == 1) {
    const double centre = (column.left + column.right) / 2;
    const double tolerance =
        std::max(kCentreToleranceSizes * first.fontSize, kCentreToleranceShare * e);
    if (std::fabs((first.x0 + first.x1) / 2 - centre) < tolerance &&
        first.x0 > column.left + kCentredInsetShare * e && !page.sharedStart[r.first]) {
      return Alignment::kCentre;
    }
    if (first.x1 > column.right - kRightEdgeShare * e &&
        first.x0 > column.left + kRightStartShare * e) {
      return Alignment::kRight;
    }
    return Alignment::kLeft;
  }

  // Each line's start, end and centre against its own column's edges.
  double sizeSum = 0;
  Spread starts, laterStarts, ends, endsBeforeLast, centres;
  bool centredInColumn = true;
  bool atRightEdge = true;
  bool byCharacter = true;
  for (size_t i = r.first; i < r.end; ++i) {
    const TextLine& line = lines[i];
    const ColumnSpan& c = page.columns[i];
    const double w = std::max(c.right - c.left, 1.0);
    const double centre = (line.x0 + line.x1) / 2 - (c.left + c.right) / 2;
    sizeSum += line.fontSize;
    starts.Add(line.x0 - c.left);
    if (i > r.first) laterStarts.Add(line.x0 - c.left);
    ends.Add(line.x1 - c.right);
    centres.Add(centre);
    if (!(std::fabs(centre) <
          std::max(kCentreToleranceSizes * line.fontSize, kCentreToleranceShare * w))) {
      centredInColumn = false;
    }
    if (line.x1 <= c.right - kRightEdgeShare * w) atRightEdge = false;
    if (i + 1 < r.end) {
      endsBeforeLast.Add(line.x1 - c.right);
      if (!FilledCharacterByCharacter(line)) byCharacter = false;
    }
  }
  const double size = sizeSum / static_cast<double>(count);
  const double same = kSameEdgeSizes * size;
  const bool startsAgree = starts.Width() <= same;

  // Centred: the centres agree and the edges do not.
  if (centredInColumn && !startsAgree && centres.Width() <= kSameCentreSizes * size) {
    return Alignment::kCentre;
  }
  // Right: the right ends agree and the left starts do not. Left-aligned
  // lines after the first share one start; of two lines, both start far in.
  if (atRightEdge && ends.Width() <= same && !startsAgree) {
    const bool right = count == 2 ? starts.least > kRightStartShare * e
                                  : laterStarts.Width() > same;
    if (right) return Alignment::kRight;
  }
  // Justified: the lines before the last end on their column's edge, which
  // is a justified measure: at least two lines do, and a good share of the
  // column's lines. CJK lines filled character by character prove nothing.
  if (byCharacter) return Alignment::kLeft;
  if (!page.onMeasure[r.first]) return Alignment::kLeft;
  if (count >= 3 && endsBeforeLast.least >= -same) return Alignment::kJustified;
  if (count == 2 && EndsOnEdge(first, column) &&
      !EndsOnEdge(lines[r.end - 1], page.columns[r.end - 1])) {
    return Alignment::kJustified;
  }
  return Alignment::kLeft;
}

// The heading level of a paragraph: the structure's when it has a say, the
// size rule's otherwise (when the caller and the structure allow it).
int32_t ParagraphHeading(double avg, size_t textBytes, size_t count, LineRange r,
                         const DocumentStats& stats, bool headings, const PageHints* hints) {
  if (hints != nullptr && r.first < hints->lines.size()) {
    const int32_t hinted = hints->lines[r.first].heading;
    if (hinted > 0) return hinted;
    if (hinted == kBodyText || !hints->sizeHeadings) return 0;
  }
  return headings ? HeadingLevel(avg, textBytes, count, stats) : 0;
}

// The paragraph's line pitch: the median distance between the baselines of
// its lines that follow one another down the page; for a paragraph without
// such lines, the page's usual pitch at its size. 0 when neither is known.
double ParagraphPitch(const std::vector<TextLine>& lines, LineRange r, double pitchRatio) {
  std::vector<double> pitches;
  double sizeSum = 0;
  for (size_t i = r.first; i < r.end; ++i) {
    sizeSum += lines[i].fontSize;
    if (i == r.first) continue;
    const double pitch = PitchBetween(lines[i - 1], lines[i]);
    if (pitch > 0) pitches.push_back(pitch);
  }
  if (pitches.empty()) return pitchRatio * sizeSum / static_cast<double>(r.end - r.first);
  return UpperMedian(pitches);
}

TextBlock MakeBlock(const PageLayout& page, LineRange r, double medianGap, double pitchRatio,
                    double nextTop, bool hasNext, const LineRange* nextParagraph,
                    const DocumentStats& stats, bool headings, const PageHints* hints) {
  const std::vector<TextLine>& lines = page.lines;
  TextBlock block;
  const size_t count = r.end - r.first;
  double sizeSum = 0;
  size_t textBytes = 0;
  double laterLeft = 1e9;  // smallest start of the lines after the first, from their column
  int64_t chars = 0;  // characters of the paragraph
  for (size_t i = r.first; i < r.end; ++i) {
    const TextLine& line = lines[i];
    AppendLineToBlock(block.runs, line, stats, i == r.first);
    sizeSum += line.fontSize;
    textBytes += line.text.size();
    chars += line.charCount;
    if (i > r.first) laterLeft = std::min(laterLeft, line.x0 - page.columns[i].left);
  }
  const double avg = sizeSum / static_cast<double>(count);
  const TextLine& first = lines[r.first];
  const ColumnSpan& column = page.columns[r.first];
  const double width = std::max(column.right - column.left, 1.0);

  // Indents count from the left edge of each line's own column.
  block.alignment = ParagraphAlignment(page, r);
  if (block.alignment == Alignment::kLeft || block.alignment == Alignment::kJustified) {
    const double firstStart = first.x0 - column.left;
    double w = count > 1 ? laterLeft : firstStart;
    if (w < kIndentNoisePoints) w = 0;
    block.leftIndent = std::min(kMostLeftIndentShare * width, w);
    const double d = firstStart - block.leftIndent;
    block.firstLineIndent = std::fabs(d) < kIndentNoisePoints
                                ? 0
                                : std::clamp(d, -block.leftIndent, kMostFirstLineShare * width);
  }

  block.lineSpacing = ParagraphPitch(lines, r, pitchRatio);
  const TextLine& last = lines[r.end - 1];
  double gap = hasNext ? last.bottom - nextTop - avg * medianGap
                       : (kLastParagraphGapSizes - medianGap) * avg;
  if (nextParagraph != nullptr) {
    const TextLine& next = lines[nextParagraph->first];
    if (last.angle == 0 && next.angle == 0) {
      const double nextPitch = ParagraphPitch(lines, *nextParagraph, pitchRatio);
      gap = (last.baseline - LineDescent(last)) - (next.baseline + LineBoxAscent(next, nextPitch));
    }
  }
  block.spaceAfter = std::clamp(gap, 0.0, kMostSpaceAfterPoints);
  // A single large character (a drop capital, one character of a vertical
  // column) is no heading.
  block.headingLevel =
      chars > 1 ? ParagraphHeading(avg, textBytes, count, r, stats, headings, hints) : 0;
  block.pageBreakBefore = false;
  block.rightToLeft = first.rightToLeft;
  const ColumnSpan& lastColumn = page.columns[r.end - 1];
  block.endsFullLine = lastColumn.right - last.x1 <=
                       std::max(kFullLineRoomShare * (lastColumn.right - lastColumn.left),
                                kFullLineRoomSizes * last.fontSize);
  return block;
}


}  // namespace

ParagraphBuilder::ParagraphBuilder(const std::vector<TextLine>& lines,
                                   const std::vector<ColumnSpan>& lineColumns, LineMeasure measure)
    : lines_(&lines), columns_(lineColumns) {
  if (measure == LineMeasure::kFromTheirStart) {
    lines_ = &LinesFromTheirStart(lines, mirrored_);
    columns_ = ColumnsFromTheirStart(lines, lineColumns);
  }
  onMeasure_ = JustifiedMeasures(*lines_, columns_);
  sharedStart_ = SharedStarts(*lines_, columns_);
  medianGap_ = MedianGap(lines);
  pitchRatio_ = TypicalPitchRatio(lines);
}

std::vector<LineRange> ParagraphBuilder::Group(const PageHints* hints,
                                               const std::vector<PageBox>& pictures) const {
  return GroupLines(*lines_, columns_, pictures, medianGap_, hints);
}

TextBlock ParagraphBuilder::Build(LineRange r, double nextTop, bool hasNext,
                                  const DocumentStats& stats, bool headings,
                                  const PageHints* hints, const LineRange* nextParagraph) const {
  const PageLayout layout{*lines_, columns_, onMeasure_, sharedStart_};
  return MakeBlock(layout, r, medianGap_, pitchRatio_, nextTop, hasNext, nextParagraph, stats,
                   headings, hints);
}

std::vector<TextBlock> BuildCellParagraphs(const std::vector<TextLine>& lines, double left,
                                           double right, const DocumentStats& stats) {
  std::vector<TextBlock> blocks;
  if (lines.empty()) return blocks;
  // Every line of a cell stands in one column: the cell's width.
  const std::vector<ColumnSpan> columns(lines.size(), ColumnSpan{left, std::max(right, left + 1)});
  const ParagraphBuilder builder(lines, columns, LineMeasure::kAsDrawn);
  const std::vector<LineRange> paragraphs = builder.Group(nullptr);
  for (size_t p = 0; p < paragraphs.size(); ++p) {
    const bool hasNext = p + 1 < paragraphs.size();
    const double nextTop = hasNext ? builder.Top(paragraphs[p + 1].first) : 0;
    blocks.push_back(builder.Build(paragraphs[p], nextTop, hasNext, stats, false, nullptr,
                                   hasNext ? &paragraphs[p + 1] : nullptr));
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
      // Tick boxes and radio buttons: each answer after one is an item.
      "\xE2\x98\x90",   // U+2610 ballot box
      "\xE2\x98\x92",   // U+2612 ballot box with X
      "\xE2\x97\x8B",   // U+25CB white circle
      "\xE2\x97\x89",   // U+25C9 fisheye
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
    const bool broken = IsBrokenWord(last, first);
    const LineEndHyphen hyphen =
        broken ? stats.words.HyphenAtLineEnd(last, first) : LineEndHyphen::kBreak;
    if (broken && hyphen != LineEndHyphen::kSuspended) {
      // "hyphen-" + "ated" joins as "hyphenated", "кори-" + "сним" as
      // "корисним"; "option-" + "argument" keeps its hyphen.
      if (hyphen == LineEndHyphen::kBreak) last.pop_back();
    } else if (!last.empty() && !first.empty() &&
               IsCjk(DecodeUtf8At(last, LastSequenceStart(last))) &&
               IsCjk(DecodeUtf8At(first, 0))) {
      // CJK text runs on across line ends without a space.
    } else if (!last.empty() && last.back() != ' ' && last.back() != '\t') {
      const int32_t link = blockRuns.back().link;
      const TextDecoration& decoration = blockRuns.back().decoration;
      const bool decorationEnds =
          decoration != TextDecoration{} &&
          (line.runs.empty() || line.runs.front().decoration != decoration);
      const bool noteMark = blockRuns.back().footnote >= 0;
      if ((link >= 0 && (line.runs.empty() || line.runs.front().link != link)) || decorationEnds ||
          noteMark) {
        // The space after a link's or a decoration's last word, or after a
        // note's mark, is no part of it.
        TextRun space = blockRuns.back();
        space.text.clear();
        space.text.push_back(' ');
        if (link >= 0 && (line.runs.empty() || line.runs.front().link != link)) space.link = -1;
        if (decorationEnds) space.decoration = TextDecoration{};
        space.footnote = -1;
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
          previous.widthPercent == run.widthPercent && previous.letterSpacing == run.letterSpacing &&
          previous.rightToLeft == run.rightToLeft && previous.link == run.link &&
          previous.decoration == run.decoration && previous.footnote < 0 && run.footnote < 0 &&
          SameControl(previous.control, run.control)) {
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

}  // namespace leaf
