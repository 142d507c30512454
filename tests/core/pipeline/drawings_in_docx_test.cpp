// SPDX-License-Identifier: BSD-3-Clause
// Whole conversions of fixture PDFs whose pictures hide in form objects, are
// drawn with paths, lie behind text or sit on pages of another size; checked
// in the written Word package with Python's zipfile and XML parser.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "core/image/encode_image.h"
#include "core/pipeline/convert.h"
#include "tests/support/image_fixtures.h"
#include "tests/support/test_support.h"

namespace leaf {
namespace {

using test::BuildPdfWith;
using test::DrawImage;
using test::FixturePage;
using test::PdfWriter;

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The text of document.xml without its markup.
std::string PlainText(const std::string& documentXml) {
  return std::regex_replace(documentXml, std::regex("<[^>]*>"), "");
}

// A bar chart drawn with paths: axes, four bars, tick marks, a slanted
// trend line, and its labels in small type, at (100, 400) 300 x 200 points.
std::string BarChart() {
  std::string c = "0 0 0 RG 1 w 100 400 m 100 600 l S 100 400 m 400 400 l S\n";
  const char* colours[] = {"0.8 0.1 0.1", "0.1 0.5 0.8", "0.2 0.7 0.2", "0.9 0.6 0.1"};
  for (int i = 0; i < 4; ++i) {
    const int x = 120 + 70 * i;
    const int h = 50 + 35 * i;
    c += std::string(colours[i]) + " rg " + std::to_string(x) + " 400 40 " + std::to_string(h) +
         " re f\n";
    c += std::to_string(x + 20) + " 400 m " + std::to_string(x + 20) + " 396 l S\n";
  }
  c += "0.5 w 110 430 m 390 590 l S\n";
  const char* labels[] = {"North", "South", "East", "West"};
  for (int i = 0; i < 4; ++i) c += test::TextAt(125 + 70 * i, 386, "F1", 7, labels[i]);
  c += test::TextAt(80, 595, "F1", 7, "200") + test::TextAt(86, 400, "F1", 7, "0");
  c += test::TextAt(200, 610, "F1", 8, "Sales by region");
  return c;
}

class DrawingsInDocx : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::string& pdf) {
    test::WriteFile(dir_ / "in.pdf", pdf);
    return dir_ / "in.pdf";
  }
  std::filesystem::path Output() const { return dir_ / "out.docx"; }
  std::string Member(const std::string& name) const { return test::ReadZipMember(Output(), name); }
  ConvertResult Convert(const std::string& pdf, const Options& options = {}) {
    return test::ConvertFile(Write(pdf), Output(), options);
  }
  test::TempDir dir_;
};

TEST_F(DrawingsInDocx, PictureInsideAFormObjectReachesThePackage) {
  PdfWriter writer;
  const test::Bgra photo = test::PhotoPixels(160, 120);
  const int image = test::AddRgbImage(writer, 160, 120, test::ToRgb(photo));
  const int form = writer.AddStream(
      "/Type /XObject /Subtype /Form /BBox [0 0 160 120] /Resources << /XObject << /Im " +
          std::to_string(image) + " 0 R >> >>",
      DrawImage("Im", 0, 0, 160, 120));
  FixturePage page;
  page.content = test::TextAt(72, 720, "F1", 12, "A figure included as a form follows.") +
                 "q 1 0 0 1 200 400 cm /Fig Do Q\n";
  page.extraResources = "/XObject << /Fig " + std::to_string(form) + " 0 R >>";
  const ConvertResult result = Convert(BuildPdfWith({page}, writer));
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.images, 1);
  EXPECT_EQ(test::CheckDocx(Output()), "");
  const test::Decoded jpeg = test::DecodeJpeg(Bytes(Member("word/media/image1.jpeg")));
  ASSERT_TRUE(jpeg.ok);
  EXPECT_EQ(jpeg.width, 160);
  EXPECT_EQ(jpeg.height, 120);
  EXPECT_LT(test::MeanColourError(jpeg, photo), 10.0);
  const std::string document = Member("word/document.xml");
  EXPECT_EQ(Count(document, "<wp:inline "), 1);
  EXPECT_NE(document.find("<wp:extent cx=\"2032000\" cy=\"1524000\"/>"), std::string::npos);
}

TEST_F(DrawingsInDocx, VectorChartBecomesOnePictureWithItsLabels) {
  FixturePage page;
  page.content = test::TextAt(72, 720, "F1", 11, "The chart below shows the sales of the year.") +
                 BarChart() +
                 test::TextAt(72, 340, "F1", 11, "Figure 1: Sales by region in the last year.") +
                 test::TextAt(72, 300, "F1", 11, "The text after the chart stays text.");
  const std::string pdf = test::BuildPdf({page});
  const ConvertResult result = Convert(pdf);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.images, 1);
  EXPECT_EQ(test::CheckDocx(Output()), "");
  const std::string document = Member("word/document.xml");
  EXPECT_EQ(Count(document, "name=\"Figure 1\""), 1);
  const std::string text = PlainText(document);
  for (const char* label : {"North", "South", "West", "200", "Sales by region<"}) {
    EXPECT_EQ(text.find(label), std::string::npos) << label;
  }
  EXPECT_NE(text.find("Figure 1: Sales by region in the last year."), std::string::npos);
  EXPECT_NE(text.find("The text after the chart stays text."), std::string::npos);
  // The picture comes between the paragraphs before and after the chart.
  const size_t drawing = document.find("<w:drawing>");
  EXPECT_LT(document.find("sales of the year"), drawing);
  EXPECT_GT(document.find("Figure 1: Sales"), drawing);

  // The chart and its labels, rendered at 150 pixels an inch.
  const test::Decoded png = test::DecodePng(Bytes(Member("word/media/image1.png")));
  ASSERT_TRUE(png.ok);
  EXPECT_GT(png.width, 300 * 150 / 72 - 10);
  EXPECT_GT(png.height, 200 * 150 / 72);
  int red = 0;
  for (int y = 0; y < png.height; ++y) {
    for (int x = 0; x < png.width; ++x) {
      const uint8_t* p = png.at(x, y);
      if (p[0] > 180 && p[1] < 60 && p[2] < 60) ++red;
    }
  }
  EXPECT_GT(red, 40 * 50 * 4);  // the first bar, 40 x 50 points

  // Without pictures the labels stay text: nothing is lost.
  Options options;
  options.images = false;
  ASSERT_TRUE(Convert(pdf, options).ok);
  EXPECT_NE(PlainText(Member("word/document.xml")).find("North"), std::string::npos);
}

// Figures are found among the pictures that encode: when a picture inside a
// chart cannot be encoded, the chart is found without it, the picture is
// told lost once, and nothing of the page is written twice.
TEST_F(DrawingsInDocx, PictureThatCannotBeEncodedInsideAChartLeavesOneFigure) {
  PdfWriter writer;
  const int image = test::AddRgbImage(writer, 60, 40, test::ToRgb(test::PhotoPixels(60, 40)));
  FixturePage page;
  page.content = test::TextAt(72, 720, "F1", 11, "The chart below shows the sales of the year.") +
                 BarChart() + DrawImage("Im", 300, 520, 60, 40) +
                 test::TextAt(72, 300, "F1", 11, "The text after the chart stays text.");
  page.extraResources = "/XObject << /Im " + std::to_string(image) + " 0 R >>";
  Write(BuildPdfWith({page, page}, writer));

  // The picture is encoded before the chart's rendering: its size is the first asked.
  std::vector<std::pair<int, int>> sizes;
  const ImageEncoder recording = [&sizes](const uint8_t* pixels, int width, int height,
                                          int stride, bool alpha, EncodedImage& out) {
    sizes.emplace_back(width, height);
    return EncodeImage(pixels, width, height, stride, alpha, out);
  };
  ConvertResult r = leaf::Convert(dir_ / "in.pdf", Output(), Options{}, {}, recording);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.images, 2);  // a figure a page, each holding the picture
  ASSERT_FALSE(sizes.empty());
  const std::pair<int, int> picture = sizes.front();

  const ImageEncoder refusePicture = [picture](const uint8_t* pixels, int width, int height,
                                               int stride, bool alpha, EncodedImage& out) {
    if (std::make_pair(width, height) == picture) return false;
    return EncodeImage(pixels, width, height, stride, alpha, out);
  };
  r = leaf::Convert(dir_ / "in.pdf", Output(), Options{}, {}, refusePicture);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.images, 2);
  ASSERT_EQ(r.warnings.size(), 2u);
  for (int p = 0; p < 2; ++p) {
    EXPECT_EQ(r.warnings[p].page, p + 1);
    EXPECT_EQ(WarningText(r.warnings[p]), "1 picture could not be encoded");
  }
  EXPECT_EQ(test::CheckDocx(Output()), "");
  const std::string document = Member("word/document.xml");
  EXPECT_EQ(Count(document, "<w:drawing>"), 2);
  const std::string text = PlainText(document);
  EXPECT_EQ(text.find("North"), std::string::npos);
  EXPECT_EQ(Count(text, "The text after the chart stays text."), 2);
}

TEST_F(DrawingsInDocx, RulesTablesAndFramesAroundTextAreNotFigures) {
  FixturePage page;
  page.content = test::TextAt(72, 720, "F1", 11, "A heading rule and a ruled table follow.") +
                 "0 0 0 RG 0.5 w 72 705 m 540 705 l S\n";
  // A table: rulings every 20 points, a tinted header row, text in the cells.
  page.content += "0.9 0.9 0.9 rg 72 580 300 20 re f\n";
  for (int row = 0; row <= 4; ++row) {
    page.content += "72 " + std::to_string(520 + 20 * row) + " m 372 " +
                    std::to_string(520 + 20 * row) + " l S\n";
  }
  for (int column = 0; column <= 3; ++column) {
    page.content += std::to_string(72 + 100 * column) + " 520 m " +
                    std::to_string(72 + 100 * column) + " 600 l S\n";
  }
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 3; ++column) {
      page.content += test::TextAt(76 + 100 * column, 526 + 20 * row, "F1", 10,
                                   "Cell " + std::to_string(row) + std::to_string(column));
    }
  }
  // A rounded frame around a note.
  page.content += "72 400 m 300 400 l 310 400 310 410 310 410 c 310 460 l 310 470 300 470 300 470 c "
                  "72 470 l 62 470 62 460 62 460 c 62 410 l 62 400 72 400 72 400 c S\n" +
                  test::TextAt(80, 445, "F1", 10, "Note: a framed remark of several words,") +
                  test::TextAt(80, 430, "F1", 10, "which is text and must stay text for") +
                  test::TextAt(80, 415, "F1", 10, "the reader to edit it.");
  const ConvertResult result = Convert(test::BuildPdf({page}));
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.images, 0);
  const std::string text = PlainText(Member("word/document.xml"));
  EXPECT_NE(text.find("Cell 32"), std::string::npos);
  EXPECT_NE(text.find("framed remark"), std::string::npos);
}

TEST_F(DrawingsInDocx, PictureUnderTextIsAnchoredBehindItAtItsPlace) {
  PdfWriter writer;
  const int logo = test::AddRgbImage(writer, 100, 50, test::ToRgb(test::FlatPixels(100, 50)));
  const int photo = test::AddRgbImage(writer, 120, 80, test::ToRgb(test::PhotoPixels(120, 80)));
  FixturePage page;
  // A letterhead: the company name over a logo at the top; then a letter,
  // and a picture of its own further down.
  page.content = DrawImage("Logo", 400, 700, 100, 50) +
                 test::TextAt(410, 720, "F2", 14, "Acme Ltd") +
                 test::TextAt(72, 640, "F1", 11, "Dear reader, this letter is written on paper") +
                 test::TextAt(72, 626, "F1", 11, "with a letterhead that the text lies over.") +
                 DrawImage("Photo", 72, 400, 120, 80);
  page.extraResources = "/XObject << /Logo " + std::to_string(logo) + " 0 R /Photo " +
                        std::to_string(photo) + " 0 R >>";
  const ConvertResult result = Convert(BuildPdfWith({page}, writer));
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.images, 2);
  EXPECT_EQ(test::CheckDocx(Output()), "");
  const std::string document = Member("word/document.xml");
  ASSERT_EQ(Count(document, "<wp:anchor "), 1);
  EXPECT_EQ(Count(document, "<wp:inline "), 1);
  EXPECT_NE(document.find("behindDoc=\"1\""), std::string::npos);
  // 400 points from the left, 792 - 750 = 42 points from the top.
  EXPECT_NE(document.find("<wp:positionH relativeFrom=\"page\"><wp:posOffset>5080000</wp:posOffset>"),
            std::string::npos);
  EXPECT_NE(document.find("<wp:positionV relativeFrom=\"page\"><wp:posOffset>533400</wp:posOffset>"),
            std::string::npos);
  EXPECT_NE(document.find("<wp:extent cx=\"1270000\" cy=\"635000\"/>"), std::string::npos);
  // The anchor rides in the paragraph of the text over it, which stays text.
  const size_t anchor = document.find("<wp:anchor ");
  const size_t paragraph = document.rfind("<w:p>", anchor);
  EXPECT_NE(PlainText(document.substr(paragraph, document.find("</w:p>", anchor) - paragraph))
                .find("Acme Ltd"),
            std::string::npos);
  // Every drawing has its own id.
  std::set<std::string> ids;
  const std::regex docPr("<wp:docPr id=\"([0-9]+)\"");
  for (auto it = std::sregex_iterator(document.begin(), document.end(), docPr);
       it != std::sregex_iterator(); ++it) {
    EXPECT_TRUE(ids.insert((*it)[1]).second) << (*it)[1];
  }
  EXPECT_EQ(ids.size(), 2u);
}

TEST_F(DrawingsInDocx, EachPaperSizeGetsItsOwnSectionAndPicturesFitTheirOwn) {
  PdfWriter writer;
  const int wide = test::AddRgbImage(writer, 200, 50, test::ToRgb(test::FlatPixels(200, 50)));
  FixturePage portrait;
  portrait.content = test::TextAt(72, 720, "F1", 11, "A portrait page of a report.");
  FixturePage landscape;
  landscape.width = 792;
  landscape.height = 612;
  // A picture wider than the portrait text area, narrower than the landscape
  // one, alone on its page (so the text's margins do not narrow it).
  landscape.content = DrawImage("Wide", 72, 200, 640, 160);
  landscape.extraResources = "/XObject << /Wide " + std::to_string(wide) + " 0 R >>";
  FixturePage back = portrait;
  back.content = test::TextAt(72, 720, "F1", 11, "Back to portrait.");
  const ConvertResult result = Convert(BuildPdfWith({portrait, landscape, landscape, back}, writer));
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(test::CheckDocx(Output()), "");
  const std::string document = Member("word/document.xml");
  // Three sections: two end in their last paragraph, the last ends the body.
  EXPECT_EQ(Count(document, "<w:sectPr>"), 3);
  const std::regex section("<w:sectPr><w:pgSz w:w=\"([0-9]+)\" w:h=\"([0-9]+)\"( w:orient=\"landscape\")?/>");
  std::vector<std::string> sizes;
  for (auto it = std::sregex_iterator(document.begin(), document.end(), section);
       it != std::sregex_iterator(); ++it) {
    sizes.push_back((*it)[1].str() + "x" + (*it)[2].str() + ((*it)[3].matched ? "L" : ""));
  }
  EXPECT_EQ(sizes, (std::vector<std::string>{"12240x15840", "15840x12240L", "12240x15840"}));
  // The first section's properties end the properties of its last paragraph.
  const size_t first = document.find("<w:sectPr>");
  EXPECT_GT(document.find("portrait page of a report"), first);
  EXPECT_LT(document.find("portrait page of a report"), document.find("</w:p>", first));
  EXPECT_EQ(document.compare(document.find("</w:sectPr>", first) + 11, 8, "</w:pPr>"), 0);
  // The wide picture keeps its 640 points on the landscape paper.
  EXPECT_EQ(Count(document, "<wp:extent cx=\"8128000\" cy=\"2032000\"/>"), 2);
  // A new section starts a new page: no page break on top of it. The second
  // landscape page does start one: the first ends with most of its page empty.
  EXPECT_EQ(Count(document, "pageBreakBefore"), 1);
  EXPECT_LT(document.find("<w:pageBreakBefore/>"), document.find("w:orient=\"landscape\""));
}

}  // namespace
}  // namespace leaf
