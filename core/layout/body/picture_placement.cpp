// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/body/picture_placement.h"

#include <algorithm>
#include <cmath>

namespace leaf {
namespace {

// A picture whose centre is this share of the page width from the page's
// centre is centred.
constexpr double kCentredPictureShare = 0.06;

// A line is on a picture when this share of its box is.
constexpr double kLineOnPictureShare = 0.5;

}  // namespace

bool PictureUnderText(const PageContent& page, const PagePicture& picture) {
  if (page.scanned) return false;
  for (const TextLine& line : page.lines) {
    const double w = std::min(line.x1, picture.right) - std::max(line.x0, picture.left);
    const double h = std::min(line.top, picture.top) - std::max(line.bottom, picture.bottom);
    if (!(w > 0) || !(h > 0)) continue;
    const double area = (line.x1 - line.x0) * (line.top - line.bottom);
    if (w * h >= kLineOnPictureShare * area) return true;
  }
  return false;
}

Alignment PictureAlignment(const PageContent& page, double left, double right) {
  if (page.scanned) return Alignment::kCentre;
  const double centre = (left + right) / 2;
  if (std::fabs(centre - page.width / 2) < kCentredPictureShare * page.width) {
    return Alignment::kCentre;
  }
  if (left > page.width / 2) return Alignment::kRight;
  return Alignment::kLeft;
}

}  // namespace leaf
