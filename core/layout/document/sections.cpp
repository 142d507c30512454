// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/document/sections.h"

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

// The geometry of a section made of pages[first, end).
SectionGeometry GeometryOf(const std::vector<PageContent>& pages, size_t first, size_t end) {
  SectionGeometry g;
  if (first >= end) return g;
  const PageContent* reference = &pages[first];
  bool hasLines = false;
  for (size_t i = first; i < end; ++i) {
    if (!pages[i].lines.empty()) {
      reference = &pages[i];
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

bool SamePaper(const PageContent& a, const PageContent& b) {
  return std::fabs(a.width - b.width) < kSamePaperPoints &&
         std::fabs(a.height - b.height) < kSamePaperPoints;
}

}  // namespace

SectionGeometry ComputeSectionGeometry(const std::vector<PageContent>& pages) {
  return GeometryOf(pages, 0, pages.size());
}

std::vector<SectionStart> ComputeSections(const std::vector<PageContent>& pages) {
  std::vector<SectionStart> sections;
  size_t first = 0;
  for (size_t i = 1; i <= pages.size(); ++i) {
    if (i < pages.size() && SamePaper(pages[first], pages[i])) continue;
    sections.push_back({first, GeometryOf(pages, first, i)});
    first = i;
  }
  if (sections.empty()) sections.push_back({0, GeometryOf(pages, 0, 0)});
  return sections;
}

}  // namespace leaf
