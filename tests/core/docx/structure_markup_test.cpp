// SPDX-License-Identifier: BSD-3-Clause
// The writer's markup of the document's structure: hyperlinks, bookmarks,
// list numbering, contents-entry tab stops, deeper heading styles, and the
// numbering part and hyperlink relationships of the package.
#include <gtest/gtest.h>

#include <string>

#include "core/docx/docx_document.h"
#include "core/docx/package.h"
#include "tests/support/test_support.h"

namespace leaf {
namespace {

// A link of -1 means a plain run; any other value is an index into the block's links.
TextRun MakeRun(const std::string& text, int32_t link = -1) {
  TextRun run;
  run.text = text;
  run.link = link;
  return run;
}

// The paragraph's markup without the run properties, which other tests pin.
std::string Markup(DocxDocument& doc, const TextBlock& block) {
  // The current body length is taken first, so the result holds only the paragraph this call adds.
  const size_t start = doc.body.size();
  doc.AddParagraph(block);
  std::string out = doc.body.substr(start);
  // Each `<w:rPr>`…`</w:rPr>` span is erased, 8 being the length of the closing tag. The search
  // then resumes at the same position, since the erase shifts the following text back to it.
  for (size_t at = out.find("<w:rPr>"); at != std::string::npos; at = out.find("<w:rPr>", at)) {
    out.erase(at, out.find("</w:rPr>", at) + 8 - at);
  }
  return out;
}

// Web links are written with a relationship id and place links with w:anchor. Consecutive runs
// with the same link index share one w:hyperlink element, an empty run writes nothing, and an
// index outside the block's links gives a plain run.
TEST(StructureMarkup, HyperlinksAroundTheirRunsOneRelationshipPerAddress) {
  DocxDocument doc;
  TextBlock block;
  block.links = {{LinkKind::kWeb, "https://example.org/?a=1&b=2"}, {LinkKind::kPlace, "_Target1"}};
  block.runs = {MakeRun("See "), MakeRun("the site", 0), MakeRun(" and ", -1), MakeRun("part ", 1),
                MakeRun("two", 1), MakeRun(""), MakeRun(".", 7)};  // 7: no such link, plain text
  // The `&` in the address does not appear in the body, because a web address goes only into the
  // relationship.
  EXPECT_EQ(Markup(doc, block),
            "<w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/><w:jc w:val=\"left\"/></w:pPr>"
            "<w:r><w:t xml:space=\"preserve\">See </w:t></w:r>"
            "<w:hyperlink r:id=\"rIdLink1\" w:history=\"1\"><w:r><w:t xml:space=\"preserve\">the site</w:t></w:r>"
            "</w:hyperlink><w:r><w:t xml:space=\"preserve\"> and </w:t></w:r>"
            "<w:hyperlink w:anchor=\"_Target1\" w:history=\"1\"><w:r><w:t xml:space=\"preserve\">part </w:t>"
            "</w:r><w:r><w:t xml:space=\"preserve\">two</w:t></w:r></w:hyperlink>"
            "<w:r><w:t xml:space=\"preserve\">.</w:t></w:r></w:p>");
  // The same address in another paragraph keeps its relationship.
  TextBlock again;
  // The mailto address is new and takes rIdLink2, while the repeated web address reuses rIdLink1.
  // That leaves two external links for the whole document.
  again.links = {{LinkKind::kWeb, "mailto:a@example.org"}, {LinkKind::kWeb, "https://example.org/?a=1&b=2"}};
  again.runs = {MakeRun("mail", 0), MakeRun("site", 1)};
  const std::string markup = Markup(doc, again);
  EXPECT_NE(markup.find("<w:hyperlink r:id=\"rIdLink2\""), std::string::npos);
  EXPECT_NE(markup.find("<w:hyperlink r:id=\"rIdLink1\""), std::string::npos);
  ASSERT_EQ(doc.structure.externalLinks.size(), 2u);
}

// A heading level of 2 selects the Heading2 style. The list entry {0, 1} means list 0 at level 1,
// written as numId 1 because numIds start at one. Both bookmarks start before the runs and end
// after them, in order, with ids 0 and 1.
TEST(StructureMarkup, BookmarksNumberingTabsAndTheirPlaces) {
  DocxDocument doc;
  doc.SetPageGeometry(612, 792, 72, 72, 54, 54);
  doc.structure.lists = {{{ListFormat::kDecimal, "%."}, 1, 3}};
  TextBlock block;
  block.headingLevel = 2;
  block.pageBreakBefore = true;
  block.list = {0, 1};
  block.contentsEntry = true;
  block.bookmarks = {"_Target4", "_Target9"};
  // The tab in the text splits the run into two w:t elements with a w:tab between them.
  block.runs = {MakeRun("Title\t3")};
  // The contents-entry tab stop sits at the right edge of the text area: 612 - 72 - 72 = 468
  // points, which is 9360 twentieths of a point, with a dot leader.
  EXPECT_EQ(Markup(doc, block),
            "<w:p><w:pPr><w:pStyle w:val=\"Heading2\"/><w:pageBreakBefore/>"
            "<w:numPr><w:ilvl w:val=\"1\"/><w:numId w:val=\"1\"/></w:numPr>"
            "<w:tabs><w:tab w:val=\"right\" w:leader=\"dot\" w:pos=\"9360\"/></w:tabs>"
            "<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/><w:jc w:val=\"left\"/></w:pPr>"
            "<w:bookmarkStart w:id=\"0\" w:name=\"_Target4\"/><w:bookmarkStart w:id=\"1\" w:name=\"_Target9\"/>"
            "<w:r><w:t xml:space=\"preserve\">Title</w:t><w:tab/><w:t xml:space=\"preserve\">3</w:t></w:r>"
            "<w:bookmarkEnd w:id=\"0\"/><w:bookmarkEnd w:id=\"1\"/></w:p>");
  // Ids go on through the document; a list the document does not hold is left out.
  TextBlock next;
  // Bookmark ids carry on from the previous paragraph, so this one gets 2.
  next.bookmarks = {"_Target10"};
  // List 5 does not exist, because only one list was set, so no w:numPr is written.
  next.list = {5, 0};
  const std::string markup = Markup(doc, next);
  EXPECT_NE(markup.find("<w:bookmarkStart w:id=\"2\" w:name=\"_Target10\"/>"), std::string::npos);
  EXPECT_EQ(markup.find("w:numPr"), std::string::npos);
}

// Heading1 and Heading2 styles are present after a level-5 heading; of the deeper styles, only
// Heading5 is added, and Heading3 and Heading4 stay out. Its outline level is the heading level
// minus one, so 5 gives 4.
TEST(StructureMarkup, DeeperHeadingStylesOnlyWhenUsed) {
  DocxDocument doc;
  EXPECT_EQ(doc.StylesXml().find("Heading3"), std::string::npos);
  TextBlock block;
  block.headingLevel = 5;
  doc.AddParagraph(block);
  const std::string styles = doc.StylesXml();
  EXPECT_NE(styles.find("w:styleId=\"Heading1\""), std::string::npos);
  EXPECT_NE(styles.find("w:styleId=\"Heading2\""), std::string::npos);
  EXPECT_EQ(styles.find("w:styleId=\"Heading3\""), std::string::npos);
  EXPECT_EQ(styles.find("w:styleId=\"Heading4\""), std::string::npos);
  EXPECT_NE(styles.find("<w:style w:type=\"paragraph\" w:styleId=\"Heading5\"><w:name w:val=\"heading 5\"/>"
                        "<w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/><w:uiPriority w:val=\"9\"/>"
                        "<w:qFormat/><w:pPr><w:keepNext/><w:keepLines/><w:outlineLvl w:val=\"4\"/></w:pPr>"
                        "<w:rPr><w:b/><w:bCs/></w:rPr></w:style></w:styles>"),
            std::string::npos);
}

// Instances with the same format and level text share one abstract definition: the two decimal
// "(%)" lists use abstract 0 and the bullet list uses abstract 1. Each w:num takes its list index
// plus one as its numId.
TEST(StructureMarkup, NumberingPartOneAbstractPerKind) {
  const std::vector<ListInstance> lists = {{{ListFormat::kDecimal, "(%)"}, 0, 4},
                                           {{ListFormat::kBullet, "\xE2\x80\xA2"}, 1, 1},
                                           {{ListFormat::kDecimal, "(%)"}, 0, 1}};
  const std::string xml = NumberingXml(lists);
  size_t abstracts = 0;
  // Advancing by one from the last match counts each opening tag once.
  for (size_t at = xml.find("<w:abstractNum "); at != std::string::npos; at = xml.find("<w:abstractNum ", at + 1)) {
    ++abstracts;
  }
  EXPECT_EQ(abstracts, 2u);
  // At ilvl 2 the `%` becomes %3, the level number counted from one. The left indent is (2 + 1) x
  // 720 = 2160.
  EXPECT_NE(xml.find("<w:lvl w:ilvl=\"2\"><w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/>"
                     "<w:lvlText w:val=\"(%3)\"/><w:lvlJc w:val=\"left\"/><w:pPr><w:ind w:left=\"2160\" "
                     "w:hanging=\"360\"/></w:pPr></w:lvl>"),
            std::string::npos);
  // The first and third instances restart level 0 at 4 and at 1, while the bullet instance has no
  // override.
  EXPECT_NE(xml.find("<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/><w:lvlOverride w:ilvl=\"0\">"
                     "<w:startOverride w:val=\"4\"/></w:lvlOverride></w:num>"
                     "<w:num w:numId=\"2\"><w:abstractNumId w:val=\"1\"/></w:num>"
                     "<w:num w:numId=\"3\"><w:abstractNumId w:val=\"0\"/><w:lvlOverride w:ilvl=\"0\">"
                     "<w:startOverride w:val=\"1\"/></w:lvlOverride></w:num></w:numbering>"),
            std::string::npos);
}

// Using a list adds word/numbering.xml and its rIdNumbering relationship, and the web address is
// written as an external hyperlink relationship.
TEST(StructureMarkup, PackageHoldsTheNumberingPartAndExternalLinks) {
  DocxDocument doc;
  doc.structure.lists = {{{ListFormat::kBullet, "-"}, 0, 1}};
  TextBlock block;
  block.list = {0, 0};
  block.links = {{LinkKind::kWeb, "https://example.org/\"q\"&x"}};
  block.runs = {MakeRun("item", 0)};
  doc.AddParagraph(block);
  std::vector<uint8_t> bytes;
  BuildPackage(doc, bytes);
  test::TempDir dir;
  const auto path = dir / "p.docx";
  test::WriteFile(path, std::string(bytes.begin(), bytes.end()));
  // An empty string from the check means it found no problem in the package.
  EXPECT_EQ(test::CheckDocx(path), "");
  EXPECT_EQ(test::ZipMemberNames(path),
            "[Content_Types].xml _rels/.rels docProps/core.xml word/_rels/document.xml.rels "
            "word/styles.xml word/numbering.xml word/document.xml\n");
  const std::string rels = test::ReadZipMember(path, "word/_rels/document.xml.rels");
  // The address is XML-escaped in the Target attribute, with `"` written as &quot; and `&` as
  // &amp;.
  EXPECT_NE(rels.find("<Relationship Id=\"rIdNumbering\" Type=\"http://schemas.openxmlformats.org/"
                      "officeDocument/2006/relationships/numbering\" Target=\"numbering.xml\"/>"
                      "<Relationship Id=\"rIdLink1\" Type=\"http://schemas.openxmlformats.org/"
                      "officeDocument/2006/relationships/hyperlink\" Target=\"https://example.org/"
                      "&quot;q&quot;&amp;x\" TargetMode=\"External\"/></Relationships>"),
            std::string::npos);

  // A broken anchor is what the independent check reports.
  DocxDocument broken;
  // This place link points at a bookmark no paragraph defines. The writer still emits the anchor,
  // and only the separate check reports it.
  TextBlock dangling;
  dangling.links = {{LinkKind::kPlace, "_Nowhere"}};
  dangling.runs = {MakeRun("x", 0)};
  broken.AddParagraph(dangling);
  BuildPackage(broken, bytes);
  test::WriteFile(path, std::string(bytes.begin(), bytes.end()));
  EXPECT_NE(test::CheckDocx(path).find("anchor _Nowhere has no bookmark"), std::string::npos);
}

}  // namespace
}  // namespace leaf
