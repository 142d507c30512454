// SPDX-License-Identifier: BSD-3-Clause
// Entries of a table of contents (or an index): "Title . . . . . 12".
#pragma once

#include <cstddef>
#include <string_view>

#include "core/model/body.h"

namespace leaf {

// Where a contents entry's parts lie in a text: the title is [0, titleEnd),
// the page number [numberStart, end of text).
struct ContentsEntryParts {
  size_t titleEnd = 0;
  size_t numberStart = 0;
};

// Whether the text ends in a dot leader (at least kLeastLeaderDots dots,
// spaced or not, or an ellipsis) and a page number (digits or roman
// numerals) after some title; `parts` then receives where its parts lie.
// A text that holds two entries side by side, parted by a tab, is none.
bool SplitContentsEntry(std::string_view text, ContentsEntryParts& parts);
constexpr size_t kLeastLeaderDots = 3;

// Rewrites a paragraph whose text is a contents entry as its title, a tab and
// its page number, marked as a contents entry (the writer sets the tab stop);
// the number keeps the style of the run it came from. False, and the block
// unchanged, when its text is no contents entry.
bool MakeContentsEntry(TextBlock& block);

}  // namespace leaf
