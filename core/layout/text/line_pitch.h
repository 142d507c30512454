// SPDX-License-Identifier: BSD-3-Clause
// How far apart a page's lines are set: the distance from one baseline to
// the next, and how much of a line lies below its baseline.
#pragma once

#include <vector>

#include "core/model/text.h"

namespace leaf {

// Whether `below` follows `above` as the next line of the same text: both
// upright, of about one size, and its baseline lower by a plausible line
// pitch. Returns that pitch in points, or 0 when they are no such pair.
double PitchBetween(const TextLine& above, const TextLine& below);

// The page's usual line pitch in font sizes: the median of PitchBetween over
// neighbouring lines, each over its size; 0 when no two lines qualify.
double TypicalPitchRatio(const std::vector<TextLine>& lines);

// How far the line's lowest mark reaches below its baseline, in points:
// never negative, never more than its size.
double LineDescent(const TextLine& line);

// Where the box of a line set at `pitch` (baseline to baseline) starts
// above its baseline: the pitch less its descent, or the line's own height
// above its baseline when no pitch is known. In points up from the baseline.
double LineBoxAscent(const TextLine& line, double pitch);

}  // namespace leaf
