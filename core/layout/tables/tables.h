// SPDX-License-Identifier: BSD-3-Clause
// A page's tables: ruled grids and tables found from the text, their cells
// filled with the paragraphs of the text inside, and tables continued from
// one page to the next.
#pragma once

#include <cstddef>
#include <vector>

#include "core/layout/document/document_stats.h"
#include "core/model/body.h"
#include "core/model/page.h"

namespace leaf {

struct PlacedTable {
  TableItem table;
  double top = 0;             // the table's top on the page, points
  std::vector<size_t> lines;  // indexes into page.lines of the text it took, ascending
};

// The page's tables, from page.rulings and the words of page.lines (lines
// built with their word places), in the order of their first lines.
std::vector<PlacedTable> FindTables(const PageContent& page, const DocumentStats& stats);

// The areas of the page's ruled tables, which no figure may take.
std::vector<PageBox> RuledTableAreas(const PageContent& page);

// Appends `next`'s rows to `table` when its column edges are among the
// table's or the other way round (a table that runs on over a page break);
// false, and nothing changed, when they are not.
bool ContinueTable(TableItem& table, const TableItem& next);

}  // namespace leaf
