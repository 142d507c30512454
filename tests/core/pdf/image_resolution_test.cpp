// SPDX-License-Identifier: BSD-3-Clause
// The resolution of the image seen largest on a page, which decides what a
// scan is read at: a small sharp logo beside it does not count, and a
// quarter turn does not change it.
#include <gtest/gtest.h>

#include <string>

#include "core/pdf/page_reader.h"
#include "core/pdf/pdf_document.h"
#include "core/pipeline/scan_reading.h"
#include "tests/support/image_fixtures.h"
#include "tests/support/pdf_writer.h"
#include "tests/support/test_support.h"

namespace leaf {
namespace {

TEST(ImageResolution, LargestImageGivesTheScanResolution) {
  test::PdfWriter writer;
  const int logo = test::AddRgbImage(writer, 40, 40, std::string(40 * 40 * 3, '\x20'));
  const int scan = test::AddRgbImage(writer, 300, 400, std::string(300 * 400 * 3, '\xF0'));
  test::FixturePage page;
  // The scan's 300 x 400 pixels over 192 x 144 points, turned a quarter:
  // 150 pixels per inch. The logo is 720 per inch.
  page.content = "q 0 192 -144 0 300 100 cm /Scan Do Q\n" + test::DrawImage("Logo", 20, 20, 4, 4);
  page.extraResources = "/XObject << /Scan " + std::to_string(scan) + " 0 R /Logo " +
                        std::to_string(logo) + " 0 R >>";
  test::TempDir dir;
  test::WriteFile(dir / "scan.pdf", test::BuildPdfWith({page}, writer));
  PdfDocument document;
  ASSERT_TRUE(LoadDocument(dir / "scan.pdf", "", document).loaded());
  PdfPageReader reader(document);
  ASSERT_TRUE(reader.Open(0));
  RawPageGraphics graphics;
  reader.ReadGraphics(graphics, kMaxDrawingObjectsPerPage);
  ASSERT_EQ(graphics.images.size(), 2u);
  EXPECT_NEAR(graphics.largestImageDpi, 150, 0.5);
}

TEST(ImageResolution, ScansAreReadAtTheirOwnResolutionWithinLimits) {
  struct Case {
    double scanDpi;
    int32_t readAt;
  } cases[] = {{0, kOcrDpi},  {72, kOcrDpi}, {149.4, kOcrDpi}, {149.6, 150},
               {200, 200},    {300, 300},    {600, kOcrDpi}};
  for (const Case& c : cases) EXPECT_EQ(OcrResolution(c.scanDpi), c.readAt) << c.scanDpi;
}

}  // namespace
}  // namespace leaf
