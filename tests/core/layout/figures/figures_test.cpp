// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/figures/figures.h"

#include <gtest/gtest.h>

namespace leaf {
namespace {

// A path from its points (a polyline; `curve` makes its second point a
// Bézier end), appended to the page's graphics.
void AddPath(RawPageGraphics& g, std::vector<std::pair<float, float>> points, bool stroked,
             bool filled, uint32_t fill = 0, bool curve = false) {
  RawVectorObject o;
  o.stroked = stroked;
  o.filled = filled;
  o.fillColor = fill;
  o.firstSegment = static_cast<uint32_t>(g.segments.size());
  PageBox box{1e9, 1e9, -1e9, -1e9};
  for (size_t i = 0; i < points.size(); ++i) {
    RawSegment s;
    s.x = points[i].first;
    s.y = points[i].second;
    s.kind = i == 0 ? RawSegmentKind::kMoveTo
                    : (curve && i == 1 ? RawSegmentKind::kBezierTo : RawSegmentKind::kLineTo);
    g.segments.push_back(s);
    box = {std::min<double>(box.left, s.x), std::min<double>(box.bottom, s.y),
           std::max<double>(box.right, s.x), std::max<double>(box.top, s.y)};
  }
  o.segmentCount = static_cast<int32_t>(points.size());
  o.storedSegments = static_cast<uint32_t>(points.size());
  o.box = o.visible = box;
  g.objects.push_back(o);
}

TextLine Line(double x0, double bottom, double x1, double top, int chars, double size = 8) {
  TextLine line;
  line.x0 = x0;
  line.x1 = x1;
  line.bottom = bottom;
  line.top = top;
  line.charCount = chars;
  line.fontSize = size;
  return line;
}

TEST(FindFigures, PlotTakesItsLabelsButNotItsCaptionOrTheText) {
  PageContent page;
  RawPageGraphics g;
  AddPath(g, {{100, 400}, {100, 600}}, true, false);                     // axis
  AddPath(g, {{100, 400}, {400, 400}}, true, false);                     // axis
  AddPath(g, {{100, 400}, {250, 590}, {400, 450}}, true, false, 0, true);  // a curve
  page.lines = {
      Line(72, 700, 500, 712, 80, 11),  // 0: running text above
      Line(200, 500, 230, 508, 4),      // 1: a label among the paths
      Line(240, 385, 280, 393, 6),      // 2: tick label just below the axis
      Line(150, 360, 390, 371, 45, 11),  // 3: the caption, wide
      Line(72, 300, 500, 312, 80, 11),  // 4: running text below
  };
  const std::vector<Figure> figures = FindFigures(g, page);
  ASSERT_EQ(figures.size(), 1u);
  EXPECT_EQ(figures[0].lines, (std::vector<size_t>{1, 2}));
  EXPECT_DOUBLE_EQ(figures[0].box.bottom, 385);
  EXPECT_DOUBLE_EQ(figures[0].box.top, 600);

  RemoveFigureContent(figures, page);
  ASSERT_EQ(page.lines.size(), 3u);
  EXPECT_EQ(page.lines[1].charCount, 45);
}

TEST(FindFigures, BackgroundsRulesTintsAndTinyMarksAreNot) {
  PageContent page;  // 612 x 792
  RawPageGraphics g;
  AddPath(g, {{0, 0}, {612, 0}, {612, 792}, {0, 792}}, false, true, 0x203040);  // background
  AddPath(g, {{72, 700}, {540, 700}}, true, false);                             // a long rule
  AddPath(g, {{72, 600}, {200, 600}, {200, 640}, {72, 640}}, false, true, 0xEEEEEE);  // tint
  AddPath(g, {{300, 300}, {310, 310}, {305, 295}}, false, true, 0);  // a 10-point mark
  AddPath(g, {{100, 100}, {200, 150}}, true, false, 0xFFFFFF);       // nothing visible
  g.objects.back().strokeColor = 0xFFFFFF;
  EXPECT_TRUE(FindFigures(g, page).empty());
}

}  // namespace
}  // namespace leaf
