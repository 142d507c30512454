// SPDX-License-Identifier: BSD-3-Clause
#include "core/pdf/page_render.h"

#include <gtest/gtest.h>

#include "core/image/encode_picture.h"
#include "tests/support/image_fixtures.h"

namespace leaf {
namespace {

struct SizeCase {
  int32_t dpi;
  double width, height;
  int pixelWidth, pixelHeight;
};

// Each dpi is first held between 72 and 600, and each side becomes points times dpi over 72 with
// the fraction cut, but never under one pixel. So 612 pt at 150 dpi gives 1275, 1200 dpi counts as
// 600 (612 → 5100), and 0, -300 and 50 all count as 72, one pixel a point.
TEST(ScannedPagePixelSize, ClampsTheResolutionAndCutsFractions) {
  // Held as floats, the A4 sides give 595.28 × 150 / 72 ≈ 1240.2 → 1240 and 841.89 × 150 / 72 ≈
  // 1753.9 → 1753, so a value rounded up would fail here.
  const float a4Width = 595.28f;  // page sizes arrive in single precision
  const float a4Height = 841.89f;
  const SizeCase cases[] = {
      {150, 612, 792, 1275, 1650},
      {0, 612, 792, 612, 792},
      {-300, 612, 792, 612, 792},
      {50, 612, 792, 612, 792},
      {72, 612, 792, 612, 792},
      {600, 612, 792, 5100, 6600},
      {1200, 612, 792, 5100, 6600},
      {150, a4Width, a4Height, 1240, 1753},
      {150, 0.1, 0.1, 1, 1},
      {300, 0, 0, 1, 1},
  };
  for (const SizeCase& c : cases) {
    const PixelSize size = ScannedPagePixelSize(c.dpi, c.width, c.height);
    EXPECT_EQ(size.width, c.pixelWidth) << c.dpi << " dpi, " << c.width << " pt";
    EXPECT_EQ(size.height, c.pixelHeight) << c.dpi << " dpi, " << c.height << " pt";
  }
}

// Each test opens the one-page fixture anew, and its recorder keeps every call made to the
// encoder.
class RenderWholePageTest : public ::testing::Test {
 protected:
  // A Letter page with a black 144 x 72 point box whose lower left corner
  // is 72 points from the left and bottom edges.
  RenderWholePageTest() : pdf_(test::BuildPdf({{612, 792, "0 g 72 72 144 72 re f\n", ""}})) {}

  // The page rendered and encoded, as a conversion does with a text-less page.
  PageContent Render(int32_t dpi) {
    // A picture is added only when both the render and the encoding succeed, so either failure
    // returns the page content with no picture.
    PageContent page = pdf_.Content();
    RawPicture picture;
    PagePicture image;
    if (RenderWholePage(pdf_.page(), dpi, page.width, page.height, picture) &&
        EncodePicture(picture, recorder_.encoder(), image)) {
      page.pictures.push_back(std::move(image));
    }
    return page;
  }

  test::OpenedPdf pdf_;
  test::RecordingEncoder recorder_;
};

TEST_F(RenderWholePageTest, RendersTheWholePageOnWhiteAtTheChosenResolution) {
  ASSERT_TRUE(pdf_.ok());
  const PageContent page = Render(150);
  ASSERT_EQ(recorder_.calls.size(), 1u);
  const test::RecordingEncoder::Call& call = recorder_.calls[0];
  EXPECT_EQ(call.width, 1275);
  EXPECT_EQ(call.height, 1650);
  // Four bytes a pixel and no row padding: the stride is exactly width × 4.
  EXPECT_EQ(call.stride, 1275 * 4);
  EXPECT_FALSE(call.hasAlpha);
  // The box covers pixels 150..450 across and 1350..1500 down from the top.
  EXPECT_EQ(std::vector<uint8_t>(call.at(300, 1425), call.at(300, 1425) + 4),
            (std::vector<uint8_t>{0, 0, 0, 255}));
  // Points just left of the box, just above it and near two corners must be opaque white, the
  // background the page is rendered on.
  for (auto [x, y] : {std::pair{10, 10}, std::pair{140, 1425}, std::pair{300, 1340},
                      std::pair{1270, 1645}}) {
    EXPECT_EQ(std::vector<uint8_t>(call.at(x, y), call.at(x, y) + 4),
              (std::vector<uint8_t>{255, 255, 255, 255}))
        << x << ", " << y;
  }
  // The one picture spans the whole page in points, from (0, 0) to (612, 792).
  ASSERT_EQ(page.pictures.size(), 1u);
  const PagePicture& image = page.pictures[0];
  EXPECT_EQ(image.left, 0);
  EXPECT_EQ(image.bottom, 0);
  EXPECT_EQ(image.right, 612);
  EXPECT_EQ(image.top, 792);
  EXPECT_EQ(image.encoded.data, std::vector<uint8_t>{1});
}

TEST_F(RenderWholePageTest, LowResolutionIsRaisedTo72AndAFailedEncodingLeavesNoPicture) {
  ASSERT_TRUE(pdf_.ok());
  // Only the first encoding fails. The render still reaches the encoder once, but no picture is
  // kept.
  recorder_.failFirst = 1;
  const PageContent page = Render(10);
  ASSERT_EQ(recorder_.calls.size(), 1u);
  // At 10 dpi, raised to 72, each point is one pixel, so the size equals the page's 612 × 792
  // points.
  EXPECT_EQ(recorder_.calls[0].width, 612);
  EXPECT_EQ(recorder_.calls[0].height, 792);
  EXPECT_TRUE(page.pictures.empty());
}

}  // namespace
}  // namespace leaf
