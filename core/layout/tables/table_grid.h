// SPDX-License-Identifier: BSD-3-Clause
// A table's grid as found on the page, before its text is placed in it:
// column and row edges, the cells with their spans, and which pieces of the
// grid's edges are drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/model/body.h"
#include "core/model/raw_graphics.h"
#include "core/model/table.h"

namespace leaf {

struct GridCell {
  int32_t row = 0;
  int32_t column = 0;
  int32_t rowSpan = 1;
  int32_t columnSpan = 1;
};

struct TableGrid {
  std::vector<double> xs;  // column edges, left to right
  std::vector<double> ys;  // row edges, top to bottom (falling y)
  std::vector<GridCell> cells;  // every grid place covered once, by row then column
  // The edges' pieces: across[r * columns + c] lies on row edge r (0: top)
  // above column c; down[r * (columns + 1) + c] on column edge c beside row r.
  std::vector<CellBorder> across;
  std::vector<CellBorder> down;
  bool ruledBothWays = false;  // rows are as tall as drawn
  double cellMargin = 0;       // left and right inside the cells, points
  std::vector<size_t> lines;   // the page lines whose text the table takes

  int32_t Columns() const { return static_cast<int32_t>(xs.size()) - 1; }
  int32_t Rows() const { return static_cast<int32_t>(ys.size()) - 1; }
  PageBox Box() const { return {xs.front(), ys.back(), xs.back(), ys.front()}; }
  CellBorder& Across(int32_t rowEdge, int32_t column) {
    return across[static_cast<size_t>(rowEdge * Columns() + column)];
  }
  const CellBorder& Across(int32_t rowEdge, int32_t column) const {
    return across[static_cast<size_t>(rowEdge * Columns() + column)];
  }
  CellBorder& Down(int32_t row, int32_t columnEdge) {
    return down[static_cast<size_t>(row * (Columns() + 1) + columnEdge)];
  }
  const CellBorder& Down(int32_t row, int32_t columnEdge) const {
    return down[static_cast<size_t>(row * (Columns() + 1) + columnEdge)];
  }
  // For every place of the grid (row * columns + column), the index of the
  // cell covering it.
  std::vector<int32_t> CellAtPlaces() const;
  // The place's row of `y` and column of `x`; the outermost ones for places
  // beyond the edges.
  int32_t RowAt(double y) const;
  int32_t ColumnAt(double x) const;
  // Sizes the edge tables for the grid's rows and columns, nothing drawn.
  void ResetEdges() {
    across.assign(static_cast<size_t>((Rows() + 1) * Columns()), CellBorder{});
    down.assign(static_cast<size_t>(Rows() * (Columns() + 1)), CellBorder{});
  }
};

// Positions closer than `tolerance` become one, their mean; the result is
// ascending.
std::vector<double> ClusterPositions(std::vector<double> values, double tolerance);

// Where a piece of text starts and ends across the page, points.
struct Extent {
  double from = 0;
  double to = 0;
};

// How the lines of one column line up: right-aligned when their ends agree
// and their starts do not, centred when their centres agree and their
// starts do not; left-aligned otherwise, and when fewer than two lines tell.
Alignment ColumnAlignment(const std::vector<Extent>& lines);

}  // namespace leaf
