// SPDX-License-Identifier: BSD-3-Clause
#include "core/pdf/bitmap_pixels.h"

#include <gtest/gtest.h>

#include "core/pdf/pdfium_api.h"

namespace leaf {
namespace {

// Gives two pixels of one row in the source format, the same two pixels as BGRA, and whether the
// converter should report an alpha channel.
struct FormatCase {
  const char* name;
  int format;
  int bytesPerPixel;
  std::vector<uint8_t> source;  // two pixels
  std::vector<uint8_t> expected;  // two BGRA pixels
  bool hasAlpha;
};

// Lets the test runner name a failing case by its name.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class ConvertToBgraFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(ConvertToBgraFormats, ConvertsEachPixel) {
  const FormatCase& c = GetParam();
  // Two rows of the same two pixels, with junk between the rows.
  const int stride = 2 * c.bytesPerPixel + 3;
  std::vector<uint8_t> source(size_t(stride) * 2, 0xEE);
  std::copy(c.source.begin(), c.source.end(), source.begin());
  std::copy(c.source.begin(), c.source.end(), source.begin() + stride);
  // The output starts with stray bytes and hasAlpha starts opposite to the expected value, so the
  // test proves the converter overwrites both.
  std::vector<uint8_t> pixels = {9, 9};
  bool hasAlpha = !c.hasAlpha;
  ASSERT_TRUE(ConvertToBgra(source.data(), 2, 2, stride, c.format, pixels, hasAlpha));
  std::vector<uint8_t> expected = c.expected;
  expected.insert(expected.end(), c.expected.begin(), c.expected.end());
  EXPECT_EQ(pixels, expected);
  EXPECT_EQ(hasAlpha, c.hasAlpha);
}

// hasAlpha is true only when some pixel has alpha below 255, so both opaque BGRA cases report
// false. Bgrx ignores its fourth byte and writes 255, and grey is copied into all three channels.
INSTANTIATE_TEST_SUITE_P(
    Formats, ConvertToBgraFormats,
    ::testing::Values(
        FormatCase{"Grey", kBitmapGray, 1, {0, 200}, {0, 0, 0, 255, 200, 200, 200, 255}, false},
        FormatCase{"Bgr", kBitmapBgr, 3, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 255, 4, 5, 6, 255}, false},
        FormatCase{"Bgrx", kBitmapBgrx, 4, {1, 2, 3, 0, 4, 5, 6, 77},
                   {1, 2, 3, 255, 4, 5, 6, 255}, false},
        FormatCase{"BgraOpaque", kBitmapBgra, 4, {1, 2, 3, 255, 4, 5, 6, 255},
                   {1, 2, 3, 255, 4, 5, 6, 255}, false},
        FormatCase{"Bgra", kBitmapBgra, 4, {1, 2, 3, 254, 4, 5, 6, 0},
                   {1, 2, 3, 254, 4, 5, 6, 0}, true},
        // 64 * 255 / 128 = 127, 32 * 255 / 128 = 63; transparent pixels lose their colour.
        FormatCase{"Premultiplied", kBitmapBgraPremultiplied, 4, {64, 32, 0, 128, 9, 9, 9, 0},
                   {127, 63, 0, 128, 0, 0, 0, 0}, true},
        // A colour above its alpha (not properly premultiplied) is capped at 255.
        FormatCase{"PremultipliedCapped", kBitmapBgraPremultiplied, 4,
                   {200, 10, 255, 100, 5, 6, 7, 255}, {255, 25, 255, 100, 5, 6, 7, 255}, true},
        FormatCase{"PremultipliedOpaque", kBitmapBgraPremultiplied, 4,
                   {5, 6, 7, 255, 8, 9, 10, 255}, {5, 6, 7, 255, 8, 9, 10, 255}, false}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return info.param.name; });

TEST(ConvertToBgra, OtherFormatsAreRefused) {
  const std::vector<uint8_t> source(64, 1);
  // Any format outside the known set fails the call and leaves the output empty, not holding the
  // stray byte.
  for (int format : {0, 6, -1, 99}) {
    std::vector<uint8_t> pixels = {1};
    bool hasAlpha = true;
    EXPECT_FALSE(ConvertToBgra(source.data(), 2, 2, 16, format, pixels, hasAlpha)) << format;
    EXPECT_TRUE(pixels.empty());
  }
}

}  // namespace
}  // namespace leaf
