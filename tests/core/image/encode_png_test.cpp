// SPDX-License-Identifier: BSD-3-Clause
#include "core/image/encode_png.h"

#include <gtest/gtest.h>

#include "tests/support/image_fixtures.h"

namespace leaf {
namespace {

using test::Bgra;
using test::DecodePng;

// Reads four bytes from `at` as an unsigned big-endian number, the byte order of PNG chunk
// lengths; bytes 00 00 00 0F give 15.
uint32_t BigEndian32(const std::vector<uint8_t>& d, size_t at) {
  return uint32_t(d[at]) << 24 | uint32_t(d[at + 1]) << 16 | uint32_t(d[at + 2]) << 8 | d[at + 3];
}

// The stored deflate blocks of the file's single IDAT chunk: each block's
// header byte and length, checked for LEN/NLEN agreement.
struct Block {
  // The block's whole header byte: 1 marks the last stored block and 0 any other, since a stored
  // block's type bits are zero.
  int final;
  size_t length;
};
// Assumes IDAT directly follows IHDR: 8 signature bytes plus the 25-byte IHDR chunk put the IDAT
// length at 33, its type at 37 and its data at 41, where the two zlib header bytes come first.
std::vector<Block> StoredBlocks(const std::vector<uint8_t>& png) {
  const size_t idatLength = BigEndian32(png, 33);
  EXPECT_EQ(std::string(png.begin() + 37, png.begin() + 41), "IDAT");
  const uint8_t* z = png.data() + 41;
  EXPECT_EQ(z[0], 0x78);
  EXPECT_EQ(z[1], 0x01);
  std::vector<Block> blocks;
  size_t at = 2;
  // A block header takes five bytes and the chunk's last four bytes are the Adler-32, so the walk
  // stops once no header fits before them; in the one-pixel file 15 data bytes are 2 + 5 + 4 + 4.
  while (at + 5 <= idatLength - 4) {
    const size_t len = z[at + 1] | z[at + 2] << 8;
    const size_t nlen = z[at + 3] | z[at + 4] << 8;
    EXPECT_EQ(len ^ 0xFFFF, nlen);
    blocks.push_back({z[at], len});
    at += 5 + len;
  }
  EXPECT_EQ(at, idatLength - 4);  // the Adler-32 follows the last block
  return blocks;
}

TEST(EncodePng, OnePixelIsTheKnownSeventyTwoBytes) {
  const uint8_t pixel[4] = {0x30, 0x20, 0x10, 0xFF};
  EncodedImage out;
  ASSERT_TRUE(EncodePng(pixel, 1, 1, 4, false, out));
  // 72 = 8 signature + 25 IHDR + 27 for the IDAT chunk + 12 IEND; the BGRA pixel comes out as RGB
  // 10 20 30 after a filter byte of 0, with bit depth 8 and colour type 2.
  const std::vector<uint8_t> expected = {
      0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A,
      0x00, 0x00, 0x00, 0x0D, 'I', 'H', 'D', 'R', 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01,
      0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x77, 0x53, 0xDE,
      0x00, 0x00, 0x00, 0x0F, 'I', 'D', 'A', 'T', 0x78, 0x01, 0x01, 0x04, 0x00, 0xFB, 0xFF,
      0x00, 0x10, 0x20, 0x30, 0x00, 0xA4, 0x00, 0x61, 0x30, 0xD0, 0xDE, 0x26,
      0x00, 0x00, 0x00, 0x00, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
  EXPECT_EQ(out.data, expected);
  EXPECT_EQ(out.extension, "png");
}

TEST(EncodePng, AlphaWritesColourTypeSixAndKeepsTheAlphaByte) {
  const uint8_t pixels[8] = {0x30, 0x20, 0x10, 0x7F, 0x01, 0x02, 0x03, 0x00};
  EncodedImage out;
  out.data.assign(1000, 0xEE);  // whatever a failed attempt left behind goes
  out.extension = "jpeg";
  ASSERT_TRUE(EncodePng(pixels, 2, 1, 8, true, out));
  // IDAT data: 2 zlib bytes, a 5-byte block header, 9 raw bytes (a filter byte and two 4-byte
  // pixels) and 4 Adler bytes; byte 25 is the IHDR colour type.
  EXPECT_EQ(out.data.size(), 8u + 25 + (12 + 2 + 5 + 9 + 4) + 12);
  EXPECT_EQ(out.data[25], 6);
  EXPECT_EQ(out.extension, "png");
  const test::Decoded decoded = DecodePng(out.data);
  ASSERT_TRUE(decoded.ok);
  EXPECT_EQ(decoded.colorType, 6);
  EXPECT_EQ(decoded.rgba, (std::vector<uint8_t>{0x10, 0x20, 0x30, 0x7F, 0x03, 0x02, 0x01, 0x00}));
}

TEST(EncodePng, BytesBeyondTheRowAreNotRead) {
  const Bgra image = test::PhotoPixels(5, 3);
  // Rows of 5 BGRA pixels use 20 bytes, so a stride of 32 leaves 12 padding bytes per row, 0 in
  // one buffer and 0xAB in the other.
  std::vector<uint8_t> padded(3 * 32, 0);
  std::vector<uint8_t> otherPadding(3 * 32, 0xAB);
  for (int y = 0; y < 3; ++y) {
    std::copy_n(image.at(0, y), 20, padded.data() + y * 32);
    std::copy_n(image.at(0, y), 20, otherPadding.data() + y * 32);
  }
  EncodedImage a, b, packed;
  EncodePng(padded.data(), 5, 3, 32, false, a);
  EncodePng(otherPadding.data(), 5, 3, 32, false, b);
  EncodePng(image.pixels.data(), 5, 3, 20, false, packed);
  EXPECT_EQ(a.data, b.data);
  EXPECT_EQ(a.data, packed.data);
}

// Raw image sizes height * (width * channels + 1) of exactly 65535,
// 65536 and 2 * 65535 bytes.
struct SplitCase {
  int width;
  int height;
  bool alpha;
  // For example, 15 rows of 1456 * 3 + 1 = 4369 bytes give 65535.
  size_t raw;
  std::vector<Block> blocks;
};

void PrintTo(const SplitCase& c, std::ostream* os) {
  *os << c.width << " x " << c.height << (c.alpha ? " RGBA" : " RGB") << ", " << c.raw
      << " raw bytes";
}

class EncodePngSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(EncodePngSplit, CutsStoredBlocksAt65535Bytes) {
  const SplitCase& c = GetParam();
  const Bgra image = test::PhotoPixels(c.width, c.height, c.alpha ? 200 : 255);
  EncodedImage out;
  // The source is BGRA whether or not alpha is written, so the stride stays width * 4.
  ASSERT_TRUE(EncodePng(image.pixels.data(), c.width, c.height, c.width * 4, c.alpha, out));
  const std::vector<Block> blocks = StoredBlocks(out.data);
  ASSERT_EQ(blocks.size(), c.blocks.size());
  for (size_t i = 0; i < blocks.size(); ++i) {
    EXPECT_EQ(blocks[i].final, c.blocks[i].final) << i;
    EXPECT_EQ(blocks[i].length, c.blocks[i].length) << i;
  }
  // Each stored block adds a 5-byte header; the zlib header and Adler-32 add 2 and 4 bytes.
  EXPECT_EQ(out.data.size(), 8 + 25 + (12 + 2 + 5 * blocks.size() + c.raw + 4) + 12);
  EXPECT_EQ(std::string(out.data.end() - 12, out.data.end() - 4), std::string("\0\0\0\0IEND", 8));

  const test::Decoded decoded = DecodePng(out.data);
  ASSERT_TRUE(decoded.ok);
  ASSERT_EQ(decoded.width, c.width);
  ASSERT_EQ(decoded.height, c.height);
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      const uint8_t* d = decoded.at(x, y);
      const uint8_t* s = image.at(x, y);
      // The decoder returns RGBA from a BGRA source, so red and blue swap; without alpha each
      // pixel decodes opaque.
      ASSERT_EQ(d[0], s[2]);
      ASSERT_EQ(d[1], s[1]);
      ASSERT_EQ(d[2], s[0]);
      ASSERT_EQ(d[3], c.alpha ? s[3] : 255);
    }
  }
}

// Sizes sit at, just over and at multiples of 65535, the most one stored block holds: 300 * 200
// RGBA gives 240200 = 3 * 65535 + 43595.
INSTANTIATE_TEST_SUITE_P(
    Sizes, EncodePngSplit,
    ::testing::Values(SplitCase{1456, 15, false, 65535, {{1, 65535}}},
                      SplitCase{1092, 15, true, 65535, {{1, 65535}}},
                      SplitCase{5461, 4, false, 65536, {{0, 65535}, {1, 1}}},
                      SplitCase{1456, 30, false, 131070, {{0, 65535}, {1, 65535}}},
                      SplitCase{300, 200, true, 240200,
                                {{0, 65535}, {0, 65535}, {0, 65535}, {1, 43595}}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) {
      return "Raw" + std::to_string(info.param.raw) + (info.param.alpha ? "Rgba" : "Rgb");
    });

TEST(EncodePng, LargePictureKeepsOneIdatChunk) {
  const Bgra image = test::PhotoPixels(1000, 700);
  EncodedImage out;
  EncodePng(image.pixels.data(), 1000, 700, 4000, false, out);
  const size_t idat = BigEndian32(out.data, 33);
  // 700 rows of 3001 raw bytes, yet the size leaves room for only signature, IHDR, one IDAT and
  // IEND.
  EXPECT_EQ(8 + 25 + 12 + idat + 12, out.data.size());
  EXPECT_TRUE(DecodePng(out.data).ok);
}

}  // namespace
}  // namespace leaf
