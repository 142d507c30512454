#include "core/layout/page_geometry.h"

#include <gtest/gtest.h>

namespace leaf {
namespace {

PageContent PageWithLine(double width, double height, double x0, double x1) {
  PageContent page;
  page.width = width;
  page.height = height;
  if (x0 <= x1) {
    TextLine line;
    line.x0 = x0;
    line.x1 = x1;
    page.lines.push_back(line);
  }
  return page;
}

TEST(SectionGeometry, ComesFromTheFirstPageWithText) {
  // No pages: Letter with 18 pt margins.
  SectionGeometry g = ComputeSectionGeometry({});
  EXPECT_EQ(g.width, 612);
  EXPECT_EQ(g.left, 18);
  EXPECT_EQ(g.top, 18);

  // No text anywhere: the first page's size, all margins 18.
  g = ComputeSectionGeometry({PageWithLine(500, 700, 1, 0), PageWithLine(612, 792, 1, 0)});
  EXPECT_EQ(g.width, 500);
  EXPECT_EQ(g.height, 700);
  EXPECT_EQ(g.left, 18);
  EXPECT_EQ(g.right, 18);
  EXPECT_EQ(g.bottom, 18);

  // Pages without text before the reference page are skipped; margins clamp to 18..108.
  struct Case { double x0, x1; double left, right; } cases[] = {
      {10, 607, 18, 18}, {150, 300, 108, 108}, {40.3, 540, 40.3, 72}};
  for (const Case& c : cases) {
    g = ComputeSectionGeometry(
        {PageWithLine(100, 100, 1, 0), PageWithLine(100, 100, 1, 0), PageWithLine(612, 792, c.x0, c.x1)});
    EXPECT_EQ(g.width, 612);
    EXPECT_EQ(g.height, 792);
    EXPECT_DOUBLE_EQ(g.left, c.left);
    EXPECT_DOUBLE_EQ(g.right, c.right);
    EXPECT_EQ(g.top, 54);
    EXPECT_EQ(g.bottom, 54);
  }
}

TEST(PictureAlignment, CentredNearTheMiddleRightWhenPastItOtherwiseLeft) {
  PageContent page;  // 612 wide; 6 % of it is 36.72
  EXPECT_EQ(PictureAlignment(page, 206, 406), Alignment::kCentre);      // centre exactly in the middle
  EXPECT_EQ(PictureAlignment(page, 242.7, 442.7), Alignment::kCentre);  // 36.7 off
  EXPECT_EQ(PictureAlignment(page, 242.8, 442.8), Alignment::kLeft);  // 36.8 off
  EXPECT_EQ(PictureAlignment(page, 169.3, 369.3), Alignment::kCentre);
  EXPECT_EQ(PictureAlignment(page, 72, 200), Alignment::kLeft);
  EXPECT_EQ(PictureAlignment(page, 306, 400), Alignment::kLeft);      // left edge on the middle
  EXPECT_EQ(PictureAlignment(page, 307, 540), Alignment::kRight);
  EXPECT_EQ(PictureAlignment(page, 400, 600), Alignment::kRight);
  page.scanned = true;
  EXPECT_EQ(PictureAlignment(page, 400, 600), Alignment::kCentre);
  EXPECT_EQ(PictureAlignment(page, 0, 10), Alignment::kCentre);
}

}  // namespace
}  // namespace leaf
