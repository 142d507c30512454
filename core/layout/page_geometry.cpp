#include "core/layout/page_geometry.h"

#include <algorithm>
#include <cmath>

namespace leaf {
namespace {

// Margins of the section, in points: never closer to the paper's edge than
// a quarter inch, never wider than an inch and a half.
constexpr double kNarrowestMargin = 18;
constexpr double kWidestMargin = 108;
// Top and bottom margins: three quarters of an inch.
constexpr double kVerticalMargin = 54;
// A picture whose centre is this share of the page width from the page's
// centre is centred.
constexpr double kCentredPictureShare = 0.06;

}  // namespace

SectionGeometry ComputeSectionGeometry(const std::vector<PageContent>& pages) {
  SectionGeometry g;
  if (pages.empty()) return g;
  const PageContent* reference = &pages.front();
  bool hasLines = false;
  for (const PageContent& page : pages) {
    if (!page.lines.empty()) {
      reference = &page;
      hasLines = true;
      break;
    }
  }
  g.width = reference->width;
  g.height = reference->height;
  if (!hasLines) return g;  // all four margins stay at the narrowest
  double minX = 1e9;
  double maxX = -1e9;
  for (const TextLine& line : reference->lines) {
    minX = std::min(minX, line.x0);
    maxX = std::max(maxX, line.x1);
  }
  g.left = std::clamp(minX, kNarrowestMargin, kWidestMargin);
  g.right = std::clamp(g.width - maxX, kNarrowestMargin, kWidestMargin);
  g.top = kVerticalMargin;
  g.bottom = kVerticalMargin;
  return g;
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
