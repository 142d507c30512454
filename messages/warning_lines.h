// SPDX-License-Identifier: BSD-3-Clause
// A document's warnings told once per kind, with the pages they came from:
// "pages 3-7, 12: 9 pictures could not be read".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/model/warning.h"
#include "messages/message_texts.h"

namespace leaf {

// One kind of loss over the pages that had it (none: the whole document).
struct WarningLine {
  Warning warning;                // its count summed over the pages
  std::vector<int32_t> pages;     // ascending, each once
};

// The warnings of one conversion, one line per code and limit, in the order
// each first appears.
std::vector<WarningLine> WarningLines(const std::vector<Warning>& warnings);

// "3-7, 12": runs of following pages joined.
std::string PageList(const std::vector<int32_t>& pages);

// The command line's words for a line: "pages 3-7, 12: <text>",
// "page 3: <text>", or the text alone for the whole document.
std::string WarningLineText(const WarningLine& line);

}  // namespace leaf
