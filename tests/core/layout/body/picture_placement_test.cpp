// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/body/picture_placement.h"

#include <gtest/gtest.h>

namespace leaf {
namespace {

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
