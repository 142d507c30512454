// SPDX-License-Identifier: BSD-3-Clause
#include "core/ocr/ocr_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace leaf {
namespace {

// Two words on one line of a 612 x 792 point page read at 300 dpi (2550 x
// 3300 pixels): a left-to-right word and a right-to-left one.
TEST(OcrTextTest, WordsBecomeCharactersOnTheirBaselineInTheirDirection) {
  OcrPage page;
  page.status = OcrStatus::kRead;
  OcrWord ltr{"Ab", PixelBox{300, 400, 400, 450}, 440, 12, 95};
  OcrWord rtl{"\xD7\x90\xD7\x91", PixelBox{500, 400, 600, 450}, 440, 12, 95, true};
  rtl.lineEnd = true;
  page.words = {ltr, rtl};
  RawPageText raw;
  OcrTextLayer(page, ScanFrame{612, 792, 2550, 3300}, raw);

  std::vector<uint32_t> codes;
  for (const RawChar& c : raw.chars) codes.push_back(c.code);
  EXPECT_EQ(codes, (std::vector<uint32_t>{'A', 'b', ' ', 0x5D0, 0x5D1, '\r', '\n'}));
  const double scale = 612.0 / 2550;
  const RawChar& a = raw.chars[0];
  EXPECT_TRUE(a.measured && a.boxOk && !a.generated && !a.invisible);
  EXPECT_NEAR(a.boxLeft, 300 * scale, 1e-3);
  EXPECT_NEAR(a.boxRight, 350 * scale, 1e-3);
  EXPECT_NEAR(a.originY, 792 - 440 * scale, 1e-9);
  EXPECT_NEAR(a.boxTop, 792 - 400 * scale, 1e-3);
  EXPECT_EQ(a.fontSize, 12);
  // The first letter of a right-to-left word stands at its right end.
  EXPECT_NEAR(raw.chars[3].boxRight, 600 * scale, 1e-3);
  EXPECT_NEAR(raw.chars[4].boxLeft, 500 * scale, 1e-3);
  EXPECT_TRUE(raw.chars[2].generated);
  ASSERT_GE(raw.fonts.size(), 1u);
}

}  // namespace
}  // namespace leaf
