// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <cmath>

#include "core/docx/docx_document.h"

namespace leaf {
namespace {

// Returns the text after the first `from` up to the next `to`, or an empty string when `from` is
// absent; when `to` is missing, `b` is npos and substr clamps the count, so the result runs to the
// end of the text.
std::string Between(const std::string& text, const std::string& from, const std::string& to) {
  const size_t a = text.find(from);
  if (a == std::string::npos) return "";
  const size_t b = text.find(to, a + from.size());
  return text.substr(a + from.size(), b - a - from.size());
}

// A 200 x 100 point picture becomes 2540000 x 1270000 EMU, at 12700 EMU per point. The first
// picture takes id 1, file name image1.png and relationship rIdImg1, and the id counter moves on
// to 2.
TEST(AddPicture, WritesTheInlinePictureParagraph) {
  DocxDocument docx;
  // The final `true` is what puts pageBreakBefore at the head of the paragraph's properties.
  docx.AddPicture({1, 2, 3}, "png", 200, 100, Alignment::kCentre, true);
  const std::string expected =
      "<w:p><w:pPr><w:pageBreakBefore/><w:spacing w:before=\"0\" w:after=\"120\" w:line=\"240\" w:lineRule=\"auto\"/>"
      "<w:jc w:val=\"center\"/></w:pPr><w:r><w:drawing>"
      "<wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\">"
      "<wp:extent cx=\"2540000\" cy=\"1270000\"/><wp:docPr id=\"1\" name=\"Picture 1\"/>"
      "<wp:cNvGraphicFramePr><a:graphicFrameLocks "
      "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" noChangeAspect=\"1\"/>"
      "</wp:cNvGraphicFramePr>"
      "<a:graphic xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">"
      "<a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
      "<pic:pic xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
      "<pic:nvPicPr><pic:cNvPr id=\"1\" name=\"image1.png\"/><pic:cNvPicPr/></pic:nvPicPr>"
      "<pic:blipFill><a:blip r:embed=\"rIdImg1\"/><a:stretch><a:fillRect/></a:stretch>"
      "</pic:blipFill><pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/>"
      "<a:ext cx=\"2540000\" cy=\"1270000\"/></a:xfrm>"
      "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr>"
      "</pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>";
  EXPECT_EQ(docx.body, expected);
  ASSERT_EQ(docx.media.size(), 1u);
  EXPECT_EQ(docx.media[0].fileName, "image1.png");
  EXPECT_EQ(docx.media[0].relId, "rIdImg1");
  EXPECT_EQ(docx.media[0].data, (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_TRUE(docx.hasPng);
  EXPECT_FALSE(docx.hasJpeg);
  EXPECT_EQ(docx.nextPictureId, 2);
}

// Calls with empty bytes, zero width, negative height or NaN width add no media and no markup, and
// they use up no id, so the next accepted picture is number 2.
TEST(AddPicture, NumbersPicturesWithoutGapsAndSkipsRefusedOnes) {
  DocxDocument docx;
  docx.AddPicture({1}, "jpeg", 100, 100, Alignment::kLeft, false);
  docx.AddPicture({}, "png", 100, 100, Alignment::kLeft, true);   // no bytes
  docx.AddPicture({1}, "png", 0, 100, Alignment::kLeft, true);    // no width
  docx.AddPicture({1}, "png", 100, -5, Alignment::kLeft, true);   // negative height
  docx.AddPicture({1}, "png", std::nan(""), 100, Alignment::kLeft, true);
  // Because the four refused calls wrote nothing, everything after this length belongs to the
  // second picture.
  const std::string afterFirst = docx.body;
  docx.AddPicture({2}, "png", 100, 100, Alignment::kRight, false);
  // The first picture passed `false`, so no page break was written for it.
  EXPECT_EQ(afterFirst.find("pageBreakBefore"), std::string::npos);
  ASSERT_EQ(docx.media.size(), 2u);
  EXPECT_EQ(docx.media[0].fileName, "image1.jpeg");
  EXPECT_EQ(docx.media[1].fileName, "image2.png");
  EXPECT_EQ(docx.media[1].relId, "rIdImg2");
  const std::string second = docx.body.substr(afterFirst.size());
  EXPECT_NE(second.find("<wp:docPr id=\"2\" name=\"Picture 2\"/>"), std::string::npos);
  EXPECT_NE(second.find("<pic:cNvPr id=\"2\" name=\"image2.png\"/>"), std::string::npos);
  EXPECT_NE(second.find("r:embed=\"rIdImg2\""), std::string::npos);
  EXPECT_NE(second.find("<w:jc w:val=\"right\"/>"), std::string::npos);
  EXPECT_NE(afterFirst.find("<w:jc w:val=\"left\"/>"), std::string::npos);
  EXPECT_TRUE(docx.hasPng);
  EXPECT_TRUE(docx.hasJpeg);
  EXPECT_EQ(docx.nextPictureId, 3);
}

// With a 612-point page and 72-point side margins the text area is 468 points wide. For example,
// 936 x 300 is scaled by one half to 468 x 150, giving 5943600 x 1905000 EMU. A picture already
// inside the area keeps its size, and a 0.001-point side is 12.7 EMU, which rounds to 13.
TEST(AddPicture, ScalesIntoTheTextAreaAndNeverEnlarges) {
  struct Case {
    double pageHeight, marginTop, width, height;
    const char* extent;
  };
  const Case cases[] = {
      {792, 72, 200, 100, "cx=\"2540000\" cy=\"1270000\""},
      {792, 72, 936, 300, "cx=\"5943600\" cy=\"1905000\""},    // twice the text width
      {792, 54, 100, 1000, "cx=\"863600\" cy=\"8636000\""},    // (792 - 108 - 4) / 1000
      {792, 72, 468, 644, "cx=\"5943600\" cy=\"8178800\""},    // exactly the text area
      {792, 72, 0.001, 0.001, "cx=\"13\" cy=\"13\""},          // 12.7 EMU rounds up
  };
  for (const Case& c : cases) {
    DocxDocument docx;
    // The last two arguments are the top and bottom margins, and both are set from marginTop.
    docx.SetPageGeometry(612, c.pageHeight, 72, 72, c.marginTop, c.marginTop);
    docx.AddPicture({1}, "png", c.width, c.height, Alignment::kLeft, false);
    // The extent in the inline frame and the extent in the shape's transform must carry the same
    // size.
    EXPECT_EQ(Between(docx.body, "<wp:extent ", "/>"), c.extent) << c.width << " x " << c.height;
    EXPECT_EQ(Between(docx.body, "<a:ext ", "/>"), c.extent);
  }
}

// Here 80 x 1360 is halved to 40 x 680 points by the height limit alone, because the zero text
// width sets no limit. The 100 x 50 picture on the low page keeps its size, because the negative
// text height sets no limit either.
TEST(AddPicture, TextAreaWithoutRoomDoesNotShrinkThePictureToNothing) {
  // A 100-point wide page whose side margins meet, and a page lower than its
  // top and bottom margins: the picture keeps a usable, positive size.
  DocxDocument narrow;
  narrow.SetPageGeometry(100, 792, 50, 50, 54, 54);
  narrow.AddPicture({1}, "png", 80, 1360, Alignment::kLeft, false);
  EXPECT_EQ(Between(narrow.body, "<wp:extent ", "/>"), "cx=\"508000\" cy=\"8636000\"");
  DocxDocument low;
  low.SetPageGeometry(612, 100, 18, 18, 54, 54);
  low.AddPicture({1}, "png", 100, 50, Alignment::kLeft, false);
  EXPECT_EQ(Between(low.body, "<wp:extent ", "/>"), "cx=\"1270000\" cy=\"635000\"");
}

}  // namespace
}  // namespace leaf
