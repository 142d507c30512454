// SPDX-License-Identifier: BSD-3-Clause
// The outline, link annotations and tagged content of PDFs made here, as the
// reader's raw records.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/pdf/outline_reader.h"
#include "core/pdf/page_reader.h"
#include "core/pdf/pdf_document.h"
#include "tests/support/structure_fixtures.h"
#include "tests/support/test_support.h"

namespace leaf {
namespace {

// Writes the given PDF bytes into a temporary folder and keeps the loaded document for the test's
// lifetime; dir_ is declared before document_, so the document is destroyed before the folder it
// was read from.
class OpenedPdf {
 public:
  explicit OpenedPdf(const std::string& bytes) {
    test::WriteFile(dir_ / "in.pdf", bytes);
    // Fatal assertions cannot be used in a constructor, so a failed load is only recorded and the
    // test goes on with an unloaded document.
    EXPECT_TRUE(LoadDocument(dir_ / "in.pdf", "", document_).loaded());
  }
  const PdfDocument& document() const { return document_; }

 private:
  test::TempDir dir_;
  PdfDocument document_;
};

TEST(OutlineReader, EntriesInOrderWithDepthsAndDestinations) {
  OpenedPdf pdf(test::OutlinedReportPdf());
  const RawOutline outline = ReadOutline(pdf.document());
  ASSERT_EQ(outline.entries.size(), 5u);
  // One row per outline entry in the order ReadOutline lists them: depth counts nesting, so
  // "Background" (1) sits under "1 Introduction" (0), "1.1.1 Details" (2) under it, and the list
  // then returns to depth 0.
  const struct {
    const char* title;
    int32_t depth;
    int32_t page;
    double top;
  } expected[] = {{"1 Introduction", 0, 1, 745}, {"Background", 1, 1, 580}, {"1.1.1 Details", 2, 1, 515},
                  {"2 Methods", 0, 2, 745},      {"Ghost section", 0, 2, 700}};
  for (size_t k = 0; k < outline.entries.size(); ++k) {
    const RawOutlineEntry& entry = outline.entries[k];
    EXPECT_EQ(entry.title, expected[k].title);
    EXPECT_EQ(entry.depth, expected[k].depth) << entry.title;
    EXPECT_EQ(entry.destination.page, expected[k].page) << entry.title;
    // Every entry of this fixture names a top, so hasTop must be set before top is compared.
    EXPECT_TRUE(entry.destination.hasTop) << entry.title;
    EXPECT_DOUBLE_EQ(entry.destination.top, expected[k].top) << entry.title;
  }
}

TEST(OutlineReader, LoopingOutlineEnds) {
  OpenedPdf pdf(test::LoopingOutlinePdf());
  const RawOutline outline = ReadOutline(pdf.document());
  // However the fixture's outline loops, reading ends, and each of its two entries is listed once.
  ASSERT_EQ(outline.entries.size(), 2u);
  EXPECT_EQ(outline.entries[0].title, "First");
  EXPECT_EQ(outline.entries[1].title, "Second");
  EXPECT_FALSE(outline.entries[0].destination.hasTop);  // /Fit gives no top
  // A default-constructed document that was never loaded yields an empty outline rather than a
  // failure.
  EXPECT_TRUE(ReadOutline(PdfDocument()).entries.empty());
}

TEST(LinkReader, ActionsDestinationsAndAreas) {
  OpenedPdf pdf(test::OutlinedReportPdf());
  PdfPageReader reader(pdf.document());
  ASSERT_TRUE(reader.Open(0));
  std::vector<RawLink> links;
  reader.ReadLinks(links);
  // All six link annotations of the first page come back, each with its action, destination and
  // clickable areas, in the order checked below.
  ASSERT_EQ(links.size(), 6u);

  EXPECT_EQ(links[0].action, RawLinkAction::kGoTo);  // a /Dest
  EXPECT_EQ(links[0].destination.page, 1);
  EXPECT_DOUBLE_EQ(links[0].destination.top, 745);
  ASSERT_EQ(links[0].areas.size(), 1u);
  EXPECT_DOUBLE_EQ(links[0].areas[0].left, 70);
  EXPECT_DOUBLE_EQ(links[0].areas[0].top, 702);

  EXPECT_EQ(links[1].action, RawLinkAction::kGoTo);  // a GoTo action with /FitH
  EXPECT_EQ(links[1].destination.page, 1);
  EXPECT_DOUBLE_EQ(links[1].destination.top, 580);

  EXPECT_EQ(links[2].action, RawLinkAction::kUri);
  // The URI is kept exactly as written, with its space and quotes, and nothing is escaped.
  EXPECT_EQ(links[2].uri, "https://example.org/a b?x=1&y=\"2\"");

  // Quadrilaterals win over the rectangle.
  EXPECT_EQ(links[3].uri, "mailto:team@example.org");
  ASSERT_EQ(links[3].areas.size(), 1u);
  // The one area comes from the quadrilateral points, spanning 100 to 150, rather than from the
  // annotation's rectangle.
  EXPECT_DOUBLE_EQ(links[3].areas[0].left, 100);
  EXPECT_DOUBLE_EQ(links[3].areas[0].right, 150);

  EXPECT_EQ(links[4].uri, "javascript:alert(1)");
  EXPECT_EQ(links[5].action, RawLinkAction::kGoTo);
  // Page -1 marks a GoTo whose target is no page of this document.
  EXPECT_EQ(links[5].destination.page, -1);  // no page of this document

  ASSERT_TRUE(reader.Open(1));
  // ReadLinks replaces the vector's contents: the six links of page 0 are gone after a page that
  // has none.
  reader.ReadLinks(links);
  EXPECT_TRUE(links.empty());
}

// A place in another file is no place here, however PDFium hands out its
// destination: links keep the file's path, outline entries lead nowhere.
TEST(LinkReader, OtherFilesByTheirPath) {
  OpenedPdf pdf(test::OtherFileLinksPdf());
  PdfPageReader reader(pdf.document());
  ASSERT_TRUE(reader.Open(0));
  std::vector<RawLink> links;
  reader.ReadLinks(links);
  // Each target below is taken as another file's path and kept verbatim, even a javascript: string
  // or a network path.
  const char* files[] = {"chapter 2.pdf", "../notes/notes.pdf", "javascript:alert(1)", "//server/share/x.pdf"};
  ASSERT_EQ(links.size(), std::size(files));
  for (size_t k = 0; k < links.size(); ++k) {
    EXPECT_EQ(links[k].action, RawLinkAction::kOtherFile) << files[k];
    EXPECT_EQ(links[k].file, files[k]);
    EXPECT_EQ(links[k].destination.page, -1) << files[k];
  }

  const RawOutline outline = ReadOutline(pdf.document());
  ASSERT_EQ(outline.entries.size(), 2u);
  EXPECT_EQ(outline.entries[0].title, "Elsewhere");
  // The entry into another file gets page -1, while the second entry keeps page 0 of this
  // document.
  EXPECT_EQ(outline.entries[0].destination.page, -1);
  EXPECT_EQ(outline.entries[1].destination.page, 0);
}

TEST(StructureReader, ElementsOwnersAndCharacterMarks) {
  OpenedPdf pdf(test::TaggedPdf());
  PdfPageReader reader(pdf.document());
  ASSERT_TRUE(reader.Open(0));
  RawPageStructure structure;
  reader.ReadStructure(structure);
  std::vector<std::string> types;
  // Collects element types in the order ReadStructure lists them, so positions can be checked
  // below.
  for (const RawStructElement& e : structure.elements) types.push_back(e.type);
  // Parents before children; the role map already applied.
  const std::vector<std::string> expected = {"Document", "H1", "P", "P", "H2", "L",
                                             "LI", "Lbl", "LBody", "LI", "Lbl", "LBody"};
  EXPECT_EQ(types, expected);
  for (size_t i = 0; i < structure.elements.size(); ++i) {
    // Each parent index is below the element's own, so the root at index 0 has a negative parent
    // and every parent is listed before its children.
    EXPECT_LT(structure.elements[i].parent, static_cast<int32_t>(i));
  }
  EXPECT_EQ(structure.elements[7].parent, 6);  // Lbl in LI
  // contentOwners maps a marked-content id on the page to the index of the element owning it;
  // there are eight ids, and two are checked.
  ASSERT_EQ(structure.contentOwners.size(), 8u);
  for (const auto& [id, element] : structure.contentOwners) {
    const std::string& type = types[static_cast<size_t>(element)];
    if (id == 0) {
      EXPECT_EQ(type, "H1");
    } else if (id == 4) {
      EXPECT_EQ(type, "Lbl");
    }
  }

  RawPageText text;
  ASSERT_TRUE(reader.ReadText(text));
  reader.ReadCharMarks(text);
  // Finds the first character with the given code and returns its marked-content id and artifact
  // kind; -2 means not found, apart from -1, which means unmarked.
  const auto markOf = [&text](char first) {
    const auto it = std::find_if(text.chars.begin(), text.chars.end(),
                                 [first](const RawChar& c) { return c.code == static_cast<uint32_t>(first); });
    return it == text.chars.end() ? std::make_pair(-2, RawArtifact::kNone)
                                  : std::make_pair(it->markedContent, it->artifact);
  };
  EXPECT_EQ(markOf('T'), std::make_pair(0, RawArtifact::kNone));  // "Tagged Title"
  EXPECT_EQ(markOf('L'), std::make_pair(1, RawArtifact::kNone));  // "Large but plain"
  EXPECT_EQ(markOf('F'), std::make_pair(5, RawArtifact::kNone));  // "First item"
  // The 'g' of "Tagged" shares id 0 with the 'T', so the whole title is one marked run.
  EXPECT_EQ(markOf('g').first, 0);
  // An artifact carries no marked-content id, hence -1.
  EXPECT_EQ(markOf('D'), std::make_pair(-1, RawArtifact::kArtifact));  // "Draft copy"
  EXPECT_EQ(markOf('1').second, RawArtifact::kNone);                      // the label "1."
  const auto page = std::find_if(text.chars.begin(), text.chars.end(),
                                 [](const RawChar& c) { return c.code == 'C' && c.originY < 100; });
  ASSERT_NE(page, text.chars.end());
  EXPECT_EQ(page->artifact, RawArtifact::kPagination);

  // An untagged page has no tree and no marks.
  OpenedPdf plain(test::OutlinedReportPdf());
  PdfPageReader plainReader(plain.document());
  ASSERT_TRUE(plainReader.Open(0));
  // The structure object is reused here, so ReadStructure must clear what the tagged page left in
  // it.
  plainReader.ReadStructure(structure);
  EXPECT_TRUE(structure.elements.empty());
  ASSERT_TRUE(plainReader.ReadText(text));
  plainReader.ReadCharMarks(text);
  // Without marked content every character keeps id -1 and no artifact kind.
  for (const RawChar& c : text.chars) {
    EXPECT_EQ(c.markedContent, -1);
    EXPECT_EQ(c.artifact, RawArtifact::kNone);
  }
}

}  // namespace
}  // namespace leaf
