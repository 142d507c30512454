// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/paragraphs/block_frames.h"

#include <gtest/gtest.h>

namespace leaf {
namespace {

constexpr double kPageWidth = 612;
constexpr double kPageHeight = 792;

// Two paragraphs, one above the other, 400 points wide.
const std::vector<PageBox> kBlocks = {{72, 600, 472, 640}, {72, 540, 472, 580}};

std::vector<BlockFrame> Frames(const PageRulings& rulings, const std::vector<PageBox>& taken = {}) {
  return FrameBlocks(kBlocks, rulings, taken, kPageWidth, kPageHeight);
}

// A box of four rules around `box`, `width` thick, in `color`.
void AddBox(PageRulings& rulings, const PageBox& box, uint32_t color) {
  rulings.horizontal.push_back({box.top, box.left, box.right, 1, color});
  rulings.horizontal.push_back({box.bottom, box.left, box.right, 1, color});
  rulings.vertical.push_back({box.left, box.bottom, box.top, 1, color});
  rulings.vertical.push_back({box.right, box.bottom, box.top, 1, color});
}

TEST(BlockFramesTest, FillsShadeTheParagraphsTheyHold) {
  PageRulings rulings;
  rulings.fills.push_back({{60, 590, 490, 650}, 0x333366});  // behind the first only
  std::vector<BlockFrame> frames = Frames(rulings);
  EXPECT_TRUE(frames[0].shaded);
  EXPECT_EQ(frames[0].shading, 0x333366u);
  EXPECT_FALSE(frames[1].shaded);
  // A fill behind both shades both; a white one drawn over it shades neither.
  rulings.fills = {{{60, 530, 490, 650}, 0xCCCCFF}};
  frames = Frames(rulings);
  EXPECT_TRUE(frames[0].shaded && frames[1].shaded);
  rulings.fills.push_back({{62, 532, 488, 648}, 0xFFFFFF});
  frames = Frames(rulings);
  EXPECT_FALSE(frames[0].shaded || frames[1].shaded);
  // A table's fills are the table's.
  rulings.fills.pop_back();
  EXPECT_FALSE(Frames(rulings, {{50, 500, 500, 700}})[0].shaded);
  // A panel far taller than the text on it is no paragraph's background.
  rulings.fills = {{{60, 100, 490, 700}, 0xE6E6E6}};
  frames = Frames(rulings);
  EXPECT_FALSE(frames[0].shaded || frames[1].shaded);
}

TEST(BlockFramesTest, BoxAroundParagraphsBordersEachWithTheSameSides) {
  PageRulings rulings;
  AddBox(rulings, {66, 530, 478, 650}, 0x0000FF);
  const std::vector<BlockFrame> frames = Frames(rulings);
  for (const BlockFrame& frame : frames) {
    EXPECT_EQ(frame.top.color, 0x0000FFu);
    EXPECT_DOUBLE_EQ(frame.top.space, 10);     // from the top of the first paragraph
    EXPECT_DOUBLE_EQ(frame.bottom.space, 10);  // to the bottom of the second
    EXPECT_DOUBLE_EQ(frame.left.space, 6);
    EXPECT_DOUBLE_EQ(frame.right.space, 6);
  }
  EXPECT_EQ(frames[0], frames[1]);
}

TEST(BlockFramesTest, NoBoxWhereRulesDoNotCloseOneOrCrossTheText) {
  // A grid: a column rule runs through the paragraphs.
  PageRulings grid;
  AddBox(grid, {66, 530, 478, 650}, 0);
  grid.vertical.push_back({270, 530, 650, 1, 0});
  // Sides that stop short of the corners.
  PageRulings open;
  AddBox(open, {66, 530, 478, 650}, 0);
  open.vertical[0].to = 600;
  // The page's border.
  PageRulings border;
  AddBox(border, {20, 20, 592, 772}, 0);
  for (const PageRulings& rulings : {grid, open, border}) {
    for (const BlockFrame& frame : Frames(rulings)) {
      EXPECT_EQ(frame.left.width, 0);
      EXPECT_EQ(frame.right.width, 0);
    }
  }
}

TEST(BlockFramesTest, LongRuleBetweenParagraphsBordersTheNearerOne) {
  struct Case {
    const char* name;
    Rule rule;
    int bottomOf;  // the paragraph that takes it as its bottom border; -1 none
    int topOf;     // as its top border; -1 none
  };
  const Case cases[] = {
      {"nearer the paragraph above", {596, 72, 472, 1, 0x808080}, 0, -1},
      {"nearer the paragraph below", {584, 72, 472, 1, 0x808080}, -1, 1},
      {"under the last paragraph", {530, 72, 472, 1, 0x808080}, 1, -1},
      // Short rules, rules through text and rules far from any paragraph stay off.
      {"short", {590, 72, 200, 1, 0}, -1, -1},
      {"through the text", {620, 72, 472, 1, 0}, -1, -1},
      {"far below", {400, 72, 472, 1, 0}, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageRulings rulings;
    rulings.horizontal.push_back(c.rule);
    const std::vector<BlockFrame> frames = Frames(rulings);
    for (int b = 0; b < 2; ++b) {
      EXPECT_EQ(frames[b].bottom.width > 0, b == c.bottomOf);
      EXPECT_EQ(frames[b].top.width > 0, b == c.topOf);
    }
  }
}

}  // namespace
}  // namespace leaf
