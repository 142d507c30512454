// SPDX-License-Identifier: BSD-3-Clause
// A page's paragraphs and pictures in reading order.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/layout/doc_stats.h"
#include "core/model/body.h"
#include "core/model/options.h"
#include "core/model/page.h"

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

// The page's lines that made a paragraph item: [first, end); empty for a picture.
struct ItemLines {
  size_t first = 0;
  size_t end = 0;
};

// The page's paragraphs, with pictures placed between them by height, in
// reading order. Picture items refer to page.images by index; every picture
// of the page has one, in the order PicturesInReadingOrder gives. With
// options.tables, the page's tables take the place of their text.
std::vector<BodyItem> BuildBlocks(const PageContent& page, const DocumentStats& stats,
                                  const Options& options);
// The same, with the document's structure's say on the page's lines (null:
// none) and, when `itemLines` is given, the lines of each item.
std::vector<BodyItem> BuildBlocks(const PageContent& page, const DocumentStats& stats,
                                  const Options& options, const PageHints* hints,
                                  std::vector<ItemLines>* itemLines);

// The page's text edge: the smallest left end of its lines (1e9 when none);
// paragraph indents count from it.
double TextEdge(const std::vector<TextLine>& lines);

// The paragraphs of a table cell's lines (in reading order), aligned within
// the cell's inside from `left` to `right`; never headings.
std::vector<TextBlock> BuildCellParagraphs(const std::vector<TextLine>& lines, double left,
                                           double right, const DocumentStats& stats);

// The page's pictures (indexes into page.images) in the order BuildBlocks
// places them: from the top down, those at one height as drawn; a scanned
// page's as they are.
std::vector<size_t> PicturesInReadingOrder(const PageContent& page);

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
