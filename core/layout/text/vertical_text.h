// SPDX-License-Identifier: BSD-3-Clause
// Chinese and Japanese set in vertical columns: the characters stand upright
// and follow each other down the column, and the columns follow each other
// from right to left. Such a page is read in the frame in which its columns
// run from left to right (the quarter turn of text running down the page),
// each column with the small annotations beside it (reading aids, return
// marks, okurigana) becomes one line, and the lines come in reading order,
// rightmost column first, to be written out as horizontal paragraphs.
#pragma once

#include <vector>

#include "core/model/page.h"
#include "core/model/raw_text.h"

namespace leaf {

// For every raw character, whether it is written in a vertical column: a CJK
// character (or vertical punctuation form) standing upright directly above
// or below the drawn character before or after it in the text page's order,
// itself one of those. Empty when no character is.
std::vector<bool> StackedCharacters(const RawPageText& raw);

// Turns the raw lines of a page read in the columns' frame into one line per
// column, in reading order (the place of MergeLineFragments for such a
// page): fragments on one baseline join, and a fragment of smaller text
// right beside a column (a ruby or okurigana run, a return mark) goes into it
// as a whole where its first character stands. Vertical presentation forms
// become their horizontal counterparts; separators are decided by distance.
void AssembleColumns(PageContent& page);

}  // namespace leaf
