// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/document/watermarks.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>

#include "core/layout/text/text_scan.h"

namespace leaf {
namespace {

// A stamp repeats: diagonal text on one page alone is a label or a note,
// written where it stands. On at least two pages, and on at least half of
// them, the same diagonal text is the document's stamp; a chart's slanted
// labels seldom repeat word for word on half of a document's pages.
constexpr size_t kLeastStampedPages = 2;
constexpr double kLeastStampedShare = 0.5;

// The length along the text of a line turned by `degrees`, from the box
// around it and its height (the font's size): the box's width plus height
// is (length + height) times (|cos| + |sin|) at any turn.
double LengthAlong(const TextLine& line, double degrees) {
  const double radians = degrees * std::numbers::pi / 180;
  const double spread = std::fabs(std::cos(radians)) + std::fabs(std::sin(radians));
  const double length = ((line.x1 - line.x0) + (line.top - line.bottom)) / spread - line.fontSize;
  return std::max(length, line.fontSize);
}

Watermark FromLine(const TextLine& line, const PageContent& page) {
  Watermark mark;
  mark.text = line.text;
  if (!line.runs.empty()) {
    mark.font = line.runs.front().font;
    mark.color = line.runs.front().color;
  }
  mark.angle = line.angle;
  mark.size = line.fontSize;
  mark.length = LengthAlong(line, line.angle);
  mark.centerX = (line.x0 + line.x1) / 2;
  mark.centerY = page.height - (line.top + line.bottom) / 2;
  return mark;
}

}  // namespace

Watermark TakeWatermark(std::vector<PageContent>& pages) {
  // For each diagonal text, the pages it stands on (each counted once).
  std::map<std::string, size_t> pagesWith;
  for (const PageContent& page : pages) {
    std::map<std::string, bool> seen;
    for (const TextLine& line : page.lines) {
      if (IsDiagonalTurn(line.angle) && !line.text.empty() && !seen[line.text]) {
        seen[line.text] = true;
        ++pagesWith[line.text];
      }
    }
  }
  const std::string* stamp = nullptr;
  size_t most = 0;
  for (const auto& [text, count] : pagesWith) {
    if (count > most) {
      most = count;
      stamp = &text;
    }
  }
  if (stamp == nullptr || most < kLeastStampedPages ||
      static_cast<double>(most) < kLeastStampedShare * static_cast<double>(pages.size())) {
    return {};
  }
  const std::string text = *stamp;
  Watermark mark;
  for (PageContent& page : pages) {
    std::vector<TextLine>& lines = page.lines;
    for (auto it = lines.begin(); it != lines.end();) {
      if (IsDiagonalTurn(it->angle) && it->text == text) {
        if (mark.text.empty()) mark = FromLine(*it, page);
        it = lines.erase(it);
      } else {
        ++it;
      }
    }
  }
  return mark;
}

}  // namespace leaf
