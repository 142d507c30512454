// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/figures/figures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/model/colour.h"

namespace leaf {
namespace {

// Objects whose boxes lie this close (points) belong to the same drawing.
constexpr double kTouchingGap = 3;
// An object covering this share of the page both ways is a background or a
// page border.
constexpr double kBackgroundShare = 0.9;
// A rule: at most this thick (points), and as long as this share of the page
// along its length; long rules separate text, they do not draw.
constexpr double kRuleThickness = 2;
constexpr double kLongRuleShare = 0.5;
// Segments whose ends differ less than this (points) across are axis-aligned.
constexpr double kAxisTolerance = 0.5;
// A filled shape lighter than this (0 black, 1 white) is a background tint,
// as behind table rows; darker, as in a bar chart, it is drawing.
constexpr double kTintLightness = 0.75;
// Filled shapes narrower than this either way are rules or bullets.
constexpr double kSmallestBar = 3;
// A line is inside an area when this share of its box is.
constexpr double kInsideShare = 0.5;
// Labels just outside the drawing (tick labels, axis titles): no further
// away than this many of their font sizes, and short (at most this many
// characters, and no wider than this share of the drawing unless tabs
// spread them, as a row of tick labels), so that captions and the text
// around stay out; two rounds take an axis title beyond tick labels.
constexpr double kLabelReachSizes = 1.5;
constexpr int32_t kLongestLabelChars = 30;
constexpr double kWidestLabelShare = 0.4;
constexpr int kLabelRounds = 2;
// Text covering more than this share of the area makes it a text box or a
// table, not a drawing; so do this many lines of running text inside.
constexpr double kMostTextCover = 0.3;
constexpr int32_t kRunningTextChars = 40;
constexpr int kMostRunningTextLines = 3;
// A single drawn object is a figure only with no text inside; with text it
// is a frame around that text.
constexpr int kFewestObjectsAroundText = 2;
// A picture is part of a figure when this share of it lies inside.
constexpr double kPictureInsideShare = 0.5;

bool Near(const PageBox& a, const PageBox& b, double gap) {
  return a.left - gap <= b.right && b.left - gap <= a.right && a.bottom - gap <= b.top &&
         b.bottom - gap <= a.top;
}

PageBox Union(const PageBox& a, const PageBox& b) {
  return {std::min(a.left, b.left), std::min(a.bottom, b.bottom), std::max(a.right, b.right),
          std::max(a.top, b.top)};
}

double OverlapArea(const PageBox& a, const PageBox& b) {
  const double w = std::min(a.right, b.right) - std::max(a.left, b.left);
  const double h = std::min(a.top, b.top) - std::max(a.bottom, b.bottom);
  return w > 0 && h > 0 ? w * h : 0;
}

PageBox LineBox(const TextLine& line) { return {line.x0, line.bottom, line.x1, line.top}; }

double Lightness(uint32_t rgb) { return Luma(rgb) / 255.0; }

// Whether the object shows nothing, or only white.
bool Invisible(const RawVectorObject& object) {
  const bool fillShows = object.filled && object.fillAlpha != 0 && object.fillColor != kWhite;
  const bool strokeShows =
      object.stroked && object.strokeAlpha != 0 && object.strokeColor != kWhite;
  return !fillShows && !strokeShows;
}

// Whether every segment of the path runs along an axis (rules, frames,
// rectangles); false when its points are not all known.
bool AxisAligned(const RawVectorObject& object, const RawPageGraphics& graphics) {
  if (object.storedSegments != static_cast<uint32_t>(object.segmentCount)) return false;
  const RawSegment* points = graphics.segments.data() + object.firstSegment;
  for (uint32_t i = 0; i < object.storedSegments; ++i) {
    const RawSegment& s = points[i];
    if (s.kind == RawSegmentKind::kBezierTo) return false;
    if (s.kind != RawSegmentKind::kLineTo || i == 0) continue;
    const RawSegment& before = points[i - 1];
    if (std::fabs(s.x - before.x) > kAxisTolerance && std::fabs(s.y - before.y) > kAxisTolerance) {
      return false;
    }
  }
  return true;
}

// Whether the object draws something (a curve, a slanted line, a bar, a
// shading) rather than ruling or tinting the page.
bool Draws(const RawVectorObject& object, const RawPageGraphics& graphics) {
  if (object.kind == RawVectorKind::kShading) return true;
  if (!AxisAligned(object, graphics)) return true;
  const PageBox& box = object.visible;
  return object.filled && Lightness(object.fillColor) < kTintLightness &&
         box.Width() > kSmallestBar && box.Height() > kSmallestBar;
}

// Whether the object takes part in figures at all.
bool Usable(const RawVectorObject& object, const PageContent& page) {
  const PageBox& box = object.visible;
  if (!(box.right >= box.left) || !(box.top >= box.bottom)) return false;
  if (Invisible(object)) return false;
  if (box.Width() >= kBackgroundShare * page.width &&
      box.Height() >= kBackgroundShare * page.height) {
    return false;
  }
  const bool longAcross = box.Height() <= kRuleThickness && box.Width() >= kLongRuleShare * page.width;
  const bool longDown = box.Width() <= kRuleThickness && box.Height() >= kLongRuleShare * page.height;
  return !longAcross && !longDown;
}

struct Cluster {
  PageBox box;
  int drawing = 0;  // objects that draw
  int objects = 0;
};

bool InsideAnyArea(const PageBox& box, const std::vector<PageBox>& areas) {
  for (const PageBox& a : areas) {
    if (box.left >= a.left - kTouchingGap && box.right <= a.right + kTouchingGap &&
        box.bottom >= a.bottom - kTouchingGap && box.top <= a.top + kTouchingGap) {
      return true;
    }
  }
  return false;
}

std::vector<Cluster> Gather(const RawPageGraphics& graphics, const PageContent& page,
                            const std::vector<PageBox>& tableAreas) {
  std::vector<Cluster> clusters;
  for (const RawVectorObject& object : graphics.objects) {
    if (!Usable(object, page) || InsideAnyArea(object.visible, tableAreas)) continue;
    Cluster joined{object.visible, Draws(object, graphics) ? 1 : 0, 1};
    // Every cluster this object touches merges into one.
    for (size_t i = clusters.size(); i-- > 0;) {
      if (!Near(clusters[i].box, joined.box, kTouchingGap)) continue;
      joined.box = Union(joined.box, clusters[i].box);
      joined.drawing += clusters[i].drawing;
      joined.objects += clusters[i].objects;
      clusters.erase(clusters.begin() + static_cast<std::ptrdiff_t>(i));
    }
    clusters.push_back(joined);
  }
  // Clusters that grew into each other merge too.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < clusters.size() && !merged; ++i) {
      for (size_t j = i + 1; j < clusters.size(); ++j) {
        if (!Near(clusters[i].box, clusters[j].box, kTouchingGap)) continue;
        clusters[i].box = Union(clusters[i].box, clusters[j].box);
        clusters[i].drawing += clusters[j].drawing;
        clusters[i].objects += clusters[j].objects;
        clusters.erase(clusters.begin() + static_cast<std::ptrdiff_t>(j));
        merged = true;
        break;
      }
    }
  }
  return clusters;
}

bool Inside(const PageBox& inner, const PageBox& area, double share) {
  const double size = inner.Width() * inner.Height();
  if (!(size > 0)) {
    // A box without area (an empty line) is inside when its centre is.
    return area.Holds((inner.left + inner.right) / 2, (inner.bottom + inner.top) / 2);
  }
  return OverlapArea(inner, area) >= share * size;
}

// Grows the area by the labels just outside it.
PageBox TakeLabels(PageBox box, const std::vector<TextLine>& lines) {
  for (int round = 0; round < kLabelRounds; ++round) {
    PageBox grown = box;
    for (const TextLine& line : lines) {
      const PageBox lineBox = LineBox(line);
      if (Inside(lineBox, box, kInsideShare)) continue;
      if (line.charCount > kLongestLabelChars) continue;
      const bool spread = line.text.find('\t') != std::string::npos;
      if (!spread && lineBox.Width() > kWidestLabelShare * box.Width()) continue;
      if (!Near(lineBox, box, kLabelReachSizes * line.fontSize)) continue;
      grown = Union(grown, lineBox);
    }
    if (grown.left == box.left && grown.right == box.right && grown.top == box.top &&
        grown.bottom == box.bottom) {
      break;
    }
    box = grown;
  }
  return box;
}

// Completes a cluster into a figure; false when it is not one.
bool MakeFigure(const Cluster& cluster, const PageContent& page, Figure& out) {
  if (cluster.drawing == 0) return false;
  PageBox box = TakeLabels(cluster.box, page.lines);
  for (size_t i = 0; i < page.pictures.size(); ++i) {
    const PageBox picture = page.pictures[i].Box();
    if (!Inside(picture, box, kPictureInsideShare)) continue;
    box = Union(box, picture);
    out.pictures.push_back(i);
  }
  if (box.Width() < kSmallestFigureSide || box.Height() < kSmallestFigureSide) return false;

  double textArea = 0;
  int runningText = 0;
  PageBox whole = box;  // the labels taken in are drawn whole
  for (size_t i = 0; i < page.lines.size(); ++i) {
    const TextLine& line = page.lines[i];
    const PageBox lineBox = LineBox(line);
    if (!Inside(lineBox, box, kInsideShare)) continue;
    out.lines.push_back(i);
    whole = Union(whole, lineBox);
    textArea += OverlapArea(lineBox, box);
    if (line.charCount >= kRunningTextChars) ++runningText;
  }
  box = whole;
  if (!out.lines.empty() && cluster.objects < kFewestObjectsAroundText) return false;
  if (textArea > kMostTextCover * box.Width() * box.Height()) return false;
  if (runningText >= kMostRunningTextLines) return false;
  out.box = box;
  return true;
}

}  // namespace

bool HasDrawing(const RawPageGraphics& graphics) {
  return std::any_of(graphics.objects.begin(), graphics.objects.end(),
                     [&graphics](const RawVectorObject& object) { return Draws(object, graphics); });
}

std::vector<Figure> FindFigures(const RawPageGraphics& graphics, const PageContent& page,
                                const std::vector<PageBox>& tableAreas) {
  std::vector<Figure> figures;
  if (graphics.objects.empty()) return figures;
  std::vector<Cluster> clusters = Gather(graphics, page, tableAreas);
  // Drawings whose labels reach into each other are one figure.
  for (bool merged = true; merged;) {
    merged = false;
    std::vector<PageBox> labelled;
    for (const Cluster& cluster : clusters) labelled.push_back(TakeLabels(cluster.box, page.lines));
    for (size_t i = 0; i < clusters.size() && !merged; ++i) {
      for (size_t j = i + 1; j < clusters.size(); ++j) {
        if (clusters[i].drawing == 0 || clusters[j].drawing == 0) continue;
        if (OverlapArea(labelled[i], labelled[j]) <= 0) continue;
        clusters[i].box = Union(clusters[i].box, clusters[j].box);
        clusters[i].drawing += clusters[j].drawing;
        clusters[i].objects += clusters[j].objects;
        clusters.erase(clusters.begin() + static_cast<std::ptrdiff_t>(j));
        merged = true;
        break;
      }
    }
  }
  for (const Cluster& cluster : clusters) {
    Figure figure;
    if (MakeFigure(cluster, page, figure)) figures.push_back(std::move(figure));
  }
  // Labels taken in may make two figures overlap: the first keeps what they share.
  for (size_t i = 1; i < figures.size(); ++i) {
    for (size_t j = 0; j < i; ++j) {
      const auto taken = [&](std::vector<size_t>& mine, const std::vector<size_t>& theirs) {
        std::erase_if(mine, [&](size_t k) {
          return std::find(theirs.begin(), theirs.end(), k) != theirs.end();
        });
      };
      taken(figures[i].lines, figures[j].lines);
      taken(figures[i].pictures, figures[j].pictures);
    }
  }
  std::stable_sort(figures.begin(), figures.end(),
                   [](const Figure& a, const Figure& b) { return a.box.top > b.box.top; });
  return figures;
}

void RemoveFigureContent(const std::vector<Figure>& figures, PageContent& page) {
  std::vector<bool> dropLine(page.lines.size(), false);
  std::vector<bool> dropPicture(page.pictures.size(), false);
  for (const Figure& figure : figures) {
    for (size_t i : figure.lines) {
      if (i < dropLine.size()) dropLine[i] = true;
    }
    for (size_t i : figure.pictures) {
      if (i < dropPicture.size()) dropPicture[i] = true;
    }
  }
  size_t kept = 0;
  for (size_t i = 0; i < page.lines.size(); ++i) {
    if (dropLine[i]) continue;
    if (kept != i) page.lines[kept] = std::move(page.lines[i]);
    ++kept;
  }
  page.lines.resize(kept);
  kept = 0;
  for (size_t i = 0; i < page.pictures.size(); ++i) {
    if (dropPicture[i]) continue;
    if (kept != i) page.pictures[kept] = std::move(page.pictures[i]);
    ++kept;
  }
  page.pictures.resize(kept);
}

}  // namespace leaf
