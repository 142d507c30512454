// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/tables/tables.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "core/layout/paragraphs/paragraph_building.h"
#include "core/layout/tables/ruled_grids.h"
#include "core/layout/tables/text_grids.h"
#include "core/model/colour.h"

namespace leaf {
namespace {

// Cell margins inside ruled cells: the smallest inset of their text,
// within these bounds (points; word processors' usual default is 5.4).
constexpr double kLeastCellMargin = 0.5;
// Besides capping the margin, this is the starting value of RuledCellMargin's minimum, so a grid
// whose cells hold no text gets a margin of 5.4.
constexpr double kMostCellMargin = 5.4;
// A fill colours a cell when it covers this share of it.
constexpr double kShadingCover = 0.6;
// Text sitting this many of its sizes clear of a ruled cell's top is
// centred (equal room above and below, within this share of the cell's
// height) or at the bottom.
constexpr double kVerticalRoomSizes = 2;
// For example, in a cell 40 points tall, the room above and below the text may differ by up to 8
// points and the text still counts as centred.
constexpr double kCentredRoomShare = 0.2;
// Column edges of a continued table match within this distance (points).
constexpr double kSameColumnEdge = 3;

// The runs of bytes [begin, end) of the line's text.
std::vector<TextRun> SliceRuns(const TextLine& line, size_t begin, size_t end) {
  // offset is the byte where each run starts in the line's text, and each run is cut to its
  // overlap with [begin, end); runs "ab" and "cde" sliced to [1, 4) give "b" and "cd".
  std::vector<TextRun> out;
  size_t offset = 0;
  for (const TextRun& run : line.runs) {
    const size_t from = std::max(begin, offset);
    const size_t to = std::min(end, offset + run.text.size());
    if (from < to) {
      TextRun piece = run;
      piece.text = run.text.substr(from - offset, to - from);
      out.push_back(std::move(piece));
    }
    offset += run.text.size();
  }
  return out;
}

// The words [first, last] of the line as a line of its own.
TextLine Piece(const TextLine& line, size_t first, size_t last) {
  // The piece's horizontal extent is the min and max over every word in the range, not just the
  // first word's start and the last word's end; top, bottom, baseline and size stay the whole
  // line's.
  TextLine piece;
  const WordPlace& a = line.words[first];
  const WordPlace& b = line.words[last];
  piece.runs = SliceRuns(line, a.begin, b.end);
  for (const TextRun& run : piece.runs) piece.text += run.text;
  piece.x0 = a.x0;
  piece.x1 = b.x1;
  for (size_t k = first; k <= last; ++k) {
    piece.x0 = std::min<double>(piece.x0, line.words[k].x0);
    piece.x1 = std::max<double>(piece.x1, line.words[k].x1);
  }
  piece.top = line.top;
  piece.bottom = line.bottom;
  piece.baseline = line.baseline;
  piece.fontSize = line.fontSize;
  // This is a byte count of the joined text, not a count of code points.
  piece.charCount = static_cast<int32_t>(piece.text.size());
  return piece;
}

// One per grid cell, at the same index as in grid.cells.
struct CellText {
  std::vector<TextLine> lines;
};

// Every line's words, in pieces by the cell they fall in.
std::vector<CellText> Distribute(const PageContent& page, const TableGrid& grid,
                                 const std::vector<int32_t>& cellAt) {
  // Each line's row comes once from its vertical middle, so a line never splits across rows; its
  // words are then cut into runs that fall in the same cell.
  std::vector<CellText> cells(grid.cells.size());
  for (size_t index : grid.lines) {
    const TextLine& line = page.lines[index];
    if (line.words.empty()) continue;
    const int32_t row = grid.RowAt((line.top + line.bottom) / 2);
    size_t first = 0;
    int32_t current = -1;
    // The loop runs one step past the last word, where cell is -1, so the last run is flushed too;
    // words landing in cells 0, 0, 1 give one piece of words [0, 1] to cell 0 and one of word [2,
    // 2] to cell 1.
    for (size_t k = 0; k <= line.words.size(); ++k) {
      int32_t cell = -1;
      if (k < line.words.size()) {
        const WordPlace& w = line.words[k];
        const int32_t column = grid.ColumnAt((w.x0 + w.x1) / 2);
        cell = cellAt[static_cast<size_t>(row * grid.Columns() + column)];
      }
      if (k > 0 && cell == current) continue;
      if (k > 0) cells[static_cast<size_t>(current)].lines.push_back(Piece(line, first, k - 1));
      first = k;
      current = cell;
    }
  }
  return cells;
}

PageBox CellBox(const TableGrid& grid, const GridCell& cell) {
  // ys fall downwards, so the bottom is the edge after the last spanned row; row 1 with span 2
  // runs from ys[1] down to ys[3].
  return {grid.xs[static_cast<size_t>(cell.column)], grid.ys[static_cast<size_t>(cell.row + cell.rowSpan)],
          grid.xs[static_cast<size_t>(cell.column + cell.columnSpan)],
          grid.ys[static_cast<size_t>(cell.row)]};
}

// The colour of the last fill covering most of the box; false for none or white.
bool Shading(const std::vector<FilledArea>& fills, const PageBox& box, uint32_t& color) {
  bool found = false;
  const double area = box.Width() * box.Height();
  for (const FilledArea& fill : fills) {
    const double w = std::min(fill.box.right, box.right) - std::max(fill.box.left, box.left);
    const double h = std::min(fill.box.top, box.top) - std::max(fill.box.bottom, box.bottom);
    // The overlap must be at least 60% of the box; for a 10 by 20 box, an 8 by 16 overlap (128 of
    // 200) counts. A later fill overrides an earlier one, so white drawn over a colour clears the
    // shading, although color is still written.
    if (w <= 0 || h <= 0 || w * h < kShadingCover * area) continue;
    found = fill.color != kWhite;
    color = fill.color;
  }
  return found;
}

CellVerticalAlignment VerticalPlace(const std::vector<TextLine>& lines, const PageBox& box) {
  if (lines.empty()) return CellVerticalAlignment::kTop;
  double top = -1e9;
  double bottom = 1e9;
  double size = 0;
  for (const TextLine& line : lines) {
    top = std::max(top, line.top);
    bottom = std::min(bottom, line.bottom);
    size = std::max(size, line.fontSize);
  }
  // Room above is measured from the highest line top and room below from the lowest bottom,
  // against the largest font size; for a box from 100 down to 40 with text from 80 to 60 at size
  // 10, above is 20, which is not under 20, and |20 - 20| is within 12, so the text is centred.
  const double above = box.top - top;
  const double below = bottom - box.bottom;
  if (above < kVerticalRoomSizes * size) return CellVerticalAlignment::kTop;
  if (std::fabs(above - below) <= kCentredRoomShare * box.Height()) {
    return CellVerticalAlignment::kCentre;
  }
  return below < above ? CellVerticalAlignment::kBottom : CellVerticalAlignment::kTop;
}

// Right-aligned and centred columns of a table found from its text: the
// cells of a column line up at their ends or centres.
void AlignTextColumns(const TableGrid& grid, const std::vector<CellText>& texts,
                      std::vector<std::vector<TextBlock>>& paragraphs) {
  for (int32_t column = 0; column < grid.Columns(); ++column) {
    std::vector<Extent> extents;
    for (size_t i = 0; i < grid.cells.size(); ++i) {
      // Cells are matched by the column they start in, so a spanning cell's lines count only
      // toward its first column.
      if (grid.cells[i].column != column) continue;
      for (const TextLine& line : texts[i].lines) extents.push_back({line.x0, line.x1});
    }
    const Alignment alignment = ColumnAlignment(extents);
    if (alignment == Alignment::kLeft) continue;
    for (size_t i = 0; i < grid.cells.size(); ++i) {
      if (grid.cells[i].column != column) continue;
      for (TextBlock& block : paragraphs[i]) {
        block.alignment = alignment;
        // The indents are cleared because, under right or centred alignment, they would shift the
        // lines away from the edge the column lines up on.
        block.leftIndent = 0;
        block.firstLineIndent = 0;
      }
    }
  }
}

double RuledCellMargin(const TableGrid& grid, const std::vector<CellText>& texts) {
  double margin = kMostCellMargin;
  for (size_t i = 0; i < grid.cells.size(); ++i) {
    const double left = grid.xs[static_cast<size_t>(grid.cells[i].column)];
    // This is the smallest inset of any line from its cell's left edge; insets of 3.2 and 7 give
    // 3.2, and text starting left of the edge (a negative inset) is clamped up to 0.5.
    for (const TextLine& line : texts[i].lines) margin = std::min(margin, line.x0 - left);
  }
  return std::clamp(margin, kLeastCellMargin, kMostCellMargin);
}

PlacedTable Build(const PageContent& page, const TableGrid& grid, const DocumentStats& stats) {
  const int32_t columns = grid.Columns();
  const std::vector<int32_t> cellAt = grid.CellAtPlaces();
  const std::vector<CellText> texts = Distribute(page, grid, cellAt);
  // Ruled grids measure the margin from their text; grids found from text bring their own, half
  // the narrowest gutter.
  const double margin = grid.ruledBothWays ? RuledCellMargin(grid, texts) : grid.cellMargin;
  std::vector<std::vector<TextBlock>> paragraphs(grid.cells.size());
  for (size_t i = 0; i < grid.cells.size(); ++i) {
    const PageBox box = CellBox(grid, grid.cells[i]);
    paragraphs[i] = BuildCellParagraphs(texts[i].lines, box.left + margin, box.right - margin, stats);
  }
  if (!grid.ruledBothWays) AlignTextColumns(grid, texts, paragraphs);

  PlacedTable placed;
  TableItem& table = placed.table;
  table.left = grid.xs.front();
  table.cellMargin = margin;
  for (int32_t c = 0; c < columns; ++c) {
    table.columns.push_back(grid.xs[static_cast<size_t>(c) + 1] - grid.xs[static_cast<size_t>(c)]);
  }
  for (int32_t r = 0; r < grid.Rows(); ++r) {
    TableRow row;
    if (grid.ruledBothWays) row.height = grid.ys[static_cast<size_t>(r)] - grid.ys[static_cast<size_t>(r) + 1];
    // c advances by the cell's span, so a spanning cell is emitted once per row it covers; rows
    // below its anchor emit a kContinue cell without paragraphs.
    for (int32_t c = 0; c < columns;) {
      const size_t index = static_cast<size_t>(cellAt[static_cast<size_t>(r * columns + c)]);
      const GridCell& g = grid.cells[index];
      TableCell cell;
      cell.column = c;
      cell.columnSpan = g.columnSpan;
      const bool anchor = g.row == r;
      if (g.rowSpan > 1) cell.merge = anchor ? VerticalMerge::kRestart : VerticalMerge::kContinue;
      // The top and bottom borders are read at the cell's first column only.
      cell.top = grid.Across(r, c);
      cell.bottom = grid.Across(r + 1, c);
      cell.left = grid.Down(r, c);
      cell.right = grid.Down(r, c + g.columnSpan);
      const PageBox box = CellBox(grid, g);
      // Shading is measured over the whole merged box, so every row of a vertically merged cell
      // gets the same result.
      cell.shaded = Shading(page.rulings.fills, box, cell.shading);
      if (anchor) {
        cell.paragraphs = std::move(paragraphs[index]);
        if (grid.ruledBothWays) cell.vertical = VerticalPlace(texts[index].lines, box);
      }
      row.cells.push_back(std::move(cell));
      c += g.columnSpan;
    }
    table.rows.push_back(std::move(row));
  }
  placed.top = grid.ys.front();
  placed.lines = grid.lines;
  // Sorted so the lines are ascending as PlacedTable promises, and FindTables can order tables by
  // their first line.
  std::sort(placed.lines.begin(), placed.lines.end());
  return placed;
}

std::vector<Rule> RulesOutside(const std::vector<Rule>& rules, const std::vector<TableGrid>& grids) {
  std::vector<Rule> out;
  for (const Rule& rule : rules) {
    bool inside = false;
    for (const TableGrid& grid : grids) {
      const PageBox box = grid.Box();
      // A rule counts as inside a ruled table when it lies within 1 point of the table's height
      // and overlaps its width; only the rules left over are offered to the text-table search.
      inside = inside || (rule.position >= box.bottom - 1 && rule.position <= box.top + 1 &&
                          rule.from < box.right && rule.to > box.left);
    }
    if (!inside) out.push_back(rule);
  }
  return out;
}

// The column edges of the table, from its left.
std::vector<double> Edges(const TableItem& table) {
  // The edges accumulate from table.left; left 50 with widths 100 and 80 gives 50, 150, 230.
  std::vector<double> edges{table.left};
  for (double w : table.columns) edges.push_back(edges.back() + w);
  return edges;
}

bool Among(const std::vector<double>& few, const std::vector<double>& many) {
  // Every edge in few must lie within kSameColumnEdge of some edge in many.
  return std::all_of(few.begin(), few.end(), [&](double e) {
    return std::any_of(many.begin(), many.end(),
                       [e](double m) { return std::fabs(m - e) <= kSameColumnEdge; });
  });
}

int32_t EdgeIndex(const std::vector<double>& edges, double x) {
  int32_t best = 0;
  for (size_t k = 1; k < edges.size(); ++k) {
    // The strict comparison sends ties to the lower index.
    if (std::fabs(edges[k] - x) < std::fabs(edges[static_cast<size_t>(best)] - x)) {
      best = static_cast<int32_t>(k);
    }
  }
  return best;
}

// Re-expresses the rows' cells in the grid of `edges`.
void Regrid(std::vector<TableRow>& rows, const std::vector<double>& from,
            const std::vector<double>& edges) {
  for (TableRow& row : rows) {
    for (TableCell& cell : row.cells) {
      // The start and end edges are mapped to the nearest merged edges; with old edges 0, 100, 200
      // and merged edges 0, 50, 100, 200, a cell spanning 0 to 100 becomes column 0 with span 2.
      const int32_t first = EdgeIndex(edges, from[static_cast<size_t>(cell.column)]);
      const int32_t end = EdgeIndex(edges, from[static_cast<size_t>(cell.column + cell.columnSpan)]);
      cell.column = first;
      // The span is at least 1, so a cell whose two edges fall on the same merged edge keeps one
      // column.
      cell.columnSpan = std::max(end - first, 1);
    }
  }
}

}  // namespace

std::vector<PlacedTable> FindTables(const PageContent& page, const DocumentStats& stats) {
  std::vector<PlacedTable> tables;
  // Scanned pages and pages without lines yield no tables.
  if (page.scanned || page.lines.empty()) return tables;
  const std::vector<TableGrid> ruled = FindRuledGrids(page.rulings, page.lines);
  std::vector<bool> taken(page.lines.size(), false);
  for (const TableGrid& grid : ruled) {
    // Lines inside ruled grids are marked as taken so the text search cannot place them in a
    // second table.
    for (size_t i : grid.lines) taken[i] = true;
  }
  const std::vector<TableGrid> unruled =
      FindTextGrids(page.lines, taken, RulesOutside(page.rulings.horizontal, ruled));
  for (const TableGrid& grid : ruled) tables.push_back(Build(page, grid, stats));
  for (const TableGrid& grid : unruled) tables.push_back(Build(page, grid, stats));
  // Tables that took no lines must go before the sort, because the sort reads lines.front().
  std::erase_if(tables, [](const PlacedTable& t) { return t.lines.empty(); });
  std::sort(tables.begin(), tables.end(), [](const PlacedTable& a, const PlacedTable& b) {
    return a.lines.front() < b.lines.front();
  });
  return tables;
}

std::vector<PageBox> RuledTableAreas(const PageContent& page) {
  std::vector<PageBox> areas;
  // The ruled grids are found again here, separately from FindTables.
  for (const TableGrid& grid : FindRuledGrids(page.rulings, page.lines)) areas.push_back(grid.Box());
  return areas;
}

bool ContinueTable(TableItem& table, const TableItem& next) {
  const std::vector<double> mine = Edges(table);
  const std::vector<double> theirs = Edges(next);
  // The outer edges must agree within 3 points, and one table's edges must lie among the other's.
  // All checks come before any change, so a false return leaves the table untouched.
  if (std::fabs(mine.front() - theirs.front()) > kSameColumnEdge ||
      std::fabs(mine.back() - theirs.back()) > kSameColumnEdge ||
      (!Among(theirs, mine) && !Among(mine, theirs))) {
    return false;
  }
  std::vector<double> all = mine;
  all.insert(all.end(), theirs.begin(), theirs.end());
  // Both edge sets are merged; 0, 100, 200 and 1, 50, 101, 199 cluster to 0.5, 50, 100.5, 199.5.
  const std::vector<double> edges = ClusterPositions(std::move(all), kSameColumnEdge);
  // next is const, so its rows are copied before regridding; the table's own rows are regridded in
  // place, each against its own old edges.
  std::vector<TableRow> rows = next.rows;
  Regrid(table.rows, mine, edges);
  Regrid(rows, theirs, edges);
  table.left = edges.front();
  table.columns.clear();
  for (size_t k = 1; k < edges.size(); ++k) table.columns.push_back(edges[k] - edges[k - 1]);
  // The smaller of the two cell margins is kept.
  table.cellMargin = std::min(table.cellMargin, next.cellMargin);
  for (TableRow& row : rows) table.rows.push_back(std::move(row));
  return true;
}

}  // namespace leaf
