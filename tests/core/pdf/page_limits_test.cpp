// SPDX-License-Identifier: BSD-3-Clause
// What the reader keeps of a page that holds more characters or drawing
// objects than a page may: the first ones in the page's order, and how much
// was left out. The limits are lowered so that a small page shows it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/pdf/page_reader.h"
#include "core/pdf/pdf_document.h"
#include "tests/support/image_fixtures.h"
#include "tests/support/pdf_writer.h"
#include "tests/support/test_support.h"

namespace leaf {
namespace {

// One page: "ABCDEFGHIJ", then in content order two strokes, an image, a
// filled box and one more stroke.
std::string CrowdedPagePdf() {
  test::PdfWriter writer;
  const int image = test::AddRgbImage(writer, 2, 2, std::string(12, '\x80'));
  test::FixturePage page;
  page.content = test::TextAt(72, 700, "F1", 12, "ABCDEFGHIJ") +
                 "1 w 72 600 m 300 600 l S 72 580 m 300 580 l S\n" +
                 test::DrawImage("Im1", 72, 400, 100, 100) +
                 "72 300 100 50 re f 72 200 m 300 200 l S\n";
  page.extraResources = "/XObject << /Im1 " + std::to_string(image) + " 0 R >>";
  return test::BuildPdfWith({page}, writer);
}

TEST(PageLimits, KeepTheFirstCharactersAndDrawingObjects) {
  test::TempDir dir;
  test::WriteFile(dir / "crowded.pdf", CrowdedPagePdf());
  PdfDocument document;
  ASSERT_TRUE(LoadDocument(dir / "crowded.pdf", "", document).loaded());
  PdfPageReader reader(document);
  ASSERT_TRUE(reader.Open(0));

  struct TextCase {
    size_t most;
    std::string kept;
    size_t leftOut;
  } textCases[] = {{4, "ABCD", 6}, {10, "ABCDEFGHIJ", 0}, {kMaxCharsPerPage, "ABCDEFGHIJ", 0}, {0, "", 10}};
  for (const TextCase& c : textCases) {
    RawPageText text;
    ASSERT_TRUE(reader.ReadText(text, c.most));
    std::string kept;
    for (const RawChar& ch : text.chars) kept += static_cast<char>(ch.code);
    EXPECT_EQ(kept, c.kept) << c.most;
    EXPECT_EQ(text.charsLeftOut, c.leftOut) << c.most;
  }

  struct DrawingCase {
    size_t most;
    size_t paths;  // path objects kept
    size_t images;
    bool cutShort;
  } drawingCases[] = {{2, 2, 0, true},  {3, 2, 1, true}, {4, 3, 1, true},
                      {5, 4, 1, false}, {kMaxDrawingObjectsPerPage, 4, 1, false}};
  RawPageGraphics graphics;  // one record for every case, as a conversion keeps it
  for (const DrawingCase& c : drawingCases) {
    reader.ReadGraphics(graphics, c.most);
    EXPECT_EQ(graphics.objects.size(), c.paths) << c.most;
    EXPECT_EQ(graphics.images.size(), c.images) << c.most;
    EXPECT_EQ(graphics.cutShort, c.cutShort) << c.most;
  }
  // The kept objects are the first ones: the strokes at 600 and 580 come first.
  reader.ReadGraphics(graphics, 2);
  ASSERT_EQ(graphics.objects.size(), 2u);
  EXPECT_NEAR(graphics.objects[0].box.bottom, 600, 1);
  EXPECT_NEAR(graphics.objects[1].box.bottom, 580, 1);
}

}  // namespace
}  // namespace leaf
