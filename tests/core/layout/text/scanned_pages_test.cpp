// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/text/scanned_pages.h"

#include <gtest/gtest.h>

#include <limits>

namespace leaf {
namespace {

constexpr double kLetterArea = 612.0 * 792.0;

// The union of the pictures counts, not their sum: layers of one scan (a
// background and a mask over it) cover the page once.
TEST(PictureShare, MeasuresTheUnionOfThePictures) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    std::vector<PageBox> pictures;
    double share;
  } cases[] = {
      {"none", {}, 0},
      {"the whole page", {{0, 0, 612, 792}}, 1},
      {"two layers of it", {{0, 0, 612, 792}, {0, 0, 612, 792}}, 1},
      {"the lower half", {{0, 0, 612, 396}}, 0.5},
      {"two strips side by side", {{0, 0, 306, 792}, {306, 0, 612, 792}}, 1},
      {"two overlapping quarters", {{0, 0, 306, 396}, {153, 0, 459, 396}}, 0.375},
      {"empty and broken boxes", {{10, 10, 10, 500}, {nan, 0, 100, 100}}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(PictureShare(c.pictures, kLetterArea), c.share, 0.02) << c.name;
  }
  EXPECT_EQ(PictureShare({{0, 0, 612, 792}}, 0), 0);
}

TEST(IsScannedPage, NeedsLittleTextAndPicturesOverMostOfThePage) {
  PageContent page;  // 612 x 792, no lines
  const std::vector<PageBox> scan = {{0, 0, 612, 792}};
  const std::vector<PageBox> logo = {{72, 700, 172, 760}};
  EXPECT_TRUE(IsScannedPage(page, scan));
  EXPECT_FALSE(IsScannedPage(page, logo));
  EXPECT_FALSE(IsScannedPage(page, {}));
  TextLine line;
  line.charCount = kFewestTextChars;
  page.lines.push_back(line);
  EXPECT_FALSE(IsScannedPage(page, scan));
}

}  // namespace
}  // namespace leaf
