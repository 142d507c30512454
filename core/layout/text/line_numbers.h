// SPDX-License-Identifier: BSD-3-Clause
// Line numbering printed beside the text (a preprint's or a legal draft's
// margin numbers): a column of small numbers, one per text line, counting
// down the page. They are no part of the sentences they stand beside.
#pragma once

#include <vector>

#include "core/model/raw_text.h"

namespace leaf {

// Which of the page's characters are margin line numbers; empty when none
// are. A number counts when it stands apart on its line's outer side, in a
// column of at least kFewestNumberedLines numbers that go up by one step
// from line to line, and when the column is set smaller or in another colour
// than the lines it numbers, or stands beside all of the page's other text
// for kSameLookNumberedLines lines or more: a table's column of row numbers
// is set like the table and has text beside and above it.
std::vector<bool> LineNumberChars(const RawPageText& raw);

// A short column of consecutive numbers is as likely a list or a table's.
constexpr int kFewestNumberedLines = 5;
constexpr int kSameLookNumberedLines = 10;

}  // namespace leaf
