// SPDX-License-Identifier: BSD-3-Clause
// Which earlier line each raw line fragment of a page merges into.
//
// A fragment i goes into the first earlier line j, searched from i - 1 down
// to 0 and skipping lines that were merged away themselves, on whose
// baseline it sits (within 0.35 sizes) and inside whose horizontal extent it
// lies (half a size of slack on either side), with the larger of the two
// font sizes as the size. A merge gives the host that larger size before
// later fragments are placed.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace leaf {

// What the search reads of a raw line.
struct FragmentGeometry {
  double baseline = 0;
  double x0 = 0;
  double x1 = 0;
  double fontSize = 0;
};

// Whether `line` lies inside `host` on the same baseline.
inline bool FitsInto(const FragmentGeometry& line, const FragmentGeometry& host) {
  const double b = std::max(line.fontSize, host.fontSize);
  return std::fabs(host.baseline - line.baseline) <= 0.35 * b && host.x0 - 0.5 * b <= line.x0 &&
         line.x1 <= host.x1 + 0.5 * b;
}

// For each line in page order, the index of the line it merges into, or -1.
// Looks only at earlier lines near its baseline (an index of baselines in
// bands per font-size class), reads each band from its latest line back and
// passes over blocks of lines that lie wholly to one side of it, so the cost
// no longer grows with the square of the page's lines. Pages of up to a few
// hundred lines are searched plainly, which is faster for them.
std::vector<int> FragmentHosts(std::vector<FragmentGeometry> lines);

// The same result by trying every earlier line, nearest first: quadratic in
// the number of lines; the reference for FragmentHosts.
std::vector<int> FragmentHostsPlain(std::vector<FragmentGeometry> lines);

}  // namespace leaf
