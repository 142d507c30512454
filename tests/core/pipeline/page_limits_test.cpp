// SPDX-License-Identifier: BSD-3-Clause
// A page that holds more than a page may is still converted from what was
// kept, and the loss is told once, naming the page, whichever way the page
// goes through the reading (finished by the reader, or handed back when a
// picture does not encode). The limits are lowered so that a small page
// shows it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/pipeline/page_pipeline.h"
#include "tests/support/image_fixtures.h"
#include "tests/support/pdf_writer.h"
#include "tests/support/test_support.h"

namespace leaf {
namespace {

// Page 1 holds as many characters as the test's limit allows; page 2 shows
// "ABCDEFGHIJ", a drawing of four slanted strokes and a picture.
std::string SecondPageCrowdedPdf() {
  test::PdfWriter writer;
  const int image = test::AddRgbImage(writer, 40, 40, test::ToRgb(test::PhotoPixels(40, 40)));
  test::FixturePage plain;
  plain.content = test::TextAt(72, 700, "F1", 12, "Fine");
  test::FixturePage crowded;
  crowded.content = test::TextAt(72, 700, "F1", 12, "ABCDEFGHIJ") +
                    "1 w 72 600 m 300 650 l S 72 580 m 300 630 l S 72 560 m 300 610 l S "
                    "72 540 m 300 590 l S\n" +
                    test::DrawImage("Im1", 72, 100, 200, 200);
  crowded.extraResources = "/XObject << /Im1 " + std::to_string(image) + " 0 R >>";
  return test::BuildPdfWith({plain, crowded}, writer);
}

TEST(PageLimits, PageOverTheLimitsConvertsFromWhatIsKeptAndWarnsOnce) {
  test::TempDir dir;
  test::WriteFile(dir / "crowded.pdf", SecondPageCrowdedPdf());
  PdfDocument document;
  ASSERT_TRUE(LoadDocument(dir / "crowded.pdf", "", document).loaded());
  const Warning textWarning{2, WarningCode::kCharactersBeyondLimit, 6, 4};
  const Warning drawingWarning{2, WarningCode::kDrawingBeyondLimit, 0, 3};

  struct Case {
    const char* name;
    bool tables;
    int failFirst;  // pictures the encoder refuses: the page is handed back and read again
  } cases[] = {{"figures", false, 0}, {"figures, handed back", false, 1}, {"tables", true, 0}};
  for (const Case& c : cases) {
    Options options;
    options.scannedPages = false;  // four characters would make it a scan
    options.tables = c.tables;
    test::RecordingEncoder recorder;
    recorder.failFirst = c.failFirst;
    std::vector<PageContent> pages(2);
    std::vector<Warning> warnings;
    PageLimits limits;
    limits.chars = 4;
    limits.drawingObjects = 3;
    const PagesRead read = ReadAllPages(document, options, nullptr, recorder.encoder(), pages, warnings, limits);
    EXPECT_EQ(read.loaded, 2) << c.name;

    ASSERT_EQ(pages[1].lines.size(), 1u) << c.name;
    EXPECT_EQ(pages[1].lines[0].text, "ABCD") << c.name;
    EXPECT_EQ(pages[1].pictures.size(), 2u) << c.name;  // the picture, and the strokes kept as a figure
    int textWarnings = 0;
    int drawingWarnings = 0;
    for (const Warning& warning : warnings) {
      EXPECT_EQ(warning.page, 2) << c.name << ": code " << static_cast<int>(warning.code);
      textWarnings += warning == textWarning ? 1 : 0;
      drawingWarnings += warning == drawingWarning ? 1 : 0;
    }
    EXPECT_EQ(textWarnings, 1) << c.name;
    EXPECT_EQ(drawingWarnings, 1) << c.name;
  }
}

}  // namespace
}  // namespace leaf
