// SPDX-License-Identifier: BSD-3-Clause
// The columns a page's text is set in: which stretch of the page's width each
// line's column takes, and where the page is set in two or more columns side
// by side.
#pragma once

#include <cstddef>
#include <vector>

#include "core/model/section.h"
#include "core/model/text.h"

namespace leaf {

// A line this much higher than the line before it (in the line's font
// sizes) starts a new column.
constexpr double kNewColumnRise = 0.5;

// Whether `line`, read after `previous`, starts higher up the page, as the
// top of a new column does.
bool StartsHigher(const TextLine& previous, const TextLine& line);

// A stretch of the page set in columns side by side: the page's lines
// [firstLine, endLine) in page order, and the columns from left to right.
struct ColumnRegion {
  size_t firstLine = 0;
  size_t endLine = 0;
  std::vector<ColumnSpan> columns;
};

struct PageColumns {
  // For every line, the left and right edge of the column it is set in; the
  // page's text edges for a line outside any column.
  std::vector<ColumnSpan> lineColumn;
  std::vector<ColumnRegion> regions;  // top to bottom
};

// Finds the page's columns from its lines in reading order. A column is a
// run of lines read one below the other, with text beside it and none
// across it.
PageColumns FindColumns(const std::vector<TextLine>& lines);

// Whether a region is set in columns the body can take over: two or three
// of about the same width.
bool IsColumnSection(const ColumnRegion& region);

// Whether two regions' columns are the same layout: as many columns, each
// starting within a few points, the last ending within a few points.
bool SameColumns(const std::vector<ColumnSpan>& a, const std::vector<ColumnSpan>& b);

}  // namespace leaf
