// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/text/line_pitch.h"

#include <algorithm>
#include <cmath>

#include "core/base/median.h"

namespace leaf {
namespace {

// Neighbouring lines of one text differ in size by less than half a point.
constexpr double kSameSizePoints = 0.5;
// Baselines closer than 0.8 sizes are lines that overlap (a superscript
// row, an overprint); further apart than 3 sizes, the lines are separate
// texts or a gap, not the spacing of one text (double spacing is about 2.3).
constexpr double kLeastPitchSizes = 0.8;
constexpr double kMostPitchSizes = 3;

}  // namespace

double PitchBetween(const TextLine& above, const TextLine& below) {
  if (above.angle != 0 || below.angle != 0) return 0;
  if (std::fabs(above.fontSize - below.fontSize) >= kSameSizePoints) return 0;
  const double size = std::max(above.fontSize, below.fontSize);
  const double pitch = above.baseline - below.baseline;
  if (!(size > 0) || pitch < kLeastPitchSizes * size || pitch > kMostPitchSizes * size) return 0;
  return pitch;
}

double TypicalPitchRatio(const std::vector<TextLine>& lines) {
  std::vector<double> ratios;
  for (size_t i = 1; i < lines.size(); ++i) {
    const double pitch = PitchBetween(lines[i - 1], lines[i]);
    if (pitch > 0) ratios.push_back(pitch / std::max(lines[i - 1].fontSize, lines[i].fontSize));
  }
  if (ratios.empty()) return 0;
  return UpperMedian(ratios);
}

double LineDescent(const TextLine& line) {
  const double descent = line.baseline - line.bottom;
  return std::isfinite(descent) ? std::clamp(descent, 0.0, std::max(line.fontSize, 0.0)) : 0;
}

double LineBoxAscent(const TextLine& line, double pitch) {
  if (pitch > 0) return std::max(pitch - LineDescent(line), 0.0);
  return std::max(line.top - line.baseline, 0.0);
}

}  // namespace leaf
