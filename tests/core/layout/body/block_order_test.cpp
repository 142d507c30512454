// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/body/block_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace leaf {
namespace {

// Boxes as {left, bottom, right, top}, in the order the page stores them.
struct Case {
  std::string what;
  std::vector<PageBox> boxes;
  // The stored indices in the order ReadingOrder returns them: {1, 0, 2} puts the second stored
  // box first.
  std::vector<size_t> order;
};

TEST(ReadingOrder, EachBlockAfterThoseAboveItThatShareItsWidthOtherwiseAsGiven) {
  const PageBox title{72, 700, 300, 720};
  const PageBox table{72, 600, 540, 690};
  const PageBox text{72, 500, 540, 590};
  const PageBox footer{250, 30, 360, 42};
  const PageBox leftTop{72, 500, 290, 690};
  const PageBox leftLow{72, 300, 290, 490};
  const PageBox rightTop{322, 500, 540, 690};
  const PageBox rightLow{322, 300, 540, 490};
  const PageBox across{72, 200, 540, 280};
  // The footer spans x 250 to 360, inside the others' 72 to 540, so it waits for both; columns
  // ending at 290 and starting at 322 share no width and keep their stored order; boxes
  // overlapping by 10 points vertically still put the higher one first.
  const Case cases[] = {
      {"already in reading order", {title, table, text, footer}, {0, 1, 2, 3}},
      {"a title stored after the table under it", {table, title, text}, {1, 0, 2}},
      {"a footer stored first", {footer, title, text}, {1, 2, 0}},
      {"two columns column by column", {leftTop, leftLow, rightTop, rightLow, across}, {0, 1, 2, 3, 4}},
      {"columns stored right first stay so", {rightTop, rightLow, leftTop, leftLow}, {0, 1, 2, 3}},
      {"a block across the page after both columns", {across, leftTop, rightTop}, {1, 2, 0}},
      {"blocks that overlap a little still stack", {{72, 495, 540, 560}, {72, 550, 540, 620}}, {1, 0}},
      {"a block with an empty box waits for none", {text, PageBox{}, title}, {1, 2, 0}},
  };
  for (const Case& c : cases) {
    // Streaming c.what names the failing case in the message.
    EXPECT_EQ(ReadingOrder(c.boxes), c.order) << c.what;
  }
}

}  // namespace
}  // namespace leaf
