// SPDX-License-Identifier: BSD-3-Clause
// The document's body as layout hands it to the writer: paragraphs,
// pictures and tables in reading order, and where sections and stretches
// set in columns start and end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "core/model/section.h"
#include "core/model/table.h"
#include "core/model/structure.h"
#include "core/model/text.h"

namespace leaf {

enum class Alignment : uint8_t { kLeft, kCentre, kRight, kJustified };

// The format keeps a paragraph's border at most this far (points) from its
// text.
constexpr double kWidestBorderSpace = 31;

// One side's border of a paragraph; none when its width is 0.
struct BorderLine {
  double width = 0;     // points
  uint32_t color = 0;   // 0xRRGGBB
  double space = 0;     // between the border and the text, points

  bool operator==(const BorderLine&) const = default;
};

// A fill behind a paragraph and the lines around it, as the page draws them.
struct BlockFrame {
  bool shaded = false;
  uint32_t shading = 0;  // 0xRRGGBB, when shaded
  BorderLine top;
  BorderLine left;
  BorderLine bottom;
  BorderLine right;

  bool operator==(const BlockFrame&) const = default;
};

// One paragraph of text.
struct TextBlock {
  std::vector<TextRun> runs;
  Alignment alignment = Alignment::kLeft;
  int32_t headingLevel = 0;  // 0: body text; 1 to 6
  double leftIndent = 0;
  double firstLineIndent = 0;  // negative: hanging
  double spaceBefore = 0;
  double spaceAfter = 0;
  // Baseline to baseline within the paragraph, in points; 0 when unmeasured
  // (the lines are then set at their font's natural height).
  double lineSpacing = 0;
  // Where the box of its first line starts on its page (set at lineSpacing),
  // in points down from the page's top edge; negative when unknown. The
  // first paragraph of a page takes its distance from the top margin as
  // space before.
  double boxTop = -1;
  bool pageBreakBefore = false;
  // Read right to left: alignment and indents are then taken from the right
  // edge (kLeft is flush right, leftIndent is measured from the right).
  bool rightToLeft = false;
  // Its last line runs to its column's right edge, as a line that wrapped
  // does: the paragraph may go on where the text goes on.
  bool endsFullLine = false;
  BlockFrame frame;
  // Structure, set only when the conversion asks for it.
  std::vector<Hyperlink> links;        // the runs' TextRun::link refer to these
  std::vector<std::string> bookmarks;  // places that links lead to: the paragraph starts them
  ListItem list;
  bool contentsEntry = false;  // "title<tab>page": a right tab stop with a dot leader
};

// Where one of a page's pictures goes.
enum class PicturePlace : uint8_t {
  kOwnParagraph,  // in the text's flow, a paragraph of its own
  kBehindText,    // under the page's text, at its place on the page
  kWrapped,       // beside the text or over another picture: at its place on
                  // the page, the text wrapping around it
};

// One of a page's pictures and where it goes.
struct PictureItem {
  size_t index = 0;  // into the page's pictures
  Alignment alignment = Alignment::kLeft;
  PicturePlace place = PicturePlace::kOwnParagraph;
  double pageLeft = 0;  // at its place: from the page's left edge, points
  double pageTop = 0;   // at its place: from the page's top edge, points
  bool pageBreakBefore = false;  // in a paragraph of its own: it starts a new page

  bool AtItsPlace() const { return place != PicturePlace::kOwnParagraph; }
};

// The start of a new section, whose pages have another size or orientation.
struct NewSection {
  SectionGeometry geometry;
};

// The items up to the next ColumnsEnd are set in these columns, left to right.
struct ColumnsStart {
  std::vector<ColumnSpan> columns;
};

// The end of a stretch set in columns: the items after it take the whole
// text width again.
struct ColumnsEnd {};

// One paragraph, picture or table of a page, in reading order; the start of
// a new section; or the start or end of a stretch of the page set in columns.
using BodyItem = std::variant<TextBlock, PictureItem, TableItem, NewSection, ColumnsStart, ColumnsEnd>;

// A note printed at the foot of its page and referred to by a mark in its
// text, whose run refers to it by index (TextRun::footnote).
struct Footnote {
  TextBlock text;    // the note, its printed mark left out
  std::string mark;  // as printed: "3", "*"
  // The mark is the note's number among the document's numbered notes,
  // which Word counts itself; otherwise Word shows the mark as printed.
  bool numbered = false;
};

}  // namespace leaf
