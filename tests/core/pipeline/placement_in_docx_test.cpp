// SPDX-License-Identifier: BSD-3-Clause
// Whole conversions of fixture pages whose content is stored out of the
// order a reader takes it, or whose pictures stand beside, over or inside
// the text: the blocks of the Word file come in the order the page shows
// them and the pictures where the page has them. The package is read with
// Python's zipfile and XML parser (tests/tools/docx_blocks.py).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/pipeline/convert.h"

#include "tests/support/image_fixtures.h"
#include "tests/support/test_support.h"

namespace leaf {
namespace {

using test::BuildPdfWith;
using test::DrawImage;
using test::FixturePage;
using test::PdfWriter;
using test::TextAt;

std::string Rule(double x0, double y0, double x1, double y1) {
  return std::to_string(x0) + " " + std::to_string(y0) + " m " + std::to_string(x1) + " " +
         std::to_string(y1) + " l S\n";
}

// A ruled table of two rows and three columns, its top at 660.
std::string RuledTable() {
  std::string c = "0 0 0 RG 0.5 w\n";
  for (double y : {660.0, 640.0, 620.0}) c += Rule(100, y, 460, y);
  for (double x : {100.0, 220.0, 340.0, 460.0}) c += Rule(x, 620, x, 660);
  c += TextAt(104, 646, "F1", 10, "Region") + TextAt(224, 646, "F1", 10, "Sales") +
       TextAt(344, 646, "F1", 10, "Growth");
  c += TextAt(104, 626, "F1", 10, "North") + TextAt(224, 626, "F1", 10, "1200") +
       TextAt(344, 626, "F1", 10, "4 percent");
  return c;
}

// Lines of body text from (x, top) down, 14 points apart.
std::string Lines(double x, double top, const std::vector<std::string>& lines) {
  std::string c;
  for (size_t i = 0; i < lines.size(); ++i) c += TextAt(x, top - 14.0 * i, "F1", 11, lines[i]);
  return c;
}

struct Block {
  char kind;         // 'P', 'A' or 'T'
  std::string text;  // P, T: the text; A: the fields
};

class PlacementInDocx : public ::testing::Test {
 protected:
  // Converts one page (with the default options) and reads its blocks back.
  std::vector<Block> Convert(const FixturePage& page, PdfWriter& writer, const Options& options = {}) {
    test::WriteFile(dir_ / "in.pdf", BuildPdfWith({page}, writer));
    const ConvertResult result = test::ConvertFile(dir_ / "in.pdf", dir_ / "out.docx", options);
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(test::CheckDocx(dir_ / "out.docx"), "");
    const test::CommandResult read = test::RunCommand(
        {"python3", LEAF_SOURCE_DIR "/tests/tools/docx_blocks.py", (dir_ / "out.docx").string()});
    EXPECT_EQ(read.exitCode, 0) << read.err;
    std::vector<Block> blocks;
    std::istringstream in(read.out);
    for (std::string line; std::getline(in, line);) {
      if (line.size() > 2) blocks.push_back({line[0], line.substr(2)});
    }
    return blocks;
  }

  // The index of the first block of that kind whose text holds `what`; -1 when none.
  static int Find(const std::vector<Block>& blocks, char kind, const std::string& what) {
    for (size_t i = 0; i < blocks.size(); ++i) {
      if (blocks[i].kind == kind && blocks[i].text.find(what) != std::string::npos) return int(i);
    }
    return -1;
  }

  // An anchor's fields: x, y, width, height (points), wrap, behind, stacking.
  struct Anchor {
    double x = 0, y = 0, width = 0, height = 0;
    std::string wrap;
    int behind = 0;
    int z = 0;
  };
  static std::vector<Anchor> Anchors(const std::vector<Block>& blocks) {
    std::vector<Anchor> out;
    for (const Block& b : blocks) {
      if (b.kind != 'A') continue;
      Anchor a;
      std::istringstream(b.text) >> a.x >> a.y >> a.width >> a.height >> a.wrap >> a.behind >> a.z;
      out.push_back(a);
    }
    return out;
  }

  int Picture(PdfWriter& writer, int width, int height) {
    return test::AddRgbImage(writer, width, height, test::ToRgb(test::FlatPixels(width, height)));
  }

  test::TempDir dir_;
};

TEST_F(PlacementInDocx, BlocksComeInTheOrderThePageShowsThem) {
  // Stored: the footer, the table, the text under it, the title above the
  // table, then a picture's caption before the picture and the text above it.
  PdfWriter writer;
  const int image = Picture(writer, 200, 100);
  FixturePage page;
  page.extraResources = "/XObject << /Im " + std::to_string(image) + " 0 R >>";
  page.content = TextAt(72, 40, "F1", 9, "Footer line of the page") + RuledTable() +
                 Lines(72, 590, {"Text under the table, a sentence that runs on for a while."}) +
                 TextAt(72, 700, "F2", 18, "Quarterly figures") +
                 TextAt(150, 300, "F4", 10, "Figure 1: the caption under the picture.") +
                 DrawImage("Im", 150, 320, 200, 100) +
                 Lines(72, 520, {"Text above the picture, set on its own before it comes."});
  const std::vector<Block> blocks = Convert(page, writer);
  const std::vector<int> order = {
      Find(blocks, 'P', "Quarterly figures"),
      Find(blocks, 'T', "Region"),
      Find(blocks, 'P', "Text under the table"),
      Find(blocks, 'P', "Text above the picture"),
      Find(blocks, 'P', "{200.0 x 100.0}"),
      Find(blocks, 'P', "Figure 1"),
      Find(blocks, 'P', "Footer line"),
  };
  for (size_t i = 0; i < order.size(); ++i) {
    ASSERT_GE(order[i], 0) << "block " << i << " missing";
    if (i > 0) {
      EXPECT_LT(order[i - 1], order[i]) << "block " << i << " out of order";
    }
  }
}


TEST_F(PlacementInDocx, PicturesBesideTextOrOverAnotherStandAtTheirPlaceWithTheTextAroundThem) {
  // A picture right of a paragraph; lower down, two pictures overlapping,
  // the second drawn over the first.
  PdfWriter writer;
  const int image = Picture(writer, 120, 90);
  FixturePage page;
  page.extraResources = "/XObject << /Im " + std::to_string(image) + " 0 R >>";
  page.content = Lines(72, 700, {"A paragraph with a picture beside it,", "its lines kept short so",
                                 "that they end before the picture", "starts, as a page sets text",
                                 "around a picture it wraps."}) +
                 DrawImage("Im", 340, 560, 160, 120) +
                 Lines(72, 520, {"Text between the picture beside the paragraph and the two below."}) +
                 DrawImage("Im", 100, 300, 200, 150) + DrawImage("Im", 220, 250, 200, 150) +
                 Lines(72, 200, {"Text under the overlapping pictures."});
  const std::vector<Block> blocks = Convert(page, writer);
  const std::vector<Anchor> anchors = Anchors(blocks);
  ASSERT_EQ(anchors.size(), 3u);
  struct Expected {
    double x, y, width, height;
  };
  // Points from the page's left and top edges, as the page draws them.
  const Expected expected[] = {{340, 792 - 680, 160, 120}, {100, 792 - 450, 200, 150}, {220, 792 - 400, 200, 150}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(anchors[i].x, expected[i].x, 2);
    EXPECT_NEAR(anchors[i].y, expected[i].y, 2);
    EXPECT_NEAR(anchors[i].width, expected[i].width, 0.5);
    EXPECT_NEAR(anchors[i].height, expected[i].height, 0.5);
    EXPECT_EQ(anchors[i].wrap, "square");
    EXPECT_EQ(anchors[i].behind, 0);
  }
  EXPECT_LT(anchors[1].z, anchors[2].z) << "the picture drawn last lies on top";
  // No picture is left in a paragraph of its own.
  EXPECT_EQ(Find(blocks, 'P', "{"), -1);
  // Each is carried by a paragraph of the page near it.
  EXPECT_LT(Find(blocks, 'P', "A paragraph with a picture"), Find(blocks, 'P', "Text between"));
}

TEST_F(PlacementInDocx, APageOfOverlappingPicturesKeepsItsGeometry) {
  // No text: three pictures over one another fill the page to its edges.
  PdfWriter writer;
  const int image = Picture(writer, 100, 100);
  FixturePage page;
  page.extraResources = "/XObject << /Im " + std::to_string(image) + " 0 R >>";
  page.content = DrawImage("Im", 0, 0, 612, 792) + DrawImage("Im", 50, 400, 300, 300) +
                 DrawImage("Im", 300, 100, 250, 250);
  const std::vector<Block> blocks = Convert(page, writer);
  const std::vector<Anchor> anchors = Anchors(blocks);
  ASSERT_FALSE(anchors.empty());
  EXPECT_NEAR(anchors[0].x, 0, 0.5);
  EXPECT_NEAR(anchors[0].y, 0, 0.5);
  EXPECT_NEAR(anchors[0].width, 612, 0.5);
  EXPECT_NEAR(anchors[0].height, 792, 0.5);
}

TEST_F(PlacementInDocx, PicturesKeepTheirOrderAmongThemselvesWhenTheTextAroundThemMoves) {
  // A photograph under a paragraph stored last, and a diagram lower down
  // that no text stands above: read first were it free to go, the diagram
  // would take the photograph's file name, which a package written as it is
  // made (no structure, no compression) names before the body.
  PdfWriter writer;
  const int photo = test::AddRgbImage(writer, 200, 100, test::ToRgb(test::PhotoPixels(200, 100)));
  const int diagram = Picture(writer, 128, 250);
  FixturePage page;
  page.extraResources = "/XObject << /Photo " + std::to_string(photo) + " 0 R /Diagram " +
                        std::to_string(diagram) + " 0 R >>";
  page.content = TextAt(280, 40, "F1", 9, "Page footer") + DrawImage("Photo", 300, 500, 200, 100) +
                 DrawImage("Diagram", 72, 300, 128, 250) +
                 Lines(300, 690, {"A paragraph over the photograph,", "stored after it."});
  for (const bool packagedAhead : {false, true}) {
    SCOPED_TRACE(packagedAhead);
    Options options;
    options.structure = !packagedAhead;
    options.compress = !packagedAhead;
    const std::vector<Block> blocks = Convert(page, writer, options);
    EXPECT_LT(Find(blocks, 'P', "A paragraph over"), Find(blocks, 'P', "{200.0 x 100.0}"));
    EXPECT_LT(Find(blocks, 'P', "{128.0 x 250.0}"), Find(blocks, 'P', "Page footer"));
    EXPECT_NE(test::ReadZipMember(dir_ / "out.docx", "word/_rels/document.xml.rels")
                  .find("Id=\"rIdImg1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                        "relationships/image\" Target=\"media/image1.jpeg\""),
              std::string::npos);
  }
}

}  // namespace
}  // namespace leaf
