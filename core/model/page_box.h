// SPDX-License-Identifier: BSD-3-Clause
// A box on a page: the one rectangle every layer uses, from what the reader
// measures to the areas layout decides on.
#pragma once

namespace leaf {

// A page's unit, the PDF's: 72 points to the inch.
inline constexpr double kPointsPerInch = 72;

// An axis-aligned box on the page, in points; y grows upwards as in PDF.
struct PageBox {
  double left = 0;
  double bottom = 0;
  double right = 0;
  double top = 0;
  double Width() const { return right - left; }
  double Height() const { return top - bottom; }
  bool Empty() const { return !(right > left) || !(top > bottom); }
  // Whether the point lies in the box, its edges included.
  bool Holds(double x, double y) const { return x >= left && x <= right && y >= bottom && y <= top; }
};

}  // namespace leaf
