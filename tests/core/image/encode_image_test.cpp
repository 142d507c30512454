// SPDX-License-Identifier: BSD-3-Clause
#include "core/image/encode_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>

#include "core/image/encode_png.h"
#include "tests/support/image_fixtures.h"

namespace leaf {
namespace {

using test::Bgra;

// A width x height bitmap whose first `colours` pixels (in row order) have
// distinct masked colours and whose other pixels repeat the first one.
Bgra DistinctColours(int width, int height, int colours) {
  Bgra image{width, height, std::vector<uint8_t>(size_t(width) * height * 4, 0)};
  for (int i = 0; i < width * height; ++i) {
    const int k = i < colours ? i : 0;
    uint8_t* p = image.pixels.data() + size_t(i) * 4;
    p[0] = uint8_t((k & 31) << 3);
    p[1] = uint8_t(((k >> 5) & 31) << 3);
    p[2] = uint8_t(((k >> 10) & 31) << 3);
    p[3] = 255;
  }
  return image;
}

bool Photo(const Bgra& image) {
  return LooksLikePhoto(image.pixels.data(), image.width, image.height, image.width * 4);
}

TEST(LooksLikePhoto, NeedsMoreThan600ColoursIn4096PixelsOrMore) {
  EXPECT_TRUE(Photo(DistinctColours(64, 64, 4096)));
  EXPECT_FALSE(Photo(DistinctColours(63, 64, 4032)));  // too small to be a photograph
  EXPECT_FALSE(Photo(DistinctColours(64, 64, 600)));
  EXPECT_TRUE(Photo(DistinctColours(64, 64, 601)));
  EXPECT_TRUE(Photo(test::PhotoPixels(100, 100)));
  EXPECT_FALSE(Photo(test::FlatPixels(400, 300)));
}

TEST(LooksLikePhoto, OnlyTheTopFiveBitsOfEachColourCount) {
  Bgra image = DistinctColours(64, 64, 0);
  for (int i = 0; i < 4096; ++i) {
    uint8_t* p = image.pixels.data() + size_t(i) * 4;
    p[0] = uint8_t(0x40 | (i & 7));
    p[1] = uint8_t(0x80 | ((i >> 3) & 7));
    p[2] = uint8_t(0xC0 | ((i >> 6) & 7));
    p[3] = uint8_t(i);  // alpha is not a colour
  }
  EXPECT_FALSE(Photo(image));
}

TEST(LooksLikePhoto, SamplesEveryStepOfOneRunningCounter) {
  // 99 x 166 = 16434 pixels: step 2, and rows of odd length, so the sampled
  // pixels sit in even columns of even rows and odd columns of odd rows.
  const int width = 99;
  const int height = 166;
  auto build = [&](int parity) {
    Bgra image = DistinctColours(width, height, 0);
    int k = 0;
    for (int i = 0; i < width * height; ++i) {
      if (i % 2 != parity) continue;
      uint8_t* p = image.pixels.data() + size_t(i) * 4;
      p[0] = uint8_t((k & 31) << 3);
      p[1] = uint8_t(((k >> 5) & 31) << 3);
      p[2] = uint8_t(((k >> 10) & 31) << 3);
      ++k;
    }
    return image;
  };
  EXPECT_TRUE(Photo(build(0)));
  EXPECT_FALSE(Photo(build(1)));
}

TEST(EncodeImage, PhotographBecomesJpegCloseToTheOriginal) {
  const Bgra image = test::PhotoPixels(160, 120);
  EncodedImage out;
  ASSERT_TRUE(EncodeImage(image.pixels.data(), 160, 120, 160 * 4, false, out));
  EXPECT_EQ(out.extension, "jpeg");
  ASSERT_GE(out.data.size(), 3u);
  EXPECT_EQ(out.data[0], 0xFF);
  EXPECT_EQ(out.data[1], 0xD8);
  const test::Decoded decoded = test::DecodeJpeg(out.data);
  ASSERT_TRUE(decoded.ok);
  EXPECT_EQ(decoded.width, 160);
  EXPECT_EQ(decoded.height, 120);
  EXPECT_LT(test::MeanColourError(decoded, image), 8.0);
}

TEST(EncodeImage, PhotographWithAlphaBecomesPngWithAlpha) {
  const Bgra image = test::PhotoPixels(100, 100, 128);
  EncodedImage out;
  ASSERT_TRUE(EncodeImage(image.pixels.data(), 100, 100, 400, true, out));
  EXPECT_EQ(out.extension, "png");
  const test::Decoded decoded = test::DecodePng(out.data);
  ASSERT_TRUE(decoded.ok);
  EXPECT_EQ(decoded.colorType, 6);
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      const uint8_t* d = decoded.at(x, y);
      const uint8_t* s = image.at(x, y);
      ASSERT_EQ(d[0], s[2]);
      ASSERT_EQ(d[1], s[1]);
      ASSERT_EQ(d[2], s[0]);
      ASSERT_EQ(d[3], 128);
    }
  }
}

TEST(EncodeImage, DiagramBecomesCompressedOpaquePng) {
  const Bgra image = test::FlatPixels(400, 300);
  // Padded rows: the codec must honour the stride.
  const int stride = 400 * 4 + 12;
  std::vector<uint8_t> padded(size_t(stride) * 300, 0x5A);
  for (int y = 0; y < 300; ++y) std::copy_n(image.at(0, y), 1600, padded.data() + y * stride);
  EncodedImage out;
  ASSERT_TRUE(EncodeImage(padded.data(), 400, 300, stride, false, out));
  EXPECT_EQ(out.extension, "png");
  EXPECT_LT(out.data.size(), 20000u);  // far below the 360 kB of the stored form
  const test::Decoded decoded = test::DecodePng(out.data);
  ASSERT_TRUE(decoded.ok);
  EXPECT_EQ(decoded.colorType, 2);
  ASSERT_EQ(decoded.width, 400);
  ASSERT_EQ(decoded.height, 300);
  EXPECT_EQ(test::MeanColourError(decoded, image), 0.0);
}

TEST(EncodeImage, NegativeStrideReadsRowsUpwardsFromTheTopRow) {
  for (const Bgra& image : {test::PhotoPixels(80, 60), test::FlatPixels(80, 60)}) {
    // Stored bottom row first; the pointer names the top row.
    std::vector<uint8_t> flipped(image.pixels.size());
    for (int y = 0; y < 60; ++y) std::copy_n(image.at(0, y), 320, flipped.data() + (59 - y) * 320);
    const uint8_t* top = flipped.data() + 59 * 320;
    EncodedImage viaCodec;
    EncodedImage viaFallback;
    ASSERT_TRUE(EncodeImage(top, 80, 60, -320, false, viaCodec));
    ASSERT_TRUE(EncodePng(top, 80, 60, -320, false, viaFallback));
    for (const EncodedImage* out : {&viaCodec, &viaFallback}) {
      const test::Decoded decoded = out->extension == "jpeg" ? test::DecodeJpeg(out->data)
                                                             : test::DecodePng(out->data);
      ASSERT_TRUE(decoded.ok);
      EXPECT_LT(test::MeanColourError(decoded, image), 8.0) << out->extension;
    }
  }
}

TEST(EncodeImage, NullOrEmptyBitmapIsRefusedAndLeavesOutAlone) {
  const Bgra image = test::FlatPixels(8, 8);
  EncodedImage out;
  out.data = {1, 2, 3};
  out.extension = "keep";
  EXPECT_FALSE(EncodeImage(nullptr, 8, 8, 32, false, out));
  EXPECT_FALSE(EncodeImage(image.pixels.data(), 0, 8, 32, false, out));
  EXPECT_FALSE(EncodeImage(image.pixels.data(), 8, -1, 32, false, out));
  EXPECT_EQ(out.data, (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(out.extension, "keep");
}

TEST(EncodeImage, FailingCodecFallsBackToTheUncompressedPng) {
  const Bgra image = test::PhotoPixels(100, 80);
  int calls = 0;
  const ImageEncoder failing = [&](const uint8_t*, int, int, int, bool, EncodedImage& out) {
    ++calls;
    out.data.assign(50, 0xFF);  // a half-written attempt
    out.extension = "jpeg";
    return false;
  };
  EncodedImage out;
  ASSERT_TRUE(EncodeImageWith(failing, image.pixels.data(), 100, 80, 400, false, out));
  EXPECT_EQ(calls, 1);
  EncodedImage expected;
  EncodePng(image.pixels.data(), 100, 80, 400, false, expected);
  EXPECT_EQ(out.extension, "png");
  EXPECT_EQ(out.data, expected.data);
  const test::Decoded decoded = test::DecodePng(out.data);
  ASSERT_TRUE(decoded.ok);
  EXPECT_EQ(test::MeanColourError(decoded, image), 0.0);
}

TEST(EncodeImage, CodecTooLargeForJpegStillGivesAPicture) {
  // JPEG cannot hold more than 65535 pixels a side: the codec fails and the
  // picture arrives as PNG all the same.
  const int width = 70000;
  const int height = 1;
  std::vector<uint8_t> pixels(size_t(width) * 4);
  for (int x = 0; x < width; ++x) {
    pixels[size_t(x) * 4] = uint8_t(x);
    pixels[size_t(x) * 4 + 1] = uint8_t(x >> 5);
    pixels[size_t(x) * 4 + 2] = uint8_t(x >> 10);
    pixels[size_t(x) * 4 + 3] = 255;
  }
  ASSERT_TRUE(LooksLikePhoto(pixels.data(), width, height, width * 4));
  EncodedImage codecOnly;
  EXPECT_FALSE(EncodeWithCodecs(pixels.data(), width, height, width * 4, false, codecOnly));
  EncodedImage out;
  ASSERT_TRUE(EncodeImage(pixels.data(), width, height, width * 4, false, out));
  EXPECT_EQ(out.extension, "png");
  EXPECT_TRUE(test::DecodePng(out.data).ok);
}


// The encoder never throws: a bitmap no encoder can hold is refused (and
// told by the pipeline as a picture that could not be encoded), and a codec
// that runs out of memory leaves the picture to the plain PNG.
TEST(EncodeImage, NeverThrowsAndRefusesWhatNoEncoderCanHold) {
  const ImageEncoder refusing = [](const uint8_t*, int, int, int, bool, EncodedImage&) {
    return false;
  };
  const ImageEncoder exhausted = [](const uint8_t*, int, int, int, bool, EncodedImage&) -> bool {
    throw std::bad_alloc();
  };
  // Too large for a PNG's one data chunk (2^31 - 1 bytes): refused before a
  // pixel is read, so one pixel of memory stands for them all.
  const uint8_t pixel[4] = {1, 2, 3, 255};
  struct Case { int width; int height; } tooLarge[] = {{30000, 30000}, {INT32_MAX, INT32_MAX}};
  for (const Case& c : tooLarge) {
    EncodedImage out;
    out.extension = "keep";
    EXPECT_FALSE(EncodeImageWith(refusing, pixel, c.width, c.height, 0, false, out)) << c.width;
    EXPECT_FALSE(EncodeImageWith(exhausted, pixel, c.width, c.height, 0, true, out)) << c.width;
    EXPECT_FALSE(EncodePng(pixel, c.width, c.height, 0, false, out)) << c.width;
    EXPECT_EQ(out.extension, "keep");
  }
  const Bgra image = test::FlatPixels(8, 8);
  EncodedImage out;
  ASSERT_TRUE(EncodeImageWith(exhausted, image.pixels.data(), 8, 8, 32, false, out));
  EXPECT_EQ(out.extension, "png");
  EXPECT_TRUE(test::DecodePng(out.data).ok);
}

}  // namespace
}  // namespace leaf
