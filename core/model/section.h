// SPDX-License-Identifier: BSD-3-Clause
// The page geometry of a section of the document, in points.
#pragma once

#include <vector>

namespace leaf {

struct SectionGeometry {
  double width = 612;
  double height = 792;
  double left = 18;
  double right = 18;
  double top = 18;
  double bottom = 18;
};

// One column of text across the page: its left and right edge, in points
// from the page's left edge.
struct ColumnSpan {
  double left = 0;
  double right = 0;
};

}  // namespace leaf
