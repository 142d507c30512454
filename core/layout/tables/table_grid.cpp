// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/tables/table_grid.h"

#include <algorithm>

namespace leaf {
namespace {

// A column's lines end (or are centred) alike when their right ends (or
// centres) agree within this many points, and are set so only when their
// starts differ by more than this.
constexpr double kAlignedEnds = 1;
constexpr double kVariedStarts = 2;

// The track between `edges` (falling when they run downwards) that `v`
// lies in; the outermost ones for places beyond the edges.
int32_t Track(const std::vector<double>& edges, double v, bool falling) {
  const int32_t n = static_cast<int32_t>(edges.size()) - 1;
  for (int32_t k = 0; k < n; ++k) {
    const double next = edges[static_cast<size_t>(k) + 1];
    if (falling ? v > next : v < next) return k;
  }
  return n - 1;
}

}  // namespace

std::vector<int32_t> TableGrid::CellAtPlaces() const {
  const int32_t columns = Columns();
  std::vector<int32_t> cellAt(static_cast<size_t>(Rows() * columns), 0);
  for (size_t i = 0; i < cells.size(); ++i) {
    const GridCell& c = cells[i];
    for (int32_t r = c.row; r < c.row + c.rowSpan; ++r) {
      for (int32_t k = c.column; k < c.column + c.columnSpan; ++k) {
        cellAt[static_cast<size_t>(r * columns + k)] = static_cast<int32_t>(i);
      }
    }
  }
  return cellAt;
}

int32_t TableGrid::RowAt(double y) const { return Track(ys, y, true); }

int32_t TableGrid::ColumnAt(double x) const { return Track(xs, x, false); }

std::vector<double> ClusterPositions(std::vector<double> values, double tolerance) {
  std::sort(values.begin(), values.end());
  std::vector<double> out;
  double sum = 0;
  size_t count = 0;
  for (size_t i = 0; i < values.size(); ++i) {
    if (count > 0 && values[i] - values[i - 1] > tolerance) {
      out.push_back(sum / static_cast<double>(count));
      sum = 0;
      count = 0;
    }
    sum += values[i];
    ++count;
  }
  if (count > 0) out.push_back(sum / static_cast<double>(count));
  return out;
}

Alignment ColumnAlignment(const std::vector<Extent>& lines) {
  if (lines.size() < 2) return Alignment::kLeft;
  double startLow = 1e9, startHigh = -1e9, endLow = 1e9, endHigh = -1e9;
  double centreLow = 1e9, centreHigh = -1e9;
  for (const Extent& line : lines) {
    startLow = std::min(startLow, line.from);
    startHigh = std::max(startHigh, line.from);
    endLow = std::min(endLow, line.to);
    endHigh = std::max(endHigh, line.to);
    centreLow = std::min(centreLow, (line.from + line.to) / 2);
    centreHigh = std::max(centreHigh, (line.from + line.to) / 2);
  }
  if (!(startHigh - startLow > kVariedStarts)) return Alignment::kLeft;
  if (endHigh - endLow <= kAlignedEnds) return Alignment::kRight;
  if (centreHigh - centreLow <= kAlignedEnds) return Alignment::kCentre;
  return Alignment::kLeft;
}

}  // namespace leaf
