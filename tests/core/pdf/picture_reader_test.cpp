// SPDX-License-Identifier: BSD-3-Clause
#include "core/pdf/picture_reader.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/image/encode_picture.h"
#include "tests/support/image_fixtures.h"

namespace leaf {
namespace {

using test::BuildPdfWith;
using test::DrawImage;
using test::FixturePage;
using test::OpenedPdf;
using test::PdfWriter;
using test::RecordingEncoder;

// Runs the image extraction of the fixture's first page with `recorder`.
PageContent Extract(const OpenedPdf& pdf, RecordingEncoder& recorder) {
  return pdf.ReadPictures(recorder.encoder());
}

std::string ImageResource(const std::vector<std::pair<std::string, int>>& images) {
  std::string out = "/XObject <<";
  for (const auto& [name, object] : images) out += " /" + name + " " + std::to_string(object) + " 0 R";
  return out + " >>";
}

struct ScaleCase {
  float w, h;
  unsigned pixelWidth, pixelHeight;
  double expected;
};

TEST(RenderScale, FollowsTheImagesOwnResolutionWithinLimits) {
  const ScaleCase cases[] = {
      {300, 200, 3000, 2000, 600.0 / 72.0},  // 10 pixels a point, capped at 600 ppi
      {200, 200, 100, 100, 1.0},             // an enlarged icon is never rendered smaller
      {1000, 1000, 5000, 5000, 4.0},         // 25 million pixels: cut to 16 million
      {400, 300, 800, 600, 2.0},
      {100, 50, 300, 30, 3.0},               // the longer pixel side over the longer point side
      {0.5f, 0.5f, 40, 40, 600.0 / 72.0},    // sides below a point count as one
      {6000, 6000, 6000, 6000, 1.0},         // even at 1 the area may exceed the cap
  };
  for (const ScaleCase& c : cases) {
    EXPECT_DOUBLE_EQ(RenderScale(c.w, c.h, c.pixelWidth, c.pixelHeight), c.expected)
        << c.w << " x " << c.h << " pt, " << c.pixelWidth << " x " << c.pixelHeight << " px";
  }
  EXPECT_EQ(600.0 / 72.0, 8.333333333333334);
}

TEST(ReadPagePictures, RendersEachImageNearItsOwnResolutionAndRestoresItsMatrix) {
  PdfWriter writer;
  const int flat = test::AddRgbImage(writer, 200, 100, test::ToRgb(test::FlatPixels(200, 100)));
  const int photo = test::AddRgbImage(writer, 600, 400, test::ToRgb(test::PhotoPixels(600, 400)));
  const int icon = test::AddRgbImage(writer, 100, 100, test::ToRgb(test::FlatPixels(100, 100)));
  const int near = test::AddRgbImage(writer, 101, 101, test::ToRgb(test::FlatPixels(101, 101)));
  FixturePage page;
  page.content = test::TextAt(72, 740, "F1", 12, "Some text first") + "0 0 50 50 re f\n" +
                 DrawImage("Flat", 50, 600, 200, 100) + DrawImage("Photo", 300, 400, 60, 40) +
                 DrawImage("Icon", 50, 100, 200, 200) + DrawImage("Near", 400, 100, 100, 100);
  page.extraResources =
      ImageResource({{"Flat", flat}, {"Photo", photo}, {"Icon", icon}, {"Near", near}});
  const OpenedPdf pdf(BuildPdfWith({page}, writer));
  ASSERT_TRUE(pdf.ok());

  std::vector<FS_MATRIX> before;
  for (int i = 0; i < FPDFPage_CountObjects(pdf.page()); ++i) {
    FS_MATRIX m{};
    FPDFPageObj_GetMatrix(FPDFPage_GetObject(pdf.page(), i), &m);
    before.push_back(m);
  }

  RecordingEncoder recorder;
  const PageContent content = Extract(pdf, recorder);

  struct Expected {
    int width, height;
    double left, bottom, right, top;
  };
  const Expected expected[] = {
      {200, 100, 50, 600, 250, 700},    // 1 pixel a point: as drawn
      {500, 333, 300, 400, 360, 440},   // 10 pixels a point, rendered at 600 ppi
      {200, 200, 50, 100, 250, 300},    // enlarged icon: at its on-page size
      {100, 100, 400, 100, 500, 200},   // 1.01 pixels a point: not worth a change
  };
  ASSERT_EQ(recorder.calls.size(), 4u);
  ASSERT_EQ(content.pictures.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    const Expected& e = expected[i];
    EXPECT_NEAR(recorder.calls[i].width, e.width, 1) << i;
    EXPECT_NEAR(recorder.calls[i].height, e.height, 1) << i;
    EXPECT_EQ(recorder.calls[i].stride, recorder.calls[i].width * 4);
    EXPECT_FALSE(recorder.calls[i].hasAlpha) << i;
    const PagePicture& image = content.pictures[i];
    EXPECT_NEAR(image.left, e.left, 0.01) << i;
    EXPECT_NEAR(image.bottom, e.bottom, 0.01) << i;
    EXPECT_NEAR(image.right, e.right, 0.01) << i;
    EXPECT_NEAR(image.top, e.top, 0.01) << i;
    EXPECT_EQ(image.encoded.extension, "png");
  }
  // The flat image arrives pixel for pixel, top row first: white, then red
  // (blue 30, green 40, red 200) along the top, blue along the bottom.
  const RecordingEncoder::Call& flatCall = recorder.calls[0];
  EXPECT_EQ(std::vector<uint8_t>(flatCall.at(10, 10), flatCall.at(10, 10) + 4),
            (std::vector<uint8_t>{255, 255, 255, 255}));
  EXPECT_EQ(std::vector<uint8_t>(flatCall.at(60, 10), flatCall.at(60, 10) + 4),
            (std::vector<uint8_t>{30, 40, 200, 255}));
  EXPECT_EQ(std::vector<uint8_t>(flatCall.at(10, 90), flatCall.at(10, 90) + 4),
            (std::vector<uint8_t>{30, 40, 200, 255}));

  for (int i = 0; i < FPDFPage_CountObjects(pdf.page()); ++i) {
    FS_MATRIX m{};
    FPDFPageObj_GetMatrix(FPDFPage_GetObject(pdf.page(), i), &m);
    EXPECT_EQ(std::vector<float>({m.a, m.b, m.c, m.d, m.e, m.f}),
              std::vector<float>({before[i].a, before[i].b, before[i].c, before[i].d,
                                  before[i].e, before[i].f}))
        << "object " << i;
  }
}

TEST(ReadPagePictures, KeepsOnlyTheVisiblePartAndSkipsSmallOrOffPageImages) {
  PdfWriter writer;
  const int image = test::AddRgbImage(writer, 200, 100, test::ToRgb(test::FlatPixels(200, 100)));
  FixturePage page;
  page.content = DrawImage("Im", -50, 700, 200, 100) +  // partly off the left and top edges
                 DrawImage("Im", 10, 10, 5.9, 100) +   // too narrow
                 DrawImage("Im", 30, 10, 100, 5.9) +   // too low
                 DrawImage("Im", 700, 10, 100, 100) +  // off the page
                 DrawImage("Im", 300, 300, 6, 6) +     // just large enough
                 // clipped to its left half
                 "q 300 500 100 100 re W n\n" + DrawImage("Im", 300, 500, 200, 100) + "Q\n";
  page.extraResources = ImageResource({{"Im", image}});
  const OpenedPdf pdf(BuildPdfWith({page}, writer));
  ASSERT_TRUE(pdf.ok());
  RecordingEncoder recorder;
  const PageContent content = Extract(pdf, recorder);
  ASSERT_EQ(content.pictures.size(), 3u);
  const PagePicture& cut = content.pictures[0];
  EXPECT_EQ(cut.left, 0);
  EXPECT_EQ(cut.right, 150);
  EXPECT_EQ(cut.bottom, 700);
  EXPECT_EQ(cut.top, 792);
  // The picture shows only the part on the page, at the scale that part
  // deserves (200 pixels over 150 points): no stretched whole image.
  const double s = 200 / 150.0;
  EXPECT_NEAR(recorder.calls[0].width, 150 * s, 1);
  EXPECT_NEAR(recorder.calls[0].height, 92 * s, 1);
  EXPECT_EQ(content.pictures[1].left, 300);
  EXPECT_EQ(content.pictures[1].top, 306);
  const PagePicture& clipped = content.pictures[2];
  EXPECT_EQ(clipped.left, 300);
  EXPECT_EQ(clipped.right, 400);
  const RecordingEncoder::Call& half = recorder.calls[2];
  EXPECT_NEAR(static_cast<double>(half.width) / half.height, 1.0, 0.05);
}

TEST(ReadPagePictures, StopsAtThreeHundredAcceptedPictures) {
  PdfWriter writer;
  const int image = test::AddRgbImage(writer, 8, 8, test::ToRgb(test::FlatPixels(8, 8)));
  FixturePage page;
  for (int i = 0; i < 320; ++i) page.content += DrawImage("Im", (i % 50) * 12, (i / 50) * 12, 8, 8);
  page.extraResources = ImageResource({{"Im", image}});
  const OpenedPdf pdf(BuildPdfWith({page}, writer));
  ASSERT_TRUE(pdf.ok());
  RecordingEncoder recorder;
  recorder.failFirst = 5;  // refused pictures do not count
  recorder.keepPixels = false;
  const PageContent content = Extract(pdf, recorder);
  EXPECT_EQ(content.pictures.size(), 300u);
  EXPECT_EQ(recorder.calls.size(), 305u);
  // The first accepted picture is the sixth object.
  EXPECT_EQ(content.pictures[0].left, 60);
}

TEST(ReadPagePictures, ImagesInsideFormObjectsAreReadWithTheFormsMatrixAndClip) {
  PdfWriter writer;
  const test::Bgra flat = test::FlatPixels(50, 50);
  const int image = test::AddRgbImage(writer, 50, 50, test::ToRgb(flat));
  // The inner form draws the image at (10, 10) 100 x 100; the outer form
  // halves the inner one and the page places it at (100, 100); the outer
  // form's box cuts the drawing to its lower half.
  const int inner = writer.AddStream(
      "/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Resources << /XObject << /Im " +
          std::to_string(image) + " 0 R >> >>",
      DrawImage("Im", 10, 10, 100, 100));
  const int outer = writer.AddStream(
      "/Type /XObject /Subtype /Form /BBox [0 0 400 30] /Resources << /XObject << /Inner " +
          std::to_string(inner) + " 0 R >> >>",
      "q 0.5 0 0 0.5 0 0 cm /Inner Do Q\n");
  FixturePage page;
  page.content = "q 1 0 0 1 100 100 cm /Fm Do Q\n" + DrawImage("Im", 300, 500, 100, 100) +
                 // the same form again, mirrored left to right
                 "q -1 0 0 1 500 300 cm /Fm Do Q\n";
  page.extraResources = ImageResource({{"Fm", outer}, {"Im", image}});
  const OpenedPdf pdf(BuildPdfWith({page}, writer));
  ASSERT_TRUE(pdf.ok());
  RecordingEncoder recorder;
  const PageContent content = Extract(pdf, recorder);
  ASSERT_EQ(content.pictures.size(), 3u);
  // 50 x 50 points at (105, 105), of which the box keeps up to y = 130.
  EXPECT_NEAR(content.pictures[0].left, 105, 0.01);
  EXPECT_NEAR(content.pictures[0].right, 155, 0.01);
  EXPECT_NEAR(content.pictures[0].bottom, 105, 0.01);
  EXPECT_NEAR(content.pictures[0].top, 130, 0.01);
  EXPECT_EQ(content.pictures[1].left, 300);
  EXPECT_NEAR(content.pictures[2].left, 445, 0.01);
  EXPECT_NEAR(content.pictures[2].right, 495, 0.01);
  EXPECT_NEAR(content.pictures[2].top, 330, 0.01);
  // The mirrored copy arrives mirrored: its right edge shows the left one's
  // first column. The pattern's white corner is at the top left.
  const RecordingEncoder::Call& plain = recorder.calls[0];
  const RecordingEncoder::Call& mirrored = recorder.calls[2];
  ASSERT_EQ(plain.width, mirrored.width);
  ASSERT_EQ(plain.height, mirrored.height);
  for (int y : {2, plain.height / 2, plain.height - 3}) {
    for (int x : {1, plain.width / 3, plain.width - 2}) {
      EXPECT_EQ(std::vector<uint8_t>(plain.at(x, y), plain.at(x, y) + 4),
                std::vector<uint8_t>(mirrored.at(plain.width - 1 - x, y),
                                     mirrored.at(plain.width - 1 - x, y) + 4))
          << x << "," << y;
    }
  }
  // The image objects inside the forms keep their own matrices.
  EXPECT_EQ(FPDFPage_CountObjects(pdf.page()), 3);
}

TEST(ReadPagePictures, TurnedImageArrivesAsThePageShowsIt) {
  PdfWriter writer;
  const test::Bgra flat = test::FlatPixels(60, 30);
  const int image = test::AddRgbImage(writer, 60, 30, test::ToRgb(flat));
  FixturePage page;
  // A quarter turn anticlockwise: the image's top row runs up its left side.
  page.content = "q 0 60 -30 0 200 300 cm /Im Do Q\n";
  page.extraResources = ImageResource({{"Im", image}});
  const OpenedPdf pdf(BuildPdfWith({page}, writer));
  ASSERT_TRUE(pdf.ok());
  RecordingEncoder recorder;
  const PageContent content = Extract(pdf, recorder);
  ASSERT_EQ(content.pictures.size(), 1u);
  EXPECT_NEAR(content.pictures[0].left, 170, 0.01);
  EXPECT_NEAR(content.pictures[0].right, 200, 0.01);
  EXPECT_NEAR(content.pictures[0].top, 360, 0.01);
  const RecordingEncoder::Call& call = recorder.calls[0];
  ASSERT_EQ(call.width, 30);
  ASSERT_EQ(call.height, 60);
  // Image pixel (x, y) shows at (y, width - 1 - x) once turned.
  for (int y : {1, 10, 28}) {
    for (int x : {2, 30, 57}) {
      EXPECT_EQ(std::vector<uint8_t>(flat.at(x, y), flat.at(x, y) + 3),
                std::vector<uint8_t>(call.at(y, 59 - x), call.at(y, 59 - x) + 3))
          << x << "," << y;
    }
  }
}

struct ColourCase {
  const char* name;
  std::string dictionary;  // colour space, bits and masks of a 2 x 1 image
  std::string data;        // its samples
  uint8_t left[4];         // expected B G R A of each half
  uint8_t right[4];
  int tolerance;
};

// Every kind of image shows the colours and transparency the page shows.
TEST(ReadPagePictures, ColourSpacesAndMasksComeOutAsShown) {
  PdfWriter writer;
  const int profile = writer.AddStream("/N 3 /Alternate /DeviceRGB", "not a usable profile");
  const int softMask = writer.AddStream(
      "/Type /XObject /Subtype /Image /Width 2 /Height 1 /ColorSpace /DeviceGray "
      "/BitsPerComponent 8",
      std::string("\xFF\x00", 2));
  const std::vector<ColourCase> cases = {
      {"ICC-based, unusable profile: its alternate",
       "/ColorSpace [/ICCBased " + std::to_string(profile) + " 0 R] /BitsPerComponent 8",
       std::string("\xFF\x00\x00\x00\x00\xFF", 6), {0, 0, 255, 255}, {255, 0, 0, 255}, 2},
      {"Indexed", "/ColorSpace [/Indexed /DeviceRGB 1 <00FF00 FFFF00>] /BitsPerComponent 8",
       std::string("\x00\x01", 2), {0, 255, 0, 255}, {0, 255, 255, 255}, 2},
      {"CMYK: cyan and black", "/ColorSpace /DeviceCMYK /BitsPerComponent 8",
       std::string("\xFF\x00\x00\x00\x00\x00\x00\xFF", 8), {235, 170, 0, 255}, {30, 30, 30, 255}, 45},
      {"Lab: white and red",
       "/ColorSpace [/Lab << /WhitePoint [0.9505 1 1.089] /Range [-128 127 -128 127] >>] "
       "/BitsPerComponent 8",
       std::string("\xFF\x80\x80\x80\xD0\xC0", 6), {255, 255, 255, 255}, {40, 30, 230, 255}, 45},
      {"16 bits a sample", "/ColorSpace /DeviceRGB /BitsPerComponent 16",
       std::string("\x00\x00\xFF\xFF\x00\x00\x80\x00\x80\x00\x80\x00", 12),
       {0, 255, 0, 255}, {128, 128, 128, 255}, 2},
      {"Colour key: black is clear",
       "/ColorSpace /DeviceRGB /BitsPerComponent 8 /Mask [0 0 0 0 0 0]",
       std::string("\x00\x00\x00\x00\x00\xFF", 6), {0, 0, 0, 0}, {255, 0, 0, 255}, 2},
      {"Soft mask: right half clear",
       "/ColorSpace /DeviceRGB /BitsPerComponent 8 /SMask " + std::to_string(softMask) + " 0 R",
       std::string("\x00\x00\xFF\x00\x00\xFF", 6), {255, 0, 0, 255}, {0, 0, 0, 0}, 2},
  };
  FixturePage page;
  std::vector<std::pair<std::string, int>> resources;
  for (size_t i = 0; i < cases.size(); ++i) {
    const int object = writer.AddStream(
        "/Type /XObject /Subtype /Image /Width 2 /Height 1 " + cases[i].dictionary, cases[i].data);
    const std::string name = "Im" + std::to_string(i);
    resources.push_back({name, object});
    page.content += DrawImage(name, 50, 700 - 50.0 * static_cast<double>(i), 40, 20);
  }
  page.extraResources = ImageResource(resources);
  const OpenedPdf pdf(BuildPdfWith({page}, writer));
  ASSERT_TRUE(pdf.ok());
  RecordingEncoder recorder;
  Extract(pdf, recorder);
  ASSERT_EQ(recorder.calls.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    const RecordingEncoder::Call& call = recorder.calls[i];
    const ColourCase& c = cases[i];
    for (int channel = 0; channel < 4; ++channel) {
      // A clear pixel's colour does not matter.
      if (c.left[3] != 0 || channel == 3) {
        EXPECT_NEAR(call.at(10, 10)[channel], c.left[channel], c.tolerance)
            << c.name << ", left, channel " << channel;
      }
      if (c.right[3] != 0 || channel == 3) {
        EXPECT_NEAR(call.at(30, 10)[channel], c.right[channel], c.tolerance)
            << c.name << ", right, channel " << channel;
      }
    }
  }
}

TEST(ReadPagePictures, TranslucentImageIsHandedOverWithAlpha) {
  PdfWriter writer;
  const int mask = writer.AddStream(
      "/Type /XObject /Subtype /Image /Width 40 /Height 40 /ColorSpace /DeviceGray "
      "/BitsPerComponent 8",
      std::string(40 * 40, '\x80'));
  const int image = writer.AddStream(
      "/Type /XObject /Subtype /Image /Width 40 /Height 40 /ColorSpace /DeviceRGB "
      "/BitsPerComponent 8 /SMask " + std::to_string(mask) + " 0 R",
      test::ToRgb(test::FlatPixels(40, 40)));
  FixturePage page;
  page.content = DrawImage("Im", 100, 100, 40, 40);
  page.extraResources = ImageResource({{"Im", image}});
  const OpenedPdf pdf(BuildPdfWith({page}, writer));
  ASSERT_TRUE(pdf.ok());
  RecordingEncoder recorder;
  const PageContent content = Extract(pdf, recorder);
  ASSERT_EQ(recorder.calls.size(), 1u);
  EXPECT_TRUE(recorder.calls[0].hasAlpha);
  EXPECT_NEAR(recorder.calls[0].at(20, 20)[3], 128, 2);
}

TEST(BitmapToPicture, PacksTheBitmapAsBgraAndEncodingReturnsTheEncodersAnswer) {
  ScopedBitmap grey(FPDFBitmap_CreateEx(3, 2, kBitmapGray, nullptr, 0));
  ASSERT_TRUE(grey);
  auto* buffer = static_cast<uint8_t*>(FPDFBitmap_GetBuffer(grey.get()));
  const int stride = FPDFBitmap_GetStride(grey.get());
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) buffer[y * stride + x] = uint8_t(10 * (y * 3 + x));
  }
  RawPicture picture;
  ASSERT_TRUE(BitmapToPicture(grey.get(), picture));
  EXPECT_EQ(picture.width, 3);
  EXPECT_EQ(picture.height, 2);
  EXPECT_FALSE(picture.hasAlpha);
  EXPECT_EQ(picture.pixels, (std::vector<uint8_t>{0, 0, 0, 255, 10, 10, 10, 255, 20, 20, 20, 255,
                                                  30, 30, 30, 255, 40, 40, 40, 255, 50, 50, 50, 255}));

  RecordingEncoder recorder;
  PagePicture image;
  EXPECT_TRUE(EncodePicture(picture, recorder.encoder(), image));
  ASSERT_EQ(recorder.calls.size(), 1u);
  EXPECT_EQ(recorder.calls[0].stride, 12);
  EXPECT_EQ(recorder.calls[0].pixels, picture.pixels);

  // A refusal of the encoder is the result.
  recorder.failFirst = 2;
  EXPECT_FALSE(EncodePicture(picture, recorder.encoder(), image));
  // Without an encoder nothing is encoded.
  EXPECT_FALSE(EncodePicture(picture, ImageEncoder(), image));
  EXPECT_EQ(recorder.calls.size(), 2u);
}

}  // namespace
}  // namespace leaf
