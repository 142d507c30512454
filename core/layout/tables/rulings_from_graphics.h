// SPDX-License-Identifier: BSD-3-Clause
// Reading a page's vector graphics as table detection sees them: straight
// horizontal and vertical rules (stroked lines and frames, thin filled
// bars), filled rectangles, and the places where something else is drawn.
#pragma once

#include <vector>

#include "core/model/raw_graphics.h"
#include "core/model/rulings.h"

namespace leaf {

// The page's rulings; rules drawn in pieces along one line are joined.
// Backgrounds covering the page (of this size, points) are left out.
PageRulings CollectRulings(const RawPageGraphics& graphics, double pageWidth, double pageHeight);

// Drops the rules, fills and drawings lying inside any of the areas (the
// page's figures, rendered as pictures).
void DropRulingsInside(const std::vector<PageBox>& areas, PageRulings& rulings);

// A rule is at most this thick (points); a thicker filled bar is an area.
constexpr double kThickestRule = 2.5;

}  // namespace leaf
