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
  ASSERT_EQ(content.images.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    const Expected& e = expected[i];
    EXPECT_NEAR(recorder.calls[i].width, e.width, 1) << i;
    EXPECT_NEAR(recorder.calls[i].height, e.height, 1) << i;
    EXPECT_EQ(recorder.calls[i].stride, recorder.calls[i].width * 4);
    EXPECT_FALSE(recorder.calls[i].hasAlpha) << i;
    const PageImage& image = content.images[i];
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

TEST(ReadPagePictures, KeepsOnlyTheOnPagePlaceAndSkipsSmallOrOffPageImages) {
  PdfWriter writer;
  const int image = test::AddRgbImage(writer, 200, 100, test::ToRgb(test::PhotoPixels(200, 100)));
  FixturePage page;
  page.content = DrawImage("Im", -50, 700, 200, 100) +  // partly off the left and top edges
                 DrawImage("Im", 10, 10, 5.9, 100) +   // too narrow
                 DrawImage("Im", 30, 10, 100, 5.9) +   // too low
                 DrawImage("Im", 700, 10, 100, 100) +  // off the page
                 DrawImage("Im", 300, 300, 6, 6);      // just large enough
  page.extraResources = ImageResource({{"Im", image}});
  const OpenedPdf pdf(BuildPdfWith({page}, writer));
  ASSERT_TRUE(pdf.ok());
  RecordingEncoder recorder;
  const PageContent content = Extract(pdf, recorder);
  ASSERT_EQ(content.images.size(), 2u);
  const PageImage& cut = content.images[0];
  EXPECT_EQ(cut.left, 0);
  EXPECT_EQ(cut.right, 150);
  EXPECT_EQ(cut.bottom, 700);
  EXPECT_EQ(cut.top, 792);
  // The scale follows the on-page part (200 pixels over 150 points), but the
  // bitmap is still the whole 2:1 image, not the 150 x 92 point part.
  EXPECT_NEAR(recorder.calls[0].width, 200 * 200 / 150.0, 1);
  EXPECT_NEAR(recorder.calls[0].height, 100 * 200 / 150.0, 1);
  EXPECT_EQ(content.images[1].left, 300);
  EXPECT_EQ(content.images[1].top, 306);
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
  EXPECT_EQ(content.images.size(), 300u);
  EXPECT_EQ(recorder.calls.size(), 305u);
  // The first accepted picture is the sixth object.
  EXPECT_EQ(content.images[0].left, 60);
}

TEST(ReadPagePictures, ImagesInsideFormObjectsAreNotVisited) {
  PdfWriter writer;
  const int image = test::AddRgbImage(writer, 50, 50, test::ToRgb(test::FlatPixels(50, 50)));
  const int form = writer.AddStream(
      "/Type /XObject /Subtype /Form /BBox [0 0 612 792] /Resources << /XObject << /Im " +
          std::to_string(image) + " 0 R >> >>",
      DrawImage("Im", 100, 100, 100, 100));
  FixturePage page;
  page.content = "/Fm Do\n" + DrawImage("Im", 300, 500, 100, 100);
  page.extraResources = ImageResource({{"Fm", form}, {"Im", image}});
  const OpenedPdf pdf(BuildPdfWith({page}, writer));
  ASSERT_TRUE(pdf.ok());
  RecordingEncoder recorder;
  const PageContent content = Extract(pdf, recorder);
  ASSERT_EQ(content.images.size(), 1u);
  EXPECT_EQ(content.images[0].left, 300);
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
  PageImage image;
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
