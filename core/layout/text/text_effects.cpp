// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/text/text_effects.h"

#include <algorithm>
#include <cmath>

#include "core/base/median.h"
#include "core/layout/text/text_scan.h"

namespace leaf {
namespace {

// A matrix is upright when its writing direction leans by less than this
// share of its length.
constexpr double kUprightLean = 0.01;
// A gap between two characters of one object further than half a size
// either way is no spacing: a jump, or text set right to left.
constexpr double kMostSpacingSizes = 0.5;
// Spacing is told from at least three pairs, more than half of which agree
// with their median within a twentieth of the size; spacing under a tenth
// of a point is rounding, and values are kept to a tenth of a point.
constexpr size_t kLeastSpacingPairs = 3;
constexpr double kAgreeingSizes = 0.05;
constexpr double kSpacingStepPoints = 0.1;

bool Upright(const RawChar& c) {
  return c.matrixOk && c.matrixA > 0 && std::fabs(c.matrixB) <= kUprightLean * c.matrixA;
}

}  // namespace

int32_t WidthPercent(const RawChar& c) {
  if (!c.matrixOk) return 100;
  const double along = std::hypot(c.matrixA, c.matrixB);
  const double area = std::fabs(static_cast<double>(c.matrixA) * c.matrixD -
                                static_cast<double>(c.matrixB) * c.matrixC);
  if (!(along > 0) || !(area > 0) || !std::isfinite(along) || !std::isfinite(area)) return 100;
  const double across = area / along;  // the height, square to the writing direction
  const double percent = std::round(100 * along / across);
  if (!(std::fabs(percent - 100) >= kLeastScaleChange) || percent > 1e6) return 100;
  return static_cast<int32_t>(percent);
}

std::vector<double> LetterSpacingByObject(const RawPageText& raw) {
  uint32_t objects = 0;
  for (const RawChar& c : raw.chars) objects = std::max(objects, c.textObject);
  std::vector<double> spacing(static_cast<size_t>(objects) + 1, 0.0);
  std::vector<std::vector<double>> gaps(spacing.size());
  std::vector<double> sizes(spacing.size(), 0.0);
  for (size_t k = 1; k < raw.chars.size(); ++k) {
    const RawChar& a = raw.chars[k - 1];
    const RawChar& b = raw.chars[k];
    if (!a.measured || !b.measured || !a.boxOk || a.textObject == 0 ||
        a.textObject != b.textObject || !Upright(a) || !Upright(b)) {
      continue;
    }
    const double size = FixFontSize(a.fontSize, a.boxOk, a.boxTop - a.boxBottom);
    const double gap = b.originX - a.boxRight;
    if (std::fabs(gap) > kMostSpacingSizes * size) continue;
    gaps[a.textObject].push_back(gap);
    sizes[a.textObject] = size;
  }
  for (size_t o = 1; o < gaps.size(); ++o) {
    std::vector<double>& g = gaps[o];
    if (g.size() < kLeastSpacingPairs) continue;
    const double median = UpperMedian(g);
    const auto agreeing = std::count_if(g.begin(), g.end(), [&](double v) {
      return std::fabs(v - median) <= kAgreeingSizes * sizes[o];
    });
    if (2 * static_cast<size_t>(agreeing) <= g.size()) continue;
    const double rounded = std::round(median / kSpacingStepPoints) * kSpacingStepPoints;
    spacing[o] = std::fabs(rounded) >= kSpacingStepPoints ? rounded : 0;
  }
  return spacing;
}

}  // namespace leaf
