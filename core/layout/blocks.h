// A page's paragraphs and pictures in reading order.
#pragma once

#include <string_view>
#include <vector>

#include "core/layout/doc_stats.h"
#include "core/model/body.h"
#include "core/model/options.h"
#include "core/model/page.h"

namespace leaf {

// The page's paragraphs, with pictures placed between them by height, in
// reading order. Picture items refer to page.images by index. With
// options.tables, the page's tables take the place of their text.
std::vector<BodyItem> BuildBlocks(const PageContent& page, const DocumentStats& stats,
                                  const Options& options);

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
