// SPDX-License-Identifier: BSD-3-Clause
// Whole conversions of fixture PDFs with pictures, checked in the written
// Word package: media files decoded independently, markup, counters.
#include <gtest/gtest.h>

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
using test::ReadZipMember;

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The picture paragraphs of document.xml, in order.
std::vector<std::string> PictureParagraphs(const std::string& documentXml) {
  static const std::string kEnd = "</w:drawing></w:r></w:p>";
  std::vector<std::string> out;
  for (size_t end = documentXml.find(kEnd); end != std::string::npos;
       end = documentXml.find(kEnd, end + 1)) {
    const size_t begin = documentXml.rfind("<w:p>", end);
    out.push_back(documentXml.substr(begin, end + kEnd.size() - begin));
  }
  return out;
}

class PicturesInDocx : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::string& pdf) {
    test::WriteFile(dir_ / "in.pdf", pdf);
    return dir_ / "in.pdf";
  }
  std::filesystem::path Output() const { return dir_ / "out.docx"; }
  // unzip reads the name as a pattern: "[[]" stands for a literal "[".
  std::string Member(const std::string& name) const { return ReadZipMember(Output(), name); }

  // Two pages holding nothing but one flat-colour image each.
  std::string ImageOnlyPages() {
    PdfWriter writer;
    const int diagram = test::AddRgbImage(writer, 240, 120, test::ToRgb(test::FlatPixels(240, 120)));
    FixturePage first;
    first.content = DrawImage("Im", 100, 500, 240, 120);
    first.extraResources = "/XObject << /Im " + std::to_string(diagram) + " 0 R >>";
    FixturePage second = first;
    second.content = DrawImage("Im", 300, 100, 240, 120);
    return BuildPdfWith({first, second}, writer);
  }

  // Two scanned pages: a picture covers most of each (450 x 600 of 612 x 792
  // points, from 120 points at the left and 100 at the bottom).
  std::string ScannedPages() {
    PdfWriter writer;
    const int scan = test::AddRgbImage(writer, 240, 120, test::ToRgb(test::FlatPixels(240, 120)));
    FixturePage page;
    page.content = DrawImage("Im", 120, 100, 450, 600);
    page.extraResources = "/XObject << /Im " + std::to_string(scan) + " 0 R >>";
    return BuildPdfWith({page, page}, writer);
  }

  test::CommandResult RunLeafconv(const std::vector<std::string>& options) {
    std::vector<std::string> argv = {LEAF_LEAFCONV, (dir_ / "in.pdf").string(), Output().string()};
    argv.insert(argv.end(), options.begin(), options.end());
    return test::RunCommand(argv);
  }

  test::TempDir dir_;
};

TEST_F(PicturesInDocx, PhotographBecomesJpegAndDiagramPng) {
  PdfWriter writer;
  const test::Bgra photo = test::PhotoPixels(200, 150);
  const test::Bgra diagram = test::FlatPixels(300, 100);
  const int photoObject = test::AddRgbImage(writer, 200, 150, test::ToRgb(photo));
  const int diagramObject = test::AddRgbImage(writer, 300, 100, test::ToRgb(diagram), false);
  FixturePage page;
  page.content = test::TextAt(72, 720, "F1", 12, "A photograph above a diagram") +
                 DrawImage("Photo", 206, 500, 200, 150) + DrawImage("Diagram", 72, 300, 300, 100);
  page.extraResources = "/XObject << /Photo " + std::to_string(photoObject) + " 0 R /Diagram " +
                        std::to_string(diagramObject) + " 0 R >>";
  Options options;
  options.scannedPages = false;
  const ConvertResult result = test::ConvertFile(Write(BuildPdfWith({page}, writer)), Output(), options);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.images, 2);
  EXPECT_EQ(result.scannedPages, 0);
  EXPECT_EQ(test::CheckDocx(Output()), "");

  const test::Decoded jpeg = test::DecodeJpeg(Bytes(Member("word/media/image1.jpeg")));
  ASSERT_TRUE(jpeg.ok);
  EXPECT_EQ(jpeg.width, 200);
  EXPECT_EQ(jpeg.height, 150);
  EXPECT_LT(test::MeanColourError(jpeg, photo), 10.0);
  const test::Decoded png = test::DecodePng(Bytes(Member("word/media/image2.png")));
  ASSERT_TRUE(png.ok);
  EXPECT_EQ(png.width, 300);
  EXPECT_EQ(png.height, 100);
  EXPECT_LT(test::MeanColourError(png, diagram), 1.0);

  const std::string types = Member("[Content_Types].xml");
  EXPECT_NE(types.find("<Default Extension=\"png\" ContentType=\"image/png\"/>"), std::string::npos);
  EXPECT_NE(types.find("<Default Extension=\"jpeg\" ContentType=\"image/jpeg\"/>"), std::string::npos);
  const std::string rels = Member("word/_rels/document.xml.rels");
  EXPECT_NE(rels.find("Id=\"rIdImg1\""), std::string::npos);
  EXPECT_NE(rels.find("Target=\"media/image1.jpeg\""), std::string::npos);
  EXPECT_NE(rels.find("Target=\"media/image2.png\""), std::string::npos);

  const std::vector<std::string> pictures = PictureParagraphs(Member("word/document.xml"));
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_NE(pictures[0].find("<w:jc w:val=\"center\"/>"), std::string::npos);
  EXPECT_NE(pictures[0].find("<wp:extent cx=\"2540000\" cy=\"1905000\"/>"), std::string::npos);
  EXPECT_NE(pictures[0].find("r:embed=\"rIdImg1\""), std::string::npos);
  EXPECT_NE(pictures[1].find("<w:jc w:val=\"left\"/>"), std::string::npos);
  EXPECT_NE(pictures[1].find("<wp:extent cx=\"3810000\" cy=\"1270000\"/>"), std::string::npos);
  EXPECT_EQ(pictures[1].find("pageBreakBefore"), std::string::npos);
}

TEST_F(PicturesInDocx, ImagePartlyOffThePageKeepsItsOnPagePlaceAndTinyImagesAreIgnored) {
  PdfWriter writer;
  const int image = test::AddRgbImage(writer, 300, 150, test::ToRgb(test::FlatPixels(300, 150)));
  FixturePage page;
  page.content = DrawImage("Im", -100, 600, 300, 150) + DrawImage("Im", 400, 300, 5, 5) +
                 DrawImage("Im", 400, 200, 200, 4);
  page.extraResources = "/XObject << /Im " + std::to_string(image) + " 0 R >>";
  Options options;
  options.scannedPages = false;
  const ConvertResult result = test::ConvertFile(Write(BuildPdfWith({page}, writer)), Output(), options);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.images, 1);
  const std::vector<std::string> pictures = PictureParagraphs(Member("word/document.xml"));
  ASSERT_EQ(pictures.size(), 1u);
  // 200 x 150 points are on the page, at its left edge.
  EXPECT_NE(pictures[0].find("<wp:extent cx=\"2540000\" cy=\"1905000\"/>"), std::string::npos);
  EXPECT_NE(pictures[0].find("<w:jc w:val=\"left\"/>"), std::string::npos);
  // The picture file holds the visible part only, at that part's scale
  // (300 pixels over 200 points), so that it is not squeezed into its place.
  const test::Decoded png = test::DecodePng(Bytes(Member("word/media/image1.png")));
  ASSERT_TRUE(png.ok);
  EXPECT_NEAR(png.width, 300, 1);
  EXPECT_NEAR(png.height, 225, 1);
}

TEST_F(PicturesInDocx, ScannedPagesAreRasterisedAtTheRequestedDpiAndFillTheirOwnPages) {
  Write(ScannedPages());
  const test::CommandResult run = RunLeafconv({"--dpi", "100"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "2 pages -> 0 paragraphs, 0 images, 2 scanned pages\n");
  EXPECT_EQ(test::CheckDocx(Output()), "");
  const test::Decoded page1 = test::DecodePng(Bytes(Member("word/media/image1.png")));
  ASSERT_TRUE(page1.ok);
  EXPECT_EQ(page1.width, 850);  // 612 points at 100 dpi
  EXPECT_EQ(page1.height, 1100);
  EXPECT_EQ(page1.colorType, 2);
  // White paper, and the picture where the page has it: 120 points from the
  // left (pixel 167), its red second quarter from 232.5 points (pixel 323).
  EXPECT_EQ(std::vector<uint8_t>(page1.at(20, 20), page1.at(20, 20) + 4),
            (std::vector<uint8_t>{255, 255, 255, 255}));
  EXPECT_EQ(std::vector<uint8_t>(page1.at(150, 300), page1.at(150, 300) + 3),
            (std::vector<uint8_t>{255, 255, 255}));
  EXPECT_EQ(std::vector<uint8_t>(page1.at(390, 270), page1.at(390, 270) + 3),
            (std::vector<uint8_t>{200, 40, 30}));
  EXPECT_TRUE(test::DecodePng(Bytes(Member("word/media/image2.png"))).ok);

  const std::vector<std::string> pictures = PictureParagraphs(Member("word/document.xml"));
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[0].find("pageBreakBefore"), std::string::npos);  // first in the document
  EXPECT_NE(pictures[1].find("<w:pageBreakBefore/>"), std::string::npos);
  for (const std::string& picture : pictures) {
    // The whole page at its size, from its corner, not fitted into the margins.
    EXPECT_NE(picture.find("<wp:anchor "), std::string::npos);
    EXPECT_NE(picture.find("<wp:positionH relativeFrom=\"page\"><wp:posOffset>0<"), std::string::npos);
    EXPECT_NE(picture.find("<wp:positionV relativeFrom=\"page\"><wp:posOffset>0<"), std::string::npos);
    EXPECT_NE(picture.find("<wp:extent cx=\"7772400\" cy=\"10058400\"/>"), std::string::npos);
  }
}

// A page is a scan only when pictures cover most of it: a picture alone on
// a page is an embedded picture, a few digits alone are text (the cells of a
// small table, say), and a few characters over a page-filling picture are
// a scan's stray marks.
TEST_F(PicturesInDocx, OnlyPagesMostlyCoveredByPicturesAreScans) {
  PdfWriter writer;
  const int image = test::AddRgbImage(writer, 240, 120, test::ToRgb(test::FlatPixels(240, 120)));
  const std::string resources = "/XObject << /Im " + std::to_string(image) + " 0 R >>";
  FixturePage picture{612, 792, DrawImage("Im", 100, 500, 240, 120), resources};
  FixturePage digits{612, 792, test::TextAt(72, 700, "F1", 12, "12 34") + "72 690 m 300 690 l S\n", ""};
  FixturePage scan{612, 792, DrawImage("Im", 0, 0, 612, 792) + test::TextAt(72, 40, "F1", 9, "p. 3"),
                   resources};
  Write(BuildPdfWith({picture, digits, scan}, writer));
  const test::CommandResult run = RunLeafconv({});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "3 pages -> 1 paragraphs, 1 images, 1 scanned pages\n");
  const std::string document = Member("word/document.xml");
  EXPECT_NE(document.find(">12 34<"), std::string::npos);
  EXPECT_EQ(document.find("p. 3"), std::string::npos);
  EXPECT_NE(document.find("<wp:extent cx=\"3048000\" cy=\"1524000\"/>"), std::string::npos);
}

TEST_F(PicturesInDocx, NoScanKeepsTheEmbeddedImagesAndNoImagesDropsThem) {
  Write(ImageOnlyPages());
  {
    const test::CommandResult run = RunLeafconv({"--no-scan"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "2 pages -> 0 paragraphs, 2 images, 0 scanned pages\n");
    const std::string document = Member("word/document.xml");
    EXPECT_EQ(Count(document, "<wp:extent cx=\"3048000\" cy=\"1524000\"/>"), 2);
    // Each picture leaves most of its page empty: the second starts a new page.
    EXPECT_EQ(Count(document, "pageBreakBefore"), 1);
    const test::Decoded image = test::DecodePng(Bytes(Member("word/media/image2.png")));
    ASSERT_TRUE(image.ok);
    EXPECT_EQ(image.width, 240);
    EXPECT_EQ(image.height, 120);
  }
  {
    const test::CommandResult run = RunLeafconv({"--no-scan", "--no-images"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "2 pages -> 0 paragraphs, 0 images, 0 scanned pages\n");
    EXPECT_EQ(Count(Member("word/document.xml"), "<w:drawing>"), 0);
    EXPECT_EQ(Count(Member("[Content_Types].xml"), "image/"), 0);
  }
  {
    // Without embedded images, scanned pages still become page pictures.
    Write(ScannedPages());
    const test::CommandResult run = RunLeafconv({"--no-images", "--dpi", "72"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "2 pages -> 0 paragraphs, 0 images, 2 scanned pages\n");
    const test::Decoded page = test::DecodePng(Bytes(Member("word/media/image1.png")));
    ASSERT_TRUE(page.ok);
    EXPECT_EQ(page.width, 612);
  }
}

// What a conversion loses on the way is told in the result's warnings, while
// the rest of the document is still written.
TEST_F(PicturesInDocx, LostPicturesAndPagesAreWarnedAboutAndTheRestIsWritten) {
  PdfWriter writer;
  const int image = test::AddRgbImage(writer, 120, 80, test::ToRgb(test::FlatPixels(120, 80)));
  const int notAPage = writer.Add("42");
  FixturePage page;
  page.content = test::TextAt(72, 720, "F1", 12, "Two pictures on a page of text") +
                 DrawImage("Im", 72, 500, 120, 80) + DrawImage("Im", 300, 500, 120, 80);
  page.extraResources = "/XObject << /Im " + std::to_string(image) + " 0 R >>";
  std::string pdf = BuildPdfWith({page, page}, writer);
  // The second page's entry in the page tree becomes a number: PDFium cannot load it.
  const size_t second = pdf.find(" 0 R ", pdf.find("/Kids [")) + 5;
  pdf.replace(second, pdf.find(" 0 R", second) - second, std::to_string(notAPage));
  Write(pdf);

  Options options;
  options.scannedPages = false;
  ConvertResult r = test::ConvertFile(dir_ / "in.pdf", Output(), options);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.pages, 2);
  EXPECT_EQ(r.images, 2);
  ASSERT_EQ(r.warnings.size(), 1u);
  EXPECT_EQ(r.warnings[0].page, 2);
  EXPECT_EQ(WarningText(r.warnings[0]), "the page could not be loaded; it is missing from the document");
  EXPECT_EQ(test::CheckDocx(Output()), "");
  EXPECT_NE(Member("word/document.xml").find("Two pictures on a page of text"), std::string::npos);

  // An encoder that refuses every picture.
  const ImageEncoder refuse = [](const uint8_t*, int, int, int, bool, EncodedImage&) { return false; };
  r = Convert(dir_ / "in.pdf", Output(), options, {}, refuse);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.images, 0);
  ASSERT_EQ(r.warnings.size(), 2u);
  EXPECT_EQ(r.warnings[0].page, 1);
  EXPECT_EQ(WarningText(r.warnings[0]), "2 pictures could not be encoded");

  // leafconv tells them (after the progress line, which a pipe does not get)
  // and counts them in its summary.
  const test::CommandResult run = RunLeafconv({"--no-scan"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err,
            "Warning: page 2: the page could not be loaded; it is missing from the document\n");
  EXPECT_NE(run.out.find(" scanned pages, 1 warning\n"), std::string::npos) << run.out;
  // --strict writes the same document but tells the loss in its exit status.
  std::filesystem::remove(Output());
  const test::CommandResult strict = RunLeafconv({"--no-scan", "--strict"});
  EXPECT_EQ(strict.exitCode, 4) << strict.err;
  EXPECT_EQ(strict.err, run.err);
  EXPECT_EQ(test::CheckDocx(Output()), "");
}

// A document whose every page fails has nothing to write.
// A page may hold 300 pictures; only those that encode count, so a page of
// 301 keeps all of them but one that cannot be encoded. Alike on a page of
// text and on one with a drawing (whose pictures the reader finishes).
TEST_F(PicturesInDocx, PicturesBeyondThePageLimitAreLeftOutAndToldCountingOnlyThoseThatEncode) {
  PdfWriter writer;
  const int image = test::AddRgbImage(writer, 20, 20, test::ToRgb(test::PhotoPixels(20, 20)));
  std::string pictures;
  for (int i = 0; i < 301; ++i) {
    pictures += DrawImage("Im", 20 + 23 * (i % 25), 60 + 50 * (i / 25), 20, 20);
  }
  const std::string drawing = "0 0 1 RG 2 w 40 700 m 140 760 l 240 700 l S\n";
  struct Case {
    bool drawing;
    bool refuseFirst;
    const char* warning;
  };
  const Case cases[] = {
      {false, false, "1 picture beyond the 300 a page may hold was left out"},
      {false, true, "1 picture could not be encoded"},
      {true, false, "1 picture beyond the 300 a page may hold was left out"},
      {true, true, "1 picture could not be encoded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.drawing ? "drawing" : "text") + (c.refuseFirst ? ", first refused" : ""));
    FixturePage page;
    page.content = test::TextAt(72, 740, "F1", 11, "Three hundred and one pictures") + pictures +
                   (c.drawing ? drawing : "");
    page.extraResources = "/XObject << /Im " + std::to_string(image) + " 0 R >>";
    Write(BuildPdfWith({page}, writer));
    int calls = 0;
    const ImageEncoder encoder = [&calls, &c](const uint8_t* pixels, int width, int height,
                                              int stride, bool alpha, EncodedImage& out) {
      if (++calls == 1 && c.refuseFirst) return false;
      return EncodeImage(pixels, width, height, stride, alpha, out);
    };
    const ConvertResult r = Convert(dir_ / "in.pdf", Output(), Options{}, {}, encoder);
    ASSERT_TRUE(r.ok) << r.error;
    const std::string document = Member("word/document.xml");
    EXPECT_EQ(Count(document, "name=\"Picture "), 300);
    std::vector<std::string> texts;
    for (const Warning& w : r.warnings) texts.push_back(WarningText(w));
    EXPECT_EQ(texts, std::vector<std::string>{c.warning});
  }
}

TEST_F(PicturesInDocx, NoLoadablePageFailsWithTheFirstPagesMessage) {
  PdfWriter writer;
  std::string pdf = BuildPdfWith({FixturePage{}}, writer);
  const size_t at = pdf.find("/Kids [") + 7;
  pdf.replace(at, pdf.find(" 0 R", at) - at, "1");  // object 1 is a font, not a page
  Write(pdf);
  const ConvertResult r = test::ConvertFile(dir_ / "in.pdf", Output());
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, (ConversionError{.code = ErrorCode::kPageNotLoaded, .page = 1}));
  EXPECT_EQ(ErrorText(r.error), "Cannot load page 1");
  EXPECT_FALSE(std::filesystem::exists(Output()));
}

}  // namespace
}  // namespace leaf
