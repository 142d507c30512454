// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/paragraphs/columns.h"

#include <gtest/gtest.h>

namespace leaf {
namespace {

// A line of 10 pt text whose top is at `top`.
TextLine Line(double x0, double x1, double top) {
  TextLine line;
  line.x0 = x0;
  line.x1 = x1;
  line.top = top;
  line.bottom = top - 10;
  line.fontSize = 10;
  return line;
}

// `count` lines of a column, one below the other, in reading order.
void AddColumn(std::vector<TextLine>& lines, double x0, double x1, double top, int count) {
  for (int i = 0; i < count; ++i) lines.push_back(Line(x0, x1, top - 12 * i));
}

TEST(FindColumnsTest, AnIntroductionAcrossThePageThenTwoColumns) {
  std::vector<TextLine> lines;
  AddColumn(lines, 72, 540, 760, 3);  // across the page
  AddColumn(lines, 72, 290, 700, 10);
  AddColumn(lines, 320, 540, 700, 8);
  const PageColumns columns = FindColumns(lines);
  ASSERT_EQ(columns.regions.size(), 1u);
  const ColumnRegion& region = columns.regions[0];
  EXPECT_EQ(region.firstLine, 3u);
  EXPECT_EQ(region.endLine, lines.size());
  ASSERT_EQ(region.columns.size(), 2u);
  EXPECT_EQ(region.columns[0].left, 72);
  EXPECT_EQ(region.columns[0].right, 290);
  EXPECT_EQ(region.columns[1].left, 320);
  EXPECT_EQ(region.columns[1].right, 540);
  // Each line's column: the page's text edges above, its own column below.
  EXPECT_EQ(columns.lineColumn[0].left, 72);
  EXPECT_EQ(columns.lineColumn[0].right, 540);
  EXPECT_EQ(columns.lineColumn[5].right, 290);
  EXPECT_EQ(columns.lineColumn[15].left, 320);
  EXPECT_EQ(columns.lineColumn[15].right, 540);
}

TEST(FindColumnsTest, ThreeColumns) {
  std::vector<TextLine> lines;
  AddColumn(lines, 36, 250, 560, 20);
  AddColumn(lines, 270, 500, 560, 20);
  AddColumn(lines, 520, 756, 560, 12);
  const PageColumns columns = FindColumns(lines);
  ASSERT_EQ(columns.regions.size(), 1u);
  ASSERT_EQ(columns.regions[0].columns.size(), 3u);
  EXPECT_EQ(columns.regions[0].columns[1].left, 270);
  EXPECT_EQ(columns.regions[0].columns[1].right, 500);
  EXPECT_EQ(columns.lineColumn[25].left, 270);
  EXPECT_EQ(columns.lineColumn[25].right, 500);
}

TEST(FindColumnsTest, NoColumnsWithoutRunsOfLinesSideBySide) {
  const struct Case {
    const char* what;
    std::vector<TextLine> lines;
  } cases[] = {
      // A table read row by row: every cell starts higher than the one before.
      {"table rows",
       {Line(72, 150, 700), Line(200, 260, 700), Line(300, 340, 700), Line(72, 150, 688),
        Line(200, 260, 688), Line(300, 340, 688), Line(72, 150, 676), Line(200, 260, 676)}},
      // A date at the right beside one body line, the body across the page.
      {"date beside the text",
       {Line(420, 540, 760), Line(420, 540, 748), Line(420, 540, 736), Line(72, 300, 760),
        Line(72, 540, 720), Line(72, 540, 708), Line(72, 540, 696)}},
      // Boxes that touch: no gap between them.
      {"touching",
       {Line(72, 300, 700), Line(72, 300, 688), Line(72, 300, 676), Line(300.5, 540, 700),
        Line(300.5, 540, 688), Line(300.5, 540, 676)}},
      {"no lines", {}},
  };
  for (const Case& c : cases) {
    const PageColumns columns = FindColumns(c.lines);
    EXPECT_TRUE(columns.regions.empty()) << c.what;
    ASSERT_EQ(columns.lineColumn.size(), c.lines.size());
  }
}

TEST(FindColumnsTest, SectionsOfTwoOrThreeColumnsOfAboutOneWidth) {
  const auto region = [](std::vector<ColumnSpan> columns) {
    ColumnRegion r;
    r.columns = std::move(columns);
    return r;
  };
  EXPECT_TRUE(IsColumnSection(region({{72, 290}, {320, 540}})));
  EXPECT_TRUE(IsColumnSection(region({{36, 250}, {270, 500}, {520, 756}})));
  EXPECT_FALSE(IsColumnSection(region({{72, 100}})));
  EXPECT_FALSE(IsColumnSection(region({{72, 120}, {140, 540}})));  // a side note
  EXPECT_FALSE(IsColumnSection(
      region({{36, 120}, {130, 220}, {230, 320}, {330, 420}})));  // a newspaper
}

TEST(FindColumnsTest, SameColumnsAllowsAFewPointsPerEdge) {
  const std::vector<ColumnSpan> a = {{72, 290}, {320, 540}};
  EXPECT_TRUE(SameColumns(a, {{74, 288}, {318, 540}}));
  EXPECT_TRUE(SameColumns(a, {{72, 310}, {320, 540}}));  // a line into the gutter
  EXPECT_FALSE(SameColumns(a, {{72, 250}, {280, 540}}));
  EXPECT_FALSE(SameColumns(a, {{72, 290}, {320, 500}}));
  EXPECT_FALSE(SameColumns(a, {{72, 200}, {220, 380}, {400, 540}}));
}

}  // namespace
}  // namespace leaf
