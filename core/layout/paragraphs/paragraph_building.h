// SPDX-License-Identifier: BSD-3-Clause
// Lines grouped into paragraphs: where a paragraph ends, and its alignment,
// indents, spacing and heading level; a page's lines or a table cell's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/layout/document/document_stats.h"
#include "core/model/body.h"
#include "core/model/page_box.h"
#include "core/model/section.h"
#include "core/model/text.h"

namespace leaf {

// What the document's structure says about one line of a page.
struct LineHint {
  int32_t heading = 0;  // 1 to 6: a heading of that level; kBodyText: never a heading; 0: no say
  // Lines of one heading or one list item share a group: a paragraph never
  // holds lines of two groups, nor grouped and ungrouped lines, and a
  // heading's lines stay together.
  int32_t group = -1;
  bool endsParagraph = false;  // the last line of a contents entry
};
constexpr int32_t kBodyText = -1;

struct PageHints {
  std::vector<LineHint> lines;  // one per line of the page
  bool sizeHeadings = true;     // paragraphs the hints have no say on may be headings by their size
};

// The lines [first, end) of one paragraph.
struct LineRange {
  size_t first = 0;
  size_t end = 0;  // one past the last line
};

// How the lines' edges are read.
enum class LineMeasure : uint8_t {
  // Right-to-left lines and their columns mirrored, so that every line is
  // measured from where it starts (a page's body).
  kFromTheirStart,
  // Every line from the left, as drawn (a table cell's lines).
  kAsDrawn,
};

// The lines to make paragraphs of, in reading order, each set in its column;
// what a line's alignment is judged against is measured once, over all of
// them. The lines and the columns must outlive the builder.
class ParagraphBuilder {
 public:
  ParagraphBuilder(const std::vector<TextLine>& lines, const std::vector<ColumnSpan>& lineColumns,
                   LineMeasure measure);
  ParagraphBuilder(const ParagraphBuilder&) = delete;
  ParagraphBuilder& operator=(const ParagraphBuilder&) = delete;

  // The lines grouped into paragraphs, in order; the hints (null: none) may
  // join or part lines before the layout has its say. `pictures` are the
  // boxes of what else stands on the page, as drawn: a line that ends where
  // one stands beside it had no room for more.
  std::vector<LineRange> Group(const PageHints* hints,
                               const std::vector<PageBox>& pictures = {}) const;

  // The paragraph of the lines `r`; `nextTop` is the top of what follows it
  // on the page, when `hasNext`, and `nextParagraph` those lines when it is
  // a paragraph (null: something else or nothing). Only with `headings` may
  // the size make it a heading, and only where the hints (null: none) let it.
  TextBlock Build(LineRange r, double nextTop, bool hasNext, const DocumentStats& stats,
                  bool headings, const PageHints* hints,
                  const LineRange* nextParagraph = nullptr) const;

  // The top of line `i`.
  double Top(size_t i) const { return (*lines_)[i].top; }
  // Line `i` as measured.
  const TextLine& Line(size_t i) const { return (*lines_)[i]; }

 private:
  std::vector<TextLine> mirrored_;  // the lines, when some must be mirrored
  const std::vector<TextLine>* lines_;
  std::vector<ColumnSpan> columns_;  // each line's, measured as the line is
  std::vector<bool> onMeasure_;      // each line's column's right edge is a justified measure
  std::vector<bool> sharedStart_;    // another line of its column starts where it does
  double medianGap_ = 0;
  double pitchRatio_ = 0;  // the page's usual line pitch in font sizes; 0: unknown
};

// The page's text edge: the smallest left end of its lines (1e9 when none);
// paragraph indents count from it.
double TextEdge(const std::vector<TextLine>& lines);

// The paragraphs of a table cell's lines (in reading order), aligned within
// the cell's inside from `left` to `right`; never headings.
std::vector<TextBlock> BuildCellParagraphs(const std::vector<TextLine>& lines, double left,
                                           double right, const DocumentStats& stats);

// Appends one line's runs to a paragraph's runs: joined to the previous line
// with a space, or without one after a hyphenated break or between CJK
// characters; the default font is left out and equal neighbours are merged.
void AppendLineToBlock(std::vector<TextRun>& blockRuns, const TextLine& line,
                       const DocumentStats& stats, bool isFirstLine);

// Whether the text ends with . ! ? : or ; before any closing quotes,
// parentheses and whitespace.
bool EndsSentence(std::string_view text);

// Whether the text starts with a bullet, a dash or a number or letter label
// such as "12. " or "b) ".
bool IsListItem(std::string_view text);

// Whether a line ending in a letter and "-" and the next line's start make
// one word broken at the line end: the next line starts with a letter that
// is not a capital, in any alphabet.
bool IsBrokenWord(std::string_view lineEnd, std::string_view nextStart);

// Whether every visible run of the line is bold (and it has a run at all).
bool IsAllBold(const TextLine& line);

}  // namespace leaf
