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

// Pictures overlap when they share more than this many points each way:
// pictures set edge to edge (a picture cut in tiles) touch but do not.
constexpr double kOverlapPoints = 1;

// How far two spans [a0, a1] and [b0, b1] share, points; negative when apart.
double Shared(double a0, double a1, double b0, double b1) { return std::min(a1, b1) - std::max(a0, b0); }

}  // namespace

bool TextBesidePicture(const std::vector<PageBox>& lines, const PagePicture& picture) {
  for (const PageBox& line : lines) {
    if (line.Empty() || Shared(line.left, line.right, picture.left, picture.right) > 0) continue;
    if (Shared(line.bottom, line.top, picture.bottom, picture.top) >= kLineOnPictureShare * line.Height()) {
      return true;
    }
  }
  return false;
}

bool OverlapsAnotherPicture(const PageContent& page, size_t index) {
  const PagePicture& a = page.pictures[index];
  for (size_t i = 0; i < page.pictures.size(); ++i) {
    const PagePicture& b = page.pictures[i];
    if (i != index && Shared(a.left, a.right, b.left, b.right) > kOverlapPoints &&
        Shared(a.bottom, a.top, b.bottom, b.top) > kOverlapPoints) {
      return true;
    }
  }
  return false;
}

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
