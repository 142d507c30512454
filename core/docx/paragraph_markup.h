// SPDX-License-Identifier: BSD-3-Clause
// One paragraph's markup, as the body and table cells share it.
#pragma once

#include <string>
#include <string_view>

#include "core/model/body.h"

namespace leaf {

struct DocxStructure;

// Appends the paragraph (w:p) with its properties and runs; `leadingRuns`
// (the runs of pictures behind the text, a footnote's own mark) go first
// inside it. With `structure`, the paragraph's list numbering, contents tab,
// bookmarks, hyperlinks and note references are written and recorded
// there; `textWidth` is the width between the margins, in points.
void AppendParagraph(std::string& out, const TextBlock& block, std::string_view leadingRuns = {},
                     DocxStructure* structure = nullptr, double textWidth = 0);

}  // namespace leaf
