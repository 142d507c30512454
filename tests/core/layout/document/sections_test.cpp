// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/document/sections.h"

#include <gtest/gtest.h>

namespace leaf {
namespace {

// A line of 12 pt text: its marks reach 8.4 pt above the baseline and
// 2.4 pt below it.
TextLine Line(double x0, double x1, double baseline) {
  TextLine line;
  line.x0 = x0;
  line.x1 = x1;
  line.baseline = baseline;
  line.top = baseline + 8.4;
  line.bottom = baseline - 2.4;
  line.fontSize = 12;
  return line;
}

// A page with one line 100 pt below its top edge, or none when x0 > x1.
PageContent PageWithLine(double width, double height, double x0, double x1) {
  PageContent page;
  page.width = width;
  page.height = height;
  if (x0 <= x1) page.lines.push_back(Line(x0, x1, height - 100));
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
      {10, 607, 18, 18}, {150, 300, 108, 108}, {40.3, 540, 40.3, 70}};  // right: 2 pt of room
  for (const Case& c : cases) {
    g = ComputeSectionGeometry(
        {PageWithLine(100, 100, 1, 0), PageWithLine(100, 100, 1, 0), PageWithLine(612, 792, c.x0, c.x1)});
    EXPECT_EQ(g.width, 612);
    EXPECT_EQ(g.height, 792);
    EXPECT_DOUBLE_EQ(g.left, c.left);
    EXPECT_DOUBLE_EQ(g.right, c.right);
    EXPECT_DOUBLE_EQ(g.top, 100 - 8.4);  // down to the line's top
    EXPECT_DOUBLE_EQ(g.bottom, 0.4 * 792);  // a lone line high up: the most a margin takes
  }
}

// The margins hold every page's text and pictures: the highest line's box
// (set at the page's pitch), the lowest mark with a little room, and side
// edges where several lines end, not the one line that sticks out.
TEST(SectionGeometry, MarginsHoldTheTextAreaOfEveryPage) {
  PageContent first;
  for (int i = 0; i < 20; ++i) {
    const double x1 = i == 3 ? 560 : i == 19 ? 300 : 540;  // a long URL; a paragraph's last line
    first.lines.push_back(Line(72, x1, 720 - 14 * i));
  }
  TextLine turned = Line(590, 600, 400);  // text up the margin stays out of the measure
  turned.angle = 90;
  first.lines.push_back(turned);
  PageContent second;  // a chapter's first page, its text lower, running further down
  for (int i = 0; i < 40; ++i) second.lines.push_back(Line(72, 540, 650 - 14 * i));
  PageContent scan;
  scan.scanned = true;
  scan.pictures.push_back({});
  scan.pictures.back().top = 792;
  scan.pictures.back().right = 612;

  SectionGeometry g = ComputeSectionGeometry({first, second, scan});
  EXPECT_DOUBLE_EQ(g.left, 72);
  EXPECT_DOUBLE_EQ(g.right, 70);  // 2 pt of room beyond the lines' end
  EXPECT_NEAR(g.top, 792 - (720 + 14 - 2.4), 1e-9);  // the first line's box at a 14 pt pitch
  EXPECT_NEAR(g.bottom, 104 - 2.4 - 3, 1e-9);

  // A picture above or below all text widens the area.
  second.pictures.push_back({});
  second.pictures.back().top = 760;
  second.pictures.back().bottom = 40;
  g = ComputeSectionGeometry({first, second});
  EXPECT_NEAR(g.top, 32, 1e-9);
  EXPECT_NEAR(g.bottom, 37, 1e-9);
}

TEST(SectionGeometry, ANewSectionStartsWhereThePaperChanges) {
  // Letter, Letter within 2 points, landscape (its margins from its own
  // text), a text-less scan of another size, Letter again.
  const std::vector<PageContent> pages = {
      PageWithLine(612, 792, 72, 540), PageWithLine(613.5, 791, 72, 540),
      PageWithLine(792, 612, 40, 700), PageWithLine(384, 470.88, 1, 0),
      PageWithLine(612, 792, 90, 500)};
  const std::vector<SectionStart> sections = ComputeSections(pages);
  ASSERT_EQ(sections.size(), 4u);
  const size_t firsts[] = {0, 2, 3, 4};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(sections[i].firstPage, firsts[i]) << i;
  EXPECT_EQ(sections[1].geometry.width, 792);
  EXPECT_EQ(sections[1].geometry.left, 40);
  EXPECT_DOUBLE_EQ(sections[1].geometry.right, 90);
  EXPECT_EQ(sections[2].geometry.width, 384);
  EXPECT_EQ(sections[2].geometry.top, 18);  // no text: the narrowest margins
  EXPECT_EQ(sections[3].geometry.left, 90);
  // One paper throughout: one section, as the whole document's geometry.
  const std::vector<PageContent> same = {pages[0], pages[1]};
  ASSERT_EQ(ComputeSections(same).size(), 1u);
  EXPECT_EQ(ComputeSections(same)[0].geometry.left, ComputeSectionGeometry(same).left);
  EXPECT_EQ(ComputeSections({}).size(), 1u);
}

}  // namespace
}  // namespace leaf
