// SPDX-License-Identifier: BSD-3-Clause
// The fixed parts of the Word package: document part, styles part, package.
#include <gtest/gtest.h>

#include <limits>

#include "core/docx/docx_document.h"
#include "core/docx/package.h"
#include "core/docx/units.h"
#include "core/docx/xml_text.h"
#include "tests/support/package_xml_check.h"
#include "tests/support/test_support.h"

namespace leaf {
namespace {

// The opening line that every generated XML part here begins with, compared verbatim.
const std::string kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

TEST(Units, ToTwipsRoundsHalfAwayFromZeroAndZeroesTheUnrepresentable) {
  // Points times 20 gives twips. 612 gives 12240, and 595.276 gives 11905.52, rounded to 11906.
  // 0.025 gives exactly 0.5, rounded away from zero to 1 (and -0.025 to -1), while 0.024 gives
  // 0.48 and so 0. Values past the int32 range, infinities and NaN all come back as 0.
  struct Case { double points; int32_t twips; } cases[] = {
      {612, 12240}, {595.276, 11906}, {841.89, 16838}, {40.3, 806},
      {0.025, 1}, {-0.025, -1}, {0.024, 0}, {1e12, 0}, {-1e12, 0},
      {std::numeric_limits<double>::infinity(), 0}, {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const Case& c : cases) EXPECT_EQ(ToTwips(c.points), c.twips) << c.points;
  // RoundToInt64 follows the same rule: the half at 2540000.5 goes up, and 1e300, beyond int64,
  // gives 0.
  EXPECT_EQ(RoundToInt64(2540000.5), 2540001);
  EXPECT_EQ(RoundToInt64(1e300), 0);
}

TEST(EscapeXml, YieldsValidXmlForAnyBytes) {
  // Written in place of each byte that cannot start or finish a valid sequence. An overlong pair
  // gets one per byte, while a three-byte encoded surrogate gets only one.
  const std::string fffd = "\xEF\xBF\xBD";
  struct Case { std::string in, out; } cases[] = {
      {"", ""},
      {"a&b<c>d\"e'f\xC3\xA9", "a&amp;b&lt;c&gt;d&quot;e'f\xC3\xA9"},
      {std::string("A\x01" "B\x00" "C\x1F" "D\x7F", 8), "ABCD\x7F"},  // control characters dropped
      {"a\tb\nc\rd", "a&#9;b&#10;c&#13;d"},                     // kept as references
      {"x\xFFy", "x" + fffd + "y"},                                // a byte that starts nothing
      {"x\xC3", "x" + fffd},                                       // truncated sequence
      {"\xC0\xAF", fffd + fffd},                                  // overlong '/'
      {"\xED\xA0\xBDz", fffd + "z"},                              // a lone surrogate, three bytes
      {"\xEF\xBF\xBE|\xEF\xBF\xBF", "|"},                       // U+FFFE and U+FFFF dropped
      {"\xF0\x9F\x98\x80\xE4\xB8\xAD", "\xF0\x9F\x98\x80\xE4\xB8\xAD"},  // kept as they are
  };
  for (const Case& c : cases) {
    const std::string escaped = EscapeXml(c.in);
    EXPECT_EQ(escaped, c.out);
    // In element content and in an attribute alike, an XML parser accepts it.
    EXPECT_EQ(test::CheckXml("<a b=\"" + escaped + "\">" + escaped + "</a>"), "") << escaped;
  }
  // Every single byte and every pair of bytes after a lead byte.
  for (int first = 0; first < 256; ++first) {
    // The second bytes cover NUL, a newline, ASCII, points across the continuation range 0x80 to
    // 0xBF, a lead byte and 0xFF. The trailing 'z' puts ordinary text after each pair.
    for (int second : {0x00, 0x0A, 0x41, 0x80, 0x9F, 0xA0, 0xBF, 0xC0, 0xFF}) {
      const std::string in{static_cast<char>(first), static_cast<char>(second), 'z'};
      const std::string escaped = EscapeXml(in);
      ASSERT_EQ(test::CheckXml("<a b=\"" + escaped + "\">" + escaped + "</a>"), "")
          << first << " " << second;
    }
  }
}

TEST(DocumentXml, EmptyBodyGetsOneEmptyParagraphAndTheSectionProperties) {
  DocxDocument doc;
  // With an empty body, one empty paragraph is written before the section properties. The defaults
  // are a 12240 by 15840 twip page (612 by 792 points) with 1440 twip margins and 708 twip header
  // and footer distances.
  EXPECT_EQ(doc.DocumentXml(),
            kDecl +
                "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
                "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\">"
                "<w:body><w:p/><w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/>"
                "<w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" w:left=\"1440\" "
                "w:header=\"708\" w:footer=\"708\" w:gutter=\"0\"/></w:sectPr></w:body></w:document>");
}

TEST(DocumentXml, PageSizeAndOrientation) {
  // A width greater than the height adds w:orient landscape, and the square 600 by 600 page gets
  // none. The margins 18, 108, 54, 54 show up as left 360, right 2160, and top and bottom 1080,
  // each points times 20.
  struct Case { double w, h; std::string pgSz; } cases[] = {
      {595.276, 841.89, "<w:pgSz w:w=\"11906\" w:h=\"16838\"/>"},
      {600, 600, "<w:pgSz w:w=\"12000\" w:h=\"12000\"/>"},
      {792, 612, "<w:pgSz w:w=\"15840\" w:h=\"12240\" w:orient=\"landscape\"/>"}};
  for (const Case& c : cases) {
    DocxDocument doc;
    doc.body = "<w:p/><w:p/>";
    doc.SetPageGeometry(c.w, c.h, 18, 108, 54, 54);
    const std::string xml = doc.DocumentXml();
    // The searched text also shows that the body is copied in front of the section properties
    // unchanged.
    EXPECT_NE(xml.find("<w:body><w:p/><w:p/><w:sectPr>" + c.pgSz +
                       "<w:pgMar w:top=\"1080\" w:right=\"2160\" w:bottom=\"1080\" w:left=\"360\""),
              std::string::npos)
        << xml;
  }
}

// TakeDocumentXml must give exactly what DocumentXml gave and leave body empty, for an empty body,
// a small paragraph and 5000 bytes of plain text.
TEST(DocumentXml, TakenFromTheBodyIsTheSameText) {
  for (const std::string& body : {std::string(), std::string("<w:p><w:r><w:t>x</w:t></w:r></w:p>"),
                                 std::string(5000, 'y')}) {
    DocxDocument doc;
    doc.body = body;
    doc.SetPageGeometry(792, 612, 20, 30, 54, 54);
    const std::string expected = doc.DocumentXml();
    EXPECT_EQ(doc.TakeDocumentXml(), expected);
    EXPECT_TRUE(doc.body.empty());
  }
}

// Wraps a single run of plain text in a block whose other properties keep their defaults.
TextBlock Block(const std::string& text) {
  TextBlock block;
  TextRun run;
  run.text = text;
  block.runs.push_back(run);
  return block;
}

// Resumes one byte after each match, so overlapping matches are counted too.
size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A section's properties go into its last paragraph; a section that has no
// paragraph yet takes a change in place, so no paragraph carries two.
TEST(DocumentXml, ColumnSectionsBetweenContinuousBreaks) {
  DocxDocument doc;
  // A letter-sized page with 72-point side margins (1440 twips) and 54-point top and bottom
  // margins (1080 twips), the values expected in page below.
  doc.SetPageGeometry(612, 792, 72, 72, 54, 54);
  // The spans run from 72 to 282 and from 330 to 540 points. Each column is 210 points, written as
  // 4200 twips, and the 48-point gap becomes w:space 960.
  const std::vector<ColumnSpan> columns = {{72, 282}, {330, 540}};
  doc.AddParagraph(Block("before"));
  doc.StartColumns(columns);
  doc.AddParagraph(Block("in columns"));
  doc.EndColumns();
  doc.StartColumns(columns);  // nothing written in between: no section
  doc.EndColumns();
  // The 792 by 612 section gets no paragraph before the next StartSection, so the 612 by 1008 one
  // replaces it in place. That is why three sectPr elements appear and not four.
  doc.StartSection({792, 612, 36, 36, 54, 54});
  doc.StartSection({612, 1008, 36, 36, 54, 54});
  doc.AddParagraph(Block("after"));
  const std::string xml = doc.DocumentXml();
  EXPECT_EQ(test::CheckXml(xml), "");
  EXPECT_EQ(Count(xml, "<w:sectPr>"), 3u) << xml;
  const std::string page =
      "<w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1080\" w:right=\"1440\" "
      "w:bottom=\"1080\" w:left=\"1440\" w:header=\"708\" w:footer=\"708\" w:gutter=\"0\"/>";
  // The first section starts the document; the columns go on on its page.
  EXPECT_NE(xml.find("<w:sectPr>" + page + "</w:sectPr></w:pPr><w:r><w:rPr></w:rPr>"
                     "<w:t xml:space=\"preserve\">before"),
            std::string::npos);
  // The column section opens with a continuous break and lists the first column with the gap after
  // it. The last column carries no space attribute, and equalWidth is 0.
  EXPECT_NE(xml.find("<w:sectPr><w:type w:val=\"continuous\"/>" + page +
                     "<w:cols w:num=\"2\" w:space=\"960\" w:equalWidth=\"0\">"
                     "<w:col w:w=\"4200\" w:space=\"960\"/><w:col w:w=\"4200\"/></w:cols>"
                     "</w:sectPr></w:pPr><w:r><w:rPr></w:rPr><w:t xml:space=\"preserve\">in columns"),
            std::string::npos)
      << xml;
  // New paper starts a new page, whatever came before it.
  EXPECT_NE(xml.find("after</w:t></w:r></w:p><w:sectPr><w:pgSz w:w=\"12240\" w:h=\"20160\"/>"),
            std::string::npos)
      << xml;
}

TEST(StylesXml, InitialValuesGiveTheExactPart) {
  DocxDocument doc;
  const std::string w = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
  // The defaults are Calibri in all four font slots at 22 half-points, which is 11 points, US
  // English, and 120 twips after each paragraph with a 259 auto line.
  std::string expected = kDecl + "<w:styles xmlns:w=\"" + w +
                         "\"><w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Calibri\" "
                         "w:hAnsi=\"Calibri\" w:cs=\"Calibri\" w:eastAsia=\"Calibri\"/>"
                         "<w:sz w:val=\"22\"/><w:szCs w:val=\"22\"/><w:lang w:val=\"en-US\"/>"
                         "</w:rPr></w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:after=\"120\" "
                         "w:line=\"259\" w:lineRule=\"auto\"/></w:pPr></w:pPrDefault></w:docDefaults>"
                         "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\">"
                         "<w:name w:val=\"Normal\"/><w:qFormat/></w:style>";
  // Heading1 and Heading2 are the only heading styles. Each is based on Normal, with an outline
  // level one less than its number.
  for (int level : {1, 2}) {
    const std::string l = std::to_string(level);
    expected += "<w:style w:type=\"paragraph\" w:styleId=\"Heading" + l +
                "\"><w:name w:val=\"heading " + l +
                "\"/><w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/><w:uiPriority "
                "w:val=\"9\"/><w:qFormat/><w:pPr><w:keepNext/><w:keepLines/><w:outlineLvl w:val=\"" +
                std::to_string(level - 1) + "\"/></w:pPr><w:rPr><w:b/><w:bCs/></w:rPr></w:style>";
  }
  expected += "</w:styles>";
  EXPECT_EQ(doc.StylesXml(), expected);
}

TEST(StylesXml, BodyFontAndSize) {
  // Sizes go to half-points rounded half away from zero: 10.5 gives 21, 10.25 gives 20.5 and then
  // 21, and 9.75 gives 19.5 and then 20. An empty name keeps Calibri, a size of 0 keeps 22, and an
  // ampersand in a name is escaped in all four slots.
  struct Case { std::string name; double size; std::string fonts, sz; } cases[] = {
      {"Times New Roman", 10.5, "w:ascii=\"Times New Roman\"", "<w:sz w:val=\"21\"/><w:szCs w:val=\"21\"/>"},
      {"A&B", 10.25, "w:ascii=\"A&amp;B\" w:hAnsi=\"A&amp;B\" w:cs=\"A&amp;B\" w:eastAsia=\"A&amp;B\"", "w:val=\"21\""},
      {"", 9.75, "w:ascii=\"Calibri\"", "<w:sz w:val=\"20\"/>"},
      {"", 0, "w:ascii=\"Calibri\"", "<w:sz w:val=\"22\"/>"}};
  for (const Case& c : cases) {
    DocxDocument doc;
    doc.SetBodyFont(c.name, c.size);
    const std::string xml = doc.StylesXml();
    EXPECT_NE(xml.find(c.fonts), std::string::npos) << xml;
    EXPECT_NE(xml.find(c.sz), std::string::npos) << xml;
  }
}

TEST(Package, DocumentWithoutPicturesHasSixMembersInOrder) {
  DocxDocument doc;
  doc.title = "R&D <draft>";
  std::vector<uint8_t> bytes;
  // BuildPackage fills bytes with a whole zip. The test writes it to a temporary file so the
  // support helpers can list and read its members.
  BuildPackage(doc, bytes);
  test::TempDir dir;
  const auto path = dir / "p.docx";
  test::WriteFile(path, std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(test::CheckDocx(path), "");
  // Member order is part of the output and is compared as one space-separated line.
  EXPECT_EQ(test::ZipMemberNames(path),
            "[Content_Types].xml _rels/.rels docProps/core.xml word/_rels/document.xml.rels "
            "word/styles.xml word/document.xml\n");
  const std::string types = test::ReadZipMember(path, "[Content_Types].xml");
  // With no media, no picture content types are declared.
  EXPECT_EQ(types.find("Extension=\"png\""), std::string::npos);
  EXPECT_EQ(types.find("Extension=\"jpeg\""), std::string::npos);
  // The title is escaped in core.xml, and the creator is a fixed value.
  EXPECT_EQ(test::ReadZipMember(path, "docProps/core.xml"),
            kDecl + "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
                    "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title>R&amp;D &lt;draft&gt;</dc:title>"
                    "<dc:creator>Leafpress</dc:creator></cp:coreProperties>");
  // Without pictures, the document's relationships name only the styles part.
  EXPECT_EQ(test::ReadZipMember(path, "word/_rels/document.xml.rels"),
            kDecl + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                    "<Relationship Id=\"rIdStyles\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
                    "Target=\"styles.xml\"/></Relationships>");
  EXPECT_EQ(test::ReadZipMember(path, "_rels/.rels"),
            kDecl + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                    "Target=\"word/document.xml\"/><Relationship Id=\"rId2\" "
                    "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties\" "
                    "Target=\"docProps/core.xml\"/></Relationships>");
  EXPECT_EQ(test::ReadZipMember(path, "word/document.xml"), doc.DocumentXml());
  EXPECT_EQ(test::ReadZipMember(path, "word/styles.xml"), doc.StylesXml());
}

TEST(Package, MediaAreStoredLastAndReleased) {
  DocxDocument doc;
  // Each media entry gives a file name, a relationship id and its bytes. hasPng and hasJpeg are
  // set by hand here, and each adds its Default content type.
  doc.media.push_back({"image1.png", "rIdImg1", {1, 2, 3}});
  doc.media.push_back({"image2.jpeg", "rIdImg2", {4, 5}});
  doc.hasPng = doc.hasJpeg = true;
  std::vector<uint8_t> bytes;
  BuildPackage(doc, bytes);
  // BuildPackage empties the data of each media entry, yet the zip still holds the bytes, as the
  // read-back of image2.jpeg shows.
  EXPECT_TRUE(doc.media[0].data.empty());
  EXPECT_TRUE(doc.media[1].data.empty());
  test::TempDir dir;
  const auto path = dir / "p.docx";
  test::WriteFile(path, std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(test::CheckDocx(path), "");
  EXPECT_EQ(test::ReadZipMember(path, "word/media/image2.jpeg"), std::string("\x04\x05"));
  const std::string types = test::ReadZipMember(path, "[Content_Types].xml");
  const size_t png = types.find("<Default Extension=\"png\" ContentType=\"image/png\"/>");
  const size_t jpeg = types.find("<Default Extension=\"jpeg\" ContentType=\"image/jpeg\"/>");
  ASSERT_NE(png, std::string::npos);
  ASSERT_NE(jpeg, std::string::npos);
  EXPECT_LT(png, jpeg);
  const std::string rels = test::ReadZipMember(path, "word/_rels/document.xml.rels");
  // Each image relationship targets media/ plus the entry's name, under the id taken from that
  // entry.
  EXPECT_NE(rels.find("<Relationship Id=\"rIdImg2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" Target=\"media/image2.jpeg\"/>"),
            std::string::npos);
}

// Footnotes and heads of their own on even pages both need settings: one
// settings part holds both, in the format's order, and every reference in
// the text finds its note (CheckDocx reads the package with Python).
TEST(Package, FootnotesAndEvenPageHeadsShareOneSettingsPart) {
  DocxDocument doc;
  doc.runningHeads.evenPagesDiffer = true;
  HeadRow row;
  row.runs.push_back(TextRun{});
  row.runs.back().text = "Odd head";
  // headers[0] gets the row written first and headers[1] the second, with evenPagesDiffer set so
  // that both are kept.
  doc.runningHeads.headers[0].push_back(row);
  row.runs.back().text = "Even head";
  doc.runningHeads.headers[1].push_back(row);
  Footnote note;
  note.mark = "\xE2\x80\xA0";
  note.text.runs.push_back(TextRun{});
  note.text.runs.back().text = "A note & its text";
  doc.structure.footnotes.push_back(note);
  TextBlock text;
  text.runs.resize(2);
  text.runs[0].text = "Claim";
  text.runs[1].text = "\xE2\x80\xA0";
  // footnote = 0 ties the run to the first entry of structure.footnotes. In the document part, the
  // reference is written with id 1, while -1 and 0 are the ids listed in footnotePr.
  text.runs[1].footnote = 0;
  doc.AddParagraph(text);
  std::vector<uint8_t> bytes;
  BuildPackage(doc, bytes);
  test::TempDir dir;
  const auto path = dir / "p.docx";
  test::WriteFile(path, std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(test::CheckDocx(path), "");
  const std::string names = test::ZipMemberNames(path);
  // find and rfind agree only when the settings member is named once in the zip.
  EXPECT_EQ(names.find("word/settings.xml"), names.rfind("word/settings.xml"));
  const std::string settings = test::ReadZipMember(path, "word/settings.xml");
  const size_t even = settings.find("<w:evenAndOddHeaders/>");
  const size_t notes = settings.find("<w:footnotePr><w:footnote w:id=\"-1\"/><w:footnote w:id=\"0\"/></w:footnotePr>");
  ASSERT_NE(even, std::string::npos);
  ASSERT_NE(notes, std::string::npos);
  EXPECT_LT(even, notes);
  // The printed mark follows its reference; the note shows it too.
  EXPECT_NE(test::ReadZipMember(path, "word/document.xml")
                .find("<w:footnoteReference w:customMarkFollows=\"1\" w:id=\"1\"/>"
                      "<w:t xml:space=\"preserve\">\xE2\x80\xA0</w:t></w:r>"),
            std::string::npos);
  // The note's own text is escaped in footnotes.xml.
  EXPECT_NE(test::ReadZipMember(path, "word/footnotes.xml").find("A note &amp; its text"),
            std::string::npos);
}

// The document part written while the body grows (the settled body after
// each page) is the same text as the whole body's, also where a table ends
// a page: the next table touching it and the section after it still see it
// as the body's last markup.
TEST(Package, StreamedBodyMatchesTheWholeOneAroundTablesAndSections) {
  TextBlock text;
  text.runs.push_back(TextRun{});
  text.runs.back().text = "words";
  TableItem table;
  table.columns = {100, 100};
  table.rows.resize(1);
  table.rows[0].cells.resize(2);
  // The second cell is placed in column 1, so the single row fills both 100-wide columns.
  table.rows[0].cells[1].column = 1;
  SectionGeometry landscape;
  landscape.width = 792;
  landscape.height = 612;
  const std::vector<ColumnSpan> twoColumns = {{72, 300}, {312, 540}};
  // Pages, each a list of steps: a paragraph, a table, a new section, a
  // stretch in two columns and its end.
  enum class Step { kParagraph, kTable, kSection, kColumns, kOneColumn };
  // Page 1 ends with a table and page 2 is only a table, so two tables meet across a cut. Page 3
  // starts a section just before a table. The two-column stretch runs from page 5, ends and
  // restarts within page 6, and ends on page 7.
  const std::vector<std::vector<Step>> pages = {
      {Step::kParagraph, Step::kParagraph, Step::kTable},
      {Step::kTable},
      {Step::kSection, Step::kTable},
      {Step::kSection, Step::kParagraph},
      {Step::kColumns, Step::kParagraph, Step::kParagraph},
      {Step::kParagraph, Step::kOneColumn, Step::kParagraph, Step::kColumns},
      {Step::kParagraph, Step::kOneColumn}};
  DocxDocument whole;
  DocxDocument streamed;
  // The streamed part starts from DocumentHead and grows by the settled prefix of the body after
  // each page. That prefix is then dropped, so the streamed body holds only the unsettled tail.
  std::string part = DocumentHead();
  for (const std::vector<Step>& page : pages) {
    // Both documents get the same steps, and only streamed is ever trimmed.
    for (DocxDocument* doc : {&whole, &streamed}) {
      for (Step step : page) {
        if (step == Step::kParagraph) doc->AddParagraph(text);
        if (step == Step::kTable) doc->AddTable(table, false);
        if (step == Step::kSection) doc->StartSection(landscape);
        if (step == Step::kColumns) doc->StartColumns(twoColumns);
        if (step == Step::kOneColumn) doc->EndColumns();
      }
    }
    part += streamed.body.substr(0, streamed.SettledBodySize());
    streamed.DropSettledBody();
  }
  // TakeDocumentEnd supplies the unsettled remainder and the closing markup, so the assembled text
  // must equal the whole document's part byte for byte.
  part += streamed.TakeDocumentEnd();
  EXPECT_EQ(part, whole.DocumentXml());
}

}  // namespace
}  // namespace leaf
