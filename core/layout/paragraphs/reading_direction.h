// SPDX-License-Identifier: BSD-3-Clause
// Right-to-left paragraphs start at the right edge: their alignment, indents
// and line breaks are judged from there. Paragraph grouping measures them in
// a mirrored copy of the page's lines, where x runs from right to left.
#pragma once

#include <vector>

#include "core/model/text.h"

namespace leaf {

// Whether any of the lines reads right to left.
bool HasRightToLeftLines(const std::vector<TextLine>& lines);

// The lines as paragraph grouping measures them: the page's own lines when
// none reads right to left; otherwise a copy in `storage` in which every
// right-to-left line is mirrored (x0 = -x1, x1 = -x0), so that its start is
// its left edge.
const std::vector<TextLine>& LinesFromTheirStart(const std::vector<TextLine>& lines,
                                                 std::vector<TextLine>& storage);

}  // namespace leaf
