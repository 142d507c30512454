// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/tables/ruled_grids.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace leaf {
namespace {

// Rules meet when one's end comes this close (points, beyond half their
// widths) to the other.
constexpr double kMeetingReach = 2;
// Edges closer than this (points) are one edge: double rules, rules drawn a
// little long.
constexpr double kSameEdge = 2;
// Rows and columns thinner than this (points) are the gap of a double rule.
constexpr double kThinnestTrack = 4;
// A rule draws a piece of an edge when it covers this share of it.
constexpr double kDrawnShare = 0.5;
// A grid is a table only when this share of its lines or fewer run across
// a drawn rule.
constexpr double kMostCrossingShare = 0.25;
// A word crosses a rule when it reaches this far (points) past it on both sides.
constexpr double kCrossingReach = 1;
// A rule runs through a line when it lies this many font sizes inside it.
constexpr double kThroughLine = 0.2;
// A line belongs to a grid when its centre lies inside.
constexpr double kInsideMargin = 1;
// A grid is a table only when more than this share of its cells hold text:
// the crossing rules of a diagram of boxes, or of axes and their ticks, make
// a grid of mostly empty places around a few labels. A form's blank fields
// beside their labels leave it at about a half.
constexpr double kMostEmptyCellShare = 2.0 / 3.0;

struct Component {
  std::vector<size_t> horizontal;
  std::vector<size_t> vertical;
};

size_t Find(std::vector<size_t>& parent, size_t i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}

bool Meet(const Rule& h, const Rule& v) {
  const double reachX = kMeetingReach + v.width / 2;
  const double reachY = kMeetingReach + h.width / 2;
  return v.position >= h.from - reachX && v.position <= h.to + reachX &&
         h.position >= v.from - reachY && h.position <= v.to + reachY;
}

std::vector<Component> Components(const PageRulings& rulings) {
  const size_t nh = rulings.horizontal.size();
  const size_t nv = rulings.vertical.size();
  std::vector<size_t> parent(nh + nv);
  std::iota(parent.begin(), parent.end(), size_t{0});
  for (size_t i = 0; i < nh; ++i) {
    for (size_t j = 0; j < nv; ++j) {
      if (!Meet(rulings.horizontal[i], rulings.vertical[j])) continue;
      const size_t a = Find(parent, i);
      const size_t b = Find(parent, nh + j);
      if (a != b) parent[a] = b;
    }
  }
  std::vector<Component> components;
  std::vector<int> index(nh + nv, -1);
  for (size_t i = 0; i < nh + nv; ++i) {
    const size_t root = Find(parent, i);
    if (index[root] < 0) {
      index[root] = static_cast<int>(components.size());
      components.emplace_back();
    }
    Component& c = components[static_cast<size_t>(index[root])];
    if (i < nh) {
      c.horizontal.push_back(i);
    } else {
      c.vertical.push_back(i - nh);
    }
  }
  return components;
}

// Drops positions closer than kThinnestTrack to the one before.
void DropThinTracks(std::vector<double>& edges) {
  std::vector<double> kept;
  for (double e : edges) {
    if (kept.empty() || e - kept.back() >= kThinnestTrack) kept.push_back(e);
  }
  edges.swap(kept);
}

// The widest drawn share of [from, to] by rules at `position`, with the
// thickest of them.
CellBorder Coverage(const std::vector<const Rule*>& rules, double position, double from,
                    double to) {
  CellBorder border;
  double covered = 0;
  for (const Rule* r : rules) {
    if (std::fabs(r->position - position) > kSameEdge + r->width / 2) continue;
    const double overlap = std::min(r->to, to) - std::max(r->from, from);
    if (overlap <= 0) continue;
    covered += overlap;
    if (!border.drawn || r->width > border.width) {
      border.width = r->width;
      border.color = r->color;
    }
    border.drawn = true;
  }
  border.drawn = border.drawn && covered >= kDrawnShare * (to - from);
  return border;
}

// Cells: from each free place, as far right as no rule divides, then as far
// down as the whole width stays undivided.
void MergeCells(TableGrid& grid) {
  const int32_t rows = grid.Rows();
  const int32_t columns = grid.Columns();
  std::vector<bool> covered(static_cast<size_t>(rows * columns), false);
  const auto at = [columns](int32_t r, int32_t c) { return static_cast<size_t>(r * columns + c); };
  for (int32_t r = 0; r < rows; ++r) {
    for (int32_t c = 0; c < columns; ++c) {
      if (covered[at(r, c)]) continue;
      GridCell cell{r, c, 1, 1};
      while (c + cell.columnSpan < columns && !covered[at(r, c + cell.columnSpan)] &&
             !grid.Down(r, c + cell.columnSpan).drawn) {
        ++cell.columnSpan;
      }
      while (r + cell.rowSpan < rows) {
        const int32_t next = r + cell.rowSpan;
        bool open = true;
        for (int32_t k = c; k < c + cell.columnSpan && open; ++k) {
          open = !covered[at(next, k)] && !grid.Across(next, k).drawn &&
                 (k == c || !grid.Down(next, k).drawn);
        }
        // The row below must not reach further on either side undivided.
        open = open && (c == 0 || grid.Down(next, c).drawn) &&
               (c + cell.columnSpan == columns || grid.Down(next, c + cell.columnSpan).drawn);
        if (!open) break;
        ++cell.rowSpan;
      }
      for (int32_t dr = 0; dr < cell.rowSpan; ++dr) {
        for (int32_t dc = 0; dc < cell.columnSpan; ++dc) covered[at(r + dr, c + dc)] = true;
      }
      grid.cells.push_back(cell);
    }
  }
}

bool Inside(const TextLine& line, const PageBox& box) {
  const double x = (line.x0 + line.x1) / 2;
  const double y = (line.top + line.bottom) / 2;
  return x > box.left - kInsideMargin && x < box.right + kInsideMargin &&
         y > box.bottom - kInsideMargin && y < box.top + kInsideMargin;
}

// Whether one of the line's words runs across a drawn vertical edge, or a
// drawn horizontal edge runs through the line (notes set on a staff).
bool CrossesRule(const TextLine& line, TableGrid& grid) {
  const double inset = kThroughLine * line.fontSize;
  for (int32_t r = 0; r <= grid.Rows(); ++r) {
    const double edge = grid.ys[static_cast<size_t>(r)];
    if (edge >= line.top - inset || edge <= line.bottom + inset) continue;
    for (int32_t c = 0; c < grid.Columns(); ++c) {
      const bool under = grid.xs[static_cast<size_t>(c)] < line.x1 &&
                         grid.xs[static_cast<size_t>(c) + 1] > line.x0;
      if (under && grid.Across(r, c).drawn) return true;
    }
  }
  const double y = (line.top + line.bottom) / 2;
  int32_t row = -1;
  for (int32_t r = 0; r < grid.Rows(); ++r) {
    if (y <= grid.ys[static_cast<size_t>(r)] && y >= grid.ys[static_cast<size_t>(r) + 1]) row = r;
  }
  if (row < 0) return false;
  for (const WordPlace& word : line.words) {
    for (int32_t c = 1; c < grid.Columns(); ++c) {
      const double x = grid.xs[static_cast<size_t>(c)];
      if (word.x0 < x - kCrossingReach && word.x1 > x + kCrossingReach && grid.Down(row, c).drawn) {
        return true;
      }
    }
  }
  return false;
}

// Whether no more than kMostEmptyCellShare of the grid's cells stay empty
// with the words of its lines (the lines' centres where no words were kept)
// placed in them.
bool MostCellsHoldText(const TableGrid& grid, const std::vector<TextLine>& lines) {
  const std::vector<int32_t> cellAt = grid.CellAtPlaces();
  std::vector<bool> holdsText(grid.cells.size(), false);
  const auto place = [&](double x, double y) {
    const size_t at = static_cast<size_t>(grid.RowAt(y) * grid.Columns() + grid.ColumnAt(x));
    holdsText[static_cast<size_t>(cellAt[at])] = true;
  };
  for (size_t index : grid.lines) {
    const TextLine& line = lines[index];
    const double y = (line.top + line.bottom) / 2;
    if (line.words.empty()) place((line.x0 + line.x1) / 2, y);
    for (const WordPlace& word : line.words) place((word.x0 + word.x1) / 2, y);
  }
  const auto empty = std::count(holdsText.begin(), holdsText.end(), false);
  return static_cast<double>(empty) <= kMostEmptyCellShare * static_cast<double>(grid.cells.size());
}

bool HasDrawingInside(const std::vector<PageBox>& drawings, const PageBox& box) {
  for (const PageBox& d : drawings) {
    const double w = std::min(d.right, box.right) - std::max(d.left, box.left);
    const double h = std::min(d.top, box.top) - std::max(d.bottom, box.bottom);
    if (w > kInsideMargin && h > kInsideMargin) return true;
  }
  return false;
}

bool MakeGrid(const Component& component, const PageRulings& rulings,
              const std::vector<TextLine>& lines, TableGrid& grid) {
  if (component.horizontal.size() < 2 || component.vertical.empty()) return false;
  std::vector<const Rule*> across;
  std::vector<const Rule*> down;
  std::vector<double> xs;
  std::vector<double> ys;
  for (size_t i : component.horizontal) {
    const Rule& r = rulings.horizontal[i];
    across.push_back(&r);
    ys.push_back(r.position);
    xs.push_back(r.from);
    xs.push_back(r.to);
  }
  for (size_t i : component.vertical) {
    const Rule& r = rulings.vertical[i];
    down.push_back(&r);
    xs.push_back(r.position);
    ys.push_back(r.from);
    ys.push_back(r.to);
  }
  grid.xs = ClusterPositions(std::move(xs), kSameEdge);
  grid.ys = ClusterPositions(std::move(ys), kSameEdge);
  DropThinTracks(grid.xs);
  DropThinTracks(grid.ys);
  std::reverse(grid.ys.begin(), grid.ys.end());
  if (grid.Columns() < 2 || grid.Rows() < 1) return false;

  grid.ResetEdges();
  for (int32_t r = 0; r <= grid.Rows(); ++r) {
    for (int32_t c = 0; c < grid.Columns(); ++c) {
      grid.Across(r, c) = Coverage(across, grid.ys[static_cast<size_t>(r)],
                                   grid.xs[static_cast<size_t>(c)], grid.xs[static_cast<size_t>(c) + 1]);
    }
  }
  for (int32_t r = 0; r < grid.Rows(); ++r) {
    for (int32_t c = 0; c <= grid.Columns(); ++c) {
      grid.Down(r, c) = Coverage(down, grid.xs[static_cast<size_t>(c)],
                                 grid.ys[static_cast<size_t>(r) + 1], grid.ys[static_cast<size_t>(r)]);
    }
  }
  MergeCells(grid);
  // One frame, or one frame split in two side by side, is a box, not a table.
  if (grid.cells.size() < 2 || (grid.Rows() == 1 && grid.cells.size() < 3)) return false;

  const PageBox box = grid.Box();
  if (HasDrawingInside(rulings.drawings, box)) return false;
  size_t crossing = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!Inside(lines[i], box)) continue;
    grid.lines.push_back(i);
    crossing += CrossesRule(lines[i], grid);
  }
  if (grid.lines.empty()) return false;
  if (static_cast<double>(crossing) > kMostCrossingShare * static_cast<double>(grid.lines.size())) {
    return false;
  }
  if (!MostCellsHoldText(grid, lines)) return false;
  grid.ruledBothWays = true;
  return true;
}

}  // namespace

std::vector<TableGrid> FindRuledGrids(const PageRulings& rulings,
                                      const std::vector<TextLine>& lines) {
  std::vector<TableGrid> grids;
  if (rulings.horizontal.size() < 2 || rulings.vertical.empty()) return grids;
  for (const Component& component : Components(rulings)) {
    TableGrid grid;
    if (MakeGrid(component, rulings, lines, grid)) grids.push_back(std::move(grid));
  }
  return grids;
}

}  // namespace leaf
