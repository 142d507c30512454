// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/document/sections.h"

#include <algorithm>
#include <cmath>

#include "core/layout/text/line_pitch.h"

namespace leaf {
namespace {

// Side margins of the section, in points: never closer to the paper's edge
// than a quarter inch, never wider than an inch and a half. Top and bottom
// margins are as close, and take at most 40 % of the page's height each, so
// that a page with little text on it still leaves room for a line.
constexpr double kNarrowestMargin = 18;
constexpr double kWidestMargin = 108;
constexpr double kWidestVerticalShare = 0.4;
// The text area's side edges are where at least three lines of a page end
// (or start) within 3 points of one another: one line that sticks out (a
// long address, a wide formula) does not move the edge, and the lines of
// ragged text that come closest to the edge agree that closely.
constexpr size_t kLinesAtEdge = 3;
constexpr double kSameEdgePoints = 3;
// The right margin leaves the text area this much wider than its lines:
// the fonts a word processor sets them in (the same or with the same
// metrics) round their advances up by a hair (a 63-character line of
// Courier comes out a tenth of a point wider), and a full line must not
// lose its last word to the next line for it. Far less than a word, the
// room lets no word come up from the next line.
constexpr double kMeasureRoomPoints = 2;
// The bottom margin lies this much below the lowest text of the fullest
// page: the line pitches are written in twentieths of a point and the word
// processor's descents are not quite the PDF's, and that page's last line
// must not go on to another page for it.
constexpr double kBottomRoomPoints = 3;

// The text area of a page, in points from its edges; each side negative when
// the page gives no measure for it.
struct TextArea {
  double left = -1;
  double right = -1;
  double top = -1;
  double bottom = -1;
};

// The edge that kLinesAtEdge lines reach within kSameEdgePoints, from the
// outermost of `ends` (distances from the paper's edge, any order); with
// fewer lines, the outermost.
double EdgeOf(std::vector<double>& ends) {
  std::sort(ends.begin(), ends.end());
  for (size_t i = 0; i + kLinesAtEdge <= ends.size(); ++i) {
    if (ends[i + kLinesAtEdge - 1] - ends[i] <= kSameEdgePoints) return ends[i];
  }
  return ends.front();
}

TextArea AreaOf(const PageContent& page) {
  TextArea area;
  if (page.scanned) return area;  // the page is one picture of itself
  std::vector<double> lefts;
  std::vector<double> rights;
  double top = -1e9;
  double bottom = 1e9;
  const double ratio = TypicalPitchRatio(page.lines);
  for (const TextLine& line : page.lines) {
    if (line.angle != 0) continue;  // turned text stands beside the body
    lefts.push_back(line.x0);
    rights.push_back(page.width - line.x1);
    top = std::max(top, line.baseline + LineBoxAscent(line, ratio * line.fontSize));
    bottom = std::min(bottom, line.bottom);
  }
  if (!lefts.empty()) {
    area.left = std::max(EdgeOf(lefts), 0.0);
    area.right = std::max(EdgeOf(rights), 0.0);
  }
  for (const PagePicture& picture : page.pictures) {
    top = std::max(top, picture.top);
    bottom = std::min(bottom, picture.bottom);
  }
  if (top > bottom) {
    area.top = std::max(page.height - top, 0.0);
    area.bottom = std::max(bottom, 0.0);
  }
  return area;
}

// The geometry of a section made of pages[first, end): the size of its first
// page with text, and the text area that holds every page's text and
// pictures.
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
  TextArea all{1e9, 1e9, 1e9, 1e9};
  for (size_t i = first; i < end; ++i) {
    const TextArea a = AreaOf(pages[i]);
    if (a.left >= 0) all.left = std::min(all.left, a.left);
    if (a.right >= 0) all.right = std::min(all.right, a.right);
    if (a.top >= 0) all.top = std::min(all.top, a.top);
    if (a.bottom >= 0) all.bottom = std::min(all.bottom, a.bottom);
  }
  const double widestVertical = std::max(kWidestVerticalShare * g.height, kNarrowestMargin);
  if (all.left < 1e9) g.left = std::clamp(all.left, kNarrowestMargin, kWidestMargin);
  if (all.right < 1e9) {
    g.right = std::clamp(all.right - kMeasureRoomPoints, kNarrowestMargin, kWidestMargin);
  }
  if (all.top < 1e9) g.top = std::clamp(all.top, kNarrowestMargin, widestVertical);
  if (all.bottom < 1e9) {
    g.bottom = std::clamp(all.bottom - kBottomRoomPoints, kNarrowestMargin, widestVertical);
  }
  return g;
}

bool SamePaper(const PageContent& a, const PageContent& b) {
  return std::fabs(a.width - b.width) < kSamePaperPoints &&
         std::fabs(a.height - b.height) < kSamePaperPoints;
}

}  // namespace

double ContentEnd(const PageContent& page) { return AreaOf(page).bottom; }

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
