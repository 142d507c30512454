// SPDX-License-Identifier: BSD-3-Clause
// Ruled tables: grids where horizontal and vertical rules cross. Cells are
// the grid's rectangles, merged across a missing rule.
#pragma once

#include <vector>

#include "core/layout/tables/table_grid.h"
#include "core/model/rulings.h"
#include "core/model/text.h"

namespace leaf {

// The page's ruled grids that hold text in most of their cells and no
// drawing; each grid's `lines` are the page lines inside it. Not grids: a
// single frame, a frame split once (two boxes side by side), rules that text
// runs across, the crossing rules of a diagram of boxes or of axes.
std::vector<TableGrid> FindRuledGrids(const PageRulings& rulings,
                                      const std::vector<TextLine>& lines);

}  // namespace leaf
