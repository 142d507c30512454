// SPDX-License-Identifier: BSD-3-Clause
// A table of the body: a grid of columns, rows of cells holding paragraphs,
// spans, borders and shading, as layout found it on the page.
#pragma once

#include <cstdint>
#include <vector>

namespace leaf {

struct TextBlock;  // body.h; complete wherever a table is built or read

enum class CellVerticalAlignment : uint8_t { kTop, kCentre, kBottom };

// How a cell takes part in a vertical merge: the first cell of a merged
// column of cells, or one below it that it covers.
enum class VerticalMerge : uint8_t { kNone, kRestart, kContinue };

// One side of a cell: drawn with this thickness and colour, or not at all.
struct CellBorder {
  bool drawn = false;
  double width = 0;  // points
  uint32_t color = 0;  // 0xRRGGBB
};

struct TableCell {
  int32_t column = 0;  // the first grid column the cell covers
  int32_t columnSpan = 1;
  VerticalMerge merge = VerticalMerge::kNone;
  std::vector<TextBlock> paragraphs;  // empty for a continued or blank cell
  CellBorder top;
  CellBorder bottom;
  CellBorder left;
  CellBorder right;
  bool shaded = false;
  uint32_t shading = 0;  // 0xRRGGBB
  CellVerticalAlignment vertical = CellVerticalAlignment::kTop;
};

// A row's cells cover every grid column once, left to right.
struct TableRow {
  double height = 0;  // points; 0: as tall as its text
  std::vector<TableCell> cells;
};

struct TableItem {
  double left = 0;              // from the page's left edge, points
  std::vector<double> columns;  // grid column widths, points
  std::vector<TableRow> rows;
  double cellMargin = 0;        // left and right inside every cell, points
  bool pageBreakBefore = false;  // the table starts a new page
};

}  // namespace leaf
