// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/paragraphs/columns.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace leaf {
namespace {

// A column holds at least three lines read one below the other, and at
// least three lines of other columns stand beside it: fewer cannot tell a
// column from a line or two set apart (a date, a signature).
constexpr size_t kColumnLeastLines = 3;
// Columns stand at least this far apart (points). Line boxes reach to the
// glyphs' full advance, so the text of columns set a few points apart can
// come that close; closer than this, the boxes touch.
constexpr double kLeastGutterPoints = 1;
// Pages set in more columns than this (a newspaper) keep their text in one
// column: narrow columns in the document would break it into a word or two a line.
constexpr size_t kMostSectionColumns = 3;
// The columns of a page set in columns share their width: a stretch whose
// narrowest column is narrower than this share of its widest is a layout
// of its own (a table, a formula beside its number, a side note), not
// columns the body can take over.
constexpr double kLeastColumnWidthShare = 0.6;
// Column edges this close (points) are the same edge, page after page.
constexpr double kSameEdgePoints = 9;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

double Centre(const TextLine& line) { return (line.top + line.bottom) / 2; }

// The free stripe between two columns, over the height where both have text.
struct Gutter {
  double left = 0;   // the right edge of the text left of it
  double right = 0;  // the left edge of the text right of it
  double top = 0;
  double bottom = 0;
  bool Beside(const TextLine& line) const {
    const double c = Centre(line);
    return c >= bottom && c <= top;
  }
};

// The gutters on either side of the run of lines [first, end) when that run
// is a column: no other line within its height reaches across it, and
// enough lines stand beside it.
void ColumnGutters(const std::vector<TextLine>& lines, size_t first, size_t end,
                   std::vector<Gutter>& gutters) {
  if (end - first < kColumnLeastLines) return;
  double left = kInfinity, right = -kInfinity, top = -kInfinity, bottom = kInfinity;
  for (size_t i = first; i < end; ++i) {
    left = std::min(left, lines[i].x0);
    right = std::max(right, lines[i].x1);
    top = std::max(top, lines[i].top);
    bottom = std::min(bottom, lines[i].bottom);
  }
  double leftText = -kInfinity;   // where the text left of the run ends
  double rightText = kInfinity;   // where the text right of it starts
  size_t beside = 0;
  for (size_t j = 0; j < lines.size(); ++j) {
    if (j >= first && j < end) continue;
    const TextLine& line = lines[j];
    const double c = Centre(line);
    if (c < bottom || c > top) continue;
    if (line.x1 <= left - kLeastGutterPoints) {
      leftText = std::max(leftText, line.x1);
    } else if (line.x0 >= right + kLeastGutterPoints) {
      rightText = std::min(rightText, line.x0);
    } else {
      return;  // text across the run: no column
    }
    ++beside;
  }
  if (beside < kColumnLeastLines) return;
  if (leftText > -kInfinity) gutters.push_back({leftText, left, top, bottom});
  if (rightText < kInfinity) gutters.push_back({right, rightText, top, bottom});
}

}  // namespace

bool StartsHigher(const TextLine& previous, const TextLine& line) {
  const double size = std::max(previous.fontSize, line.fontSize);
  return line.top > previous.top + kNewColumnRise * size;
}

PageColumns FindColumns(const std::vector<TextLine>& lines) {
  PageColumns result;
  double minX = kInfinity, maxX = -kInfinity;
  for (const TextLine& line : lines) {
    minX = std::min(minX, line.x0);
    maxX = std::max(maxX, line.x1);
  }
  result.lineColumn.assign(lines.size(), ColumnSpan{minX, maxX});

  std::vector<Gutter> gutters;
  size_t runStart = 0;
  for (size_t i = 1; i <= lines.size(); ++i) {
    if (i < lines.size() && !StartsHigher(lines[i - 1], lines[i])) continue;
    ColumnGutters(lines, runStart, i, gutters);
    runStart = i;
  }
  if (gutters.empty()) return result;

  for (size_t i = 0; i < lines.size(); ++i) {
    const TextLine& line = lines[i];
    ColumnSpan& span = result.lineColumn[i];
    for (const Gutter& g : gutters) {
      if (!g.Beside(line)) continue;
      if (g.right <= line.x0) span.left = std::max(span.left, g.right);
      if (g.left >= line.x1) span.right = std::min(span.right, g.left);
    }
  }

  // Regions: gutters whose heights overlap, from the top of the page down.
  std::sort(gutters.begin(), gutters.end(),
            [](const Gutter& a, const Gutter& b) { return a.top > b.top; });
  std::vector<std::vector<Gutter>> groups;
  double groupBottom = kInfinity;
  for (const Gutter& g : gutters) {
    if (groups.empty() || g.top < groupBottom) {
      groups.emplace_back();
      groupBottom = g.bottom;
    }
    groups.back().push_back(g);
    groupBottom = std::min(groupBottom, g.bottom);
  }
  for (std::vector<Gutter>& group : groups) {
    double top = -kInfinity, bottom = kInfinity;
    for (const Gutter& g : group) {
      top = std::max(top, g.top);
      bottom = std::min(bottom, g.bottom);
    }
    // The same gutter seen from the columns on both of its sides is one.
    std::sort(group.begin(), group.end(),
              [](const Gutter& a, const Gutter& b) { return a.left < b.left; });
    std::vector<Gutter> distinct;
    for (const Gutter& g : group) {
      if (!distinct.empty() && g.left < distinct.back().right) {
        distinct.back().left = std::max(distinct.back().left, g.left);
        distinct.back().right = std::min(distinct.back().right, g.right);
      } else {
        distinct.push_back(g);
      }
    }
    ColumnRegion region;
    region.firstLine = lines.size();
    double left = kInfinity, right = -kInfinity;
    for (size_t i = 0; i < lines.size(); ++i) {
      const double c = Centre(lines[i]);
      if (c < bottom || c > top) continue;
      region.firstLine = std::min(region.firstLine, i);
      region.endLine = std::max(region.endLine, i + 1);
      left = std::min(left, lines[i].x0);
      right = std::max(right, lines[i].x1);
    }
    if (region.firstLine >= region.endLine) continue;
    double columnLeft = left;
    for (const Gutter& g : distinct) {
      region.columns.push_back({columnLeft, g.left});
      columnLeft = g.right;
    }
    region.columns.push_back({columnLeft, right});
    result.regions.push_back(std::move(region));
  }
  return result;
}

bool IsColumnSection(const ColumnRegion& region) {
  const std::vector<ColumnSpan>& c = region.columns;
  if (c.size() < 2 || c.size() > kMostSectionColumns) return false;
  double narrowest = kInfinity, widest = 0;
  for (const ColumnSpan& span : c) {
    narrowest = std::min(narrowest, span.right - span.left);
    widest = std::max(widest, span.right - span.left);
  }
  return narrowest >= kLeastColumnWidthShare * widest;
}

bool SameColumns(const std::vector<ColumnSpan>& a, const std::vector<ColumnSpan>& b) {
  if (a.size() != b.size() || a.empty()) return false;
  // Where the columns start, and where the last one ends: a column's right
  // edge moves with a single line that reaches into the gutter.
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::fabs(a[i].left - b[i].left) > kSameEdgePoints) return false;
  }
  return std::fabs(a.back().right - b.back().right) <= kSameEdgePoints;
}

}  // namespace leaf
