// SPDX-License-Identifier: BSD-3-Clause
// Tables without vertical rules: lines whose words fall into the same
// column bands, with gaps wider than word gaps between them, over several
// rows; horizontal rules (a header rule, the rules of a "booktabs" table)
// become the rows' borders.
#pragma once

#include <vector>

#include "core/layout/tables/table_grid.h"
#include "core/model/rulings.h"
#include "core/model/text.h"

namespace leaf {

// The page's tables found from its text alone, among the lines not `taken`
// (taken.size() == lines.size()). `rules` are the horizontal rules outside
// ruled grids. Conservative: prose, lists, pages of several columns, tables
// of contents, code listings, text set on rules (music), the rows of an
// equation's matrix and, without rules, blocks of centred lines side by side
// (authors under a title) never make one.
std::vector<TableGrid> FindTextGrids(const std::vector<TextLine>& lines,
                                     const std::vector<bool>& taken,
                                     const std::vector<Rule>& rules);

}  // namespace leaf
