// SPDX-License-Identifier: BSD-3-Clause
// Whole conversions with the structure option of PDFs made here: headings
// from the outline and from tags, hyperlinks and the bookmarks they lead to,
// contents entries and lists, checked in the written package (read with
// Python's zipfile; CheckDocx also proves every anchor has its bookmark).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/pipeline/convert.h"
#include "tests/support/structure_fixtures.h"
#include "tests/support/test_support.h"

namespace leaf::test {
namespace {

struct Paragraph {
  std::string markup;  // the whole <w:p> element
  std::string text;    // its runs' texts, tabs as '\t' (entities left as they are)
};

struct Package {
  ConvertResult result;
  std::string document;
  std::string styles;
  std::string numbering;
  std::string relationships;
  std::string contentTypes;
  std::vector<Paragraph> paragraphs;

  const Paragraph& Holding(const std::string& text) const {
    for (const Paragraph& p : paragraphs) {
      if (p.text.find(text) != std::string::npos) return p;
    }
    ADD_FAILURE() << "no paragraph holds " << text;
    static const Paragraph none;
    return none;
  }
  bool Has(const std::string& text) const {
    for (const Paragraph& p : paragraphs) {
      if (p.text.find(text) != std::string::npos) return true;
    }
    return false;
  }
};

// What follows `key="` in the markup, up to the closing quote.
std::string Attribute(const std::string& markup, const std::string& key, size_t from = 0) {
  const size_t at = markup.find(key + "=\"", from);
  if (at == std::string::npos) return {};
  const size_t start = at + key.size() + 2;
  return markup.substr(start, markup.find('"', start) - start);
}

Package Convert(const std::string& pdf, const Options& options) {
  TempDir dir;
  WriteFile(dir / "in.pdf", pdf);
  Package p;
  p.result = ConvertFile(dir / "in.pdf", dir / "out.docx", options);
  if (!p.result.ok) return p;
  EXPECT_EQ(CheckDocx(dir / "out.docx"), "");
  p.document = ReadZipMember(dir / "out.docx", "word/document.xml");
  p.styles = ReadZipMember(dir / "out.docx", "word/styles.xml");
  p.relationships = ReadZipMember(dir / "out.docx", "word/_rels/document.xml.rels");
  p.contentTypes = ReadZipMember(dir / "out.docx", "[Content_Types].xml");
  if (p.contentTypes.find("/word/numbering.xml") != std::string::npos) {
    p.numbering = ReadZipMember(dir / "out.docx", "word/numbering.xml");
  }
  for (size_t start = p.document.find("<w:p>"); start != std::string::npos;
       start = p.document.find("<w:p>", start + 1)) {
    Paragraph para;
    para.markup = p.document.substr(start, p.document.find("</w:p>", start) - start);
    for (size_t at = para.markup.find("<w:"); at != std::string::npos; at = para.markup.find("<w:", at + 1)) {
      if (para.markup.compare(at, 7, "<w:tab/") == 0) {
        para.text += '\t';
      } else if (para.markup.compare(at, 5, "<w:t ") == 0) {
        const size_t open = para.markup.find('>', at) + 1;
        para.text += para.markup.substr(open, para.markup.find("</w:t>", open) - open);
      }
    }
    p.paragraphs.push_back(std::move(para));
  }
  return p;
}

Options Structure(bool on) {
  Options options;
  options.structure = on;
  return options;
}

// The report converted with the structure option, once for the tests that read it.
const Package& StructuredReport() {
  static const Package package = Convert(OutlinedReportPdf(), Structure(true));
  return package;
}

std::string StyleOf(const Paragraph& p) { return Attribute(p.markup, "<w:pStyle w:val"); }

// The bookmark a paragraph's first hyperlink anchor leads to, and whether
// `target` starts that bookmark.
bool LeadsTo(const Paragraph& from, const Paragraph& target) {
  const std::string anchor = Attribute(from.markup, "w:anchor");
  return !anchor.empty() && target.markup.find("w:name=\"" + anchor + "\"") != std::string::npos;
}

TEST(StructureInDocx, NoStructureAddsNothing) {
  const Package p = Convert(OutlinedReportPdf(), Structure(false));
  ASSERT_TRUE(p.result.ok) << p.result.error;
  for (const char* absent : {"w:hyperlink", "w:bookmarkStart", "w:numPr", "w:tabs"}) {
    EXPECT_EQ(p.document.find(absent), std::string::npos) << absent;
  }
  EXPECT_EQ(p.relationships.find("numbering"), std::string::npos);
  EXPECT_EQ(p.contentTypes.find("numbering"), std::string::npos);
  EXPECT_EQ(p.styles.find("Heading3"), std::string::npos);
  // The body-sized "1.1 Background" is no heading; a short line with room
  // left before a line that starts a sentence, it stands alone.
  bool alone = false;
  for (const Paragraph& para : p.paragraphs) {
    if (para.text != "1.1 Background") continue;
    alone = true;
    EXPECT_EQ(StyleOf(para), "");
  }
  EXPECT_TRUE(alone);
}

TEST(StructureInDocx, OutlineHeadingsAreParagraphsOfTheirOwn) {
  const Package& p = StructuredReport();
  ASSERT_TRUE(p.result.ok) << p.result.error;
  const struct {
    const char* text;
    const char* style;
  } headings[] = {{"1 Introduction", "Heading1"},
                  {"1.1 Background", "Heading2"},
                  {"1.1.1 Details", "Heading3"},
                  {"2 Methods", "Heading1"}};
  for (const auto& h : headings) {
    bool found = false;
    for (const Paragraph& para : p.paragraphs) {
      if (para.text != h.text) continue;
      found = true;
      EXPECT_EQ(StyleOf(para), h.style) << h.text;
    }
    EXPECT_TRUE(found) << h.text << " is not a paragraph of its own";
  }
  // Styles for the levels used, in the form of the first two; none deeper.
  EXPECT_NE(p.styles.find("<w:style w:type=\"paragraph\" w:styleId=\"Heading3\"><w:name w:val=\"heading 3\"/>"
                          "<w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/><w:uiPriority w:val=\"9\"/>"
                          "<w:qFormat/><w:pPr><w:keepNext/><w:keepLines/><w:outlineLvl w:val=\"2\"/></w:pPr>"
                          "<w:rPr><w:b/><w:bCs/></w:rPr></w:style>"),
            std::string::npos);
  EXPECT_EQ(p.styles.find("Heading4"), std::string::npos);
  EXPECT_FALSE(p.Has("Ghost section"));
}

TEST(StructureInDocx, ContentsEntriesLinkToTheirHeadings) {
  const Package& p = StructuredReport();
  ASSERT_TRUE(p.result.ok) << p.result.error;
  const struct {
    const char* entry;
    const char* heading;
  } entries[] = {{"1 Introduction\t2", "1 Introduction"},    // a /Dest above the heading
                 {"1.1 Background\t2", "1.1 Background"},    // a GoTo action with /FitH
                 {"2 Methods\t3", "2 Methods"}};             // no link: found by its title
  for (const auto& e : entries) {
    const Paragraph& entry = p.Holding(e.entry);
    EXPECT_EQ(entry.text, e.entry);
    EXPECT_NE(entry.markup.find("<w:tabs><w:tab w:val=\"right\" w:leader=\"dot\" w:pos=\""),
              std::string::npos);
    const Paragraph* heading = nullptr;
    for (const Paragraph& para : p.paragraphs) {
      if (para.text == e.heading) heading = &para;
    }
    ASSERT_NE(heading, nullptr) << e.heading;
    EXPECT_TRUE(LeadsTo(entry, *heading)) << e.entry;
    EXPECT_EQ(StyleOf(entry), "") << "a contents entry is no heading";
  }
}

TEST(StructureInDocx, WebAndMailLinksAroundExactlyTheirRuns) {
  const Package& p = StructuredReport();
  ASSERT_TRUE(p.result.ok) << p.result.error;
  const Paragraph& site = p.Holding("project site");
  const size_t open = site.markup.find("<w:hyperlink r:id=\"");
  ASSERT_NE(open, std::string::npos);
  const std::string inside = site.markup.substr(open, site.markup.find("</w:hyperlink>") - open);
  EXPECT_NE(inside.find(">project site</w:t>"), std::string::npos);
  EXPECT_EQ(inside.find("See"), std::string::npos);
  EXPECT_EQ(inside.find("for news"), std::string::npos);
  const std::string id = Attribute(site.markup, "r:id");
  // Spaces and quotes are percent-encoded, the ampersand escaped for XML.
  EXPECT_NE(p.relationships.find("Id=\"" + id + "\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
                                 "2006/relationships/hyperlink\" Target=\"https://example.org/a%20b?x=1&amp;"
                                 "y=%222%22\" TargetMode=\"External\""),
            std::string::npos);

  const Paragraph& mail = p.Holding("the team");
  const size_t team = mail.markup.find(">the team</w:t>");
  const size_t mailOpen = mail.markup.rfind("<w:hyperlink", team);
  ASSERT_NE(mailOpen, std::string::npos);
  const std::string mailLink = mail.markup.substr(mailOpen, mail.markup.find("</w:hyperlink>", team) - mailOpen);
  EXPECT_EQ(mailLink.find("Mail"), std::string::npos);
  EXPECT_EQ(mailLink.find("today"), std::string::npos);
  EXPECT_NE(p.relationships.find("Target=\"mailto:team@example.org\" TargetMode=\"External\""),
            std::string::npos);

  // No script, nor a place outside the document, becomes a link; the text stays.
  EXPECT_TRUE(p.Has("Run the script."));
  EXPECT_EQ(p.Holding("This leads nowhere.").markup.find("w:hyperlink"), std::string::npos);
  EXPECT_EQ(p.relationships.find("javascript"), std::string::npos);
  size_t external = 0;
  for (size_t at = p.document.find("<w:hyperlink r:id="); at != std::string::npos;
       at = p.document.find("<w:hyperlink r:id=", at + 1)) {
    ++external;
  }
  EXPECT_EQ(external, 2u);
}

// A link into another file leads to that file beside the document; one
// whose file could be anything else (a script, a share) leaves plain text.
TEST(StructureInDocx, LinksToOtherFilesByTheirPath) {
  const Package p = Convert(OtherFileLinksPdf(), Structure(true));
  ASSERT_TRUE(p.result.ok) << p.result.error;
  const struct {
    const char* text;
    const char* target;  // empty: no link
  } cases[] = {{"See chapter two", "chapter%202.pdf"},
               {"Read the notes", "../notes/notes.pdf"},
               {"Open the script", ""},
               {"Ask the server", ""}};
  for (const auto& c : cases) {
    // The hyperlink element the text stands in, if any.
    const size_t at = p.document.find(c.text);
    ASSERT_NE(at, std::string::npos) << c.text;
    const size_t open = p.document.rfind("<w:hyperlink", at);
    const size_t close = p.document.rfind("</w:hyperlink>", at);
    const bool linked = open != std::string::npos && (close == std::string::npos || close < open);
    EXPECT_EQ(linked, *c.target != '\0') << c.text;
    if (!linked) continue;
    const std::string id = Attribute(p.document, "<w:hyperlink r:id", open);
    ASSERT_NE(id, "") << c.text;
    EXPECT_NE(p.relationships.find("Id=\"" + id + "\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
                                   "2006/relationships/hyperlink\" Target=\"" + c.target +
                                   "\" TargetMode=\"External\""),
              std::string::npos)
        << c.text << "\n" << p.relationships;
  }
  EXPECT_EQ(p.document.find("w:anchor"), std::string::npos);  // nothing leads into this document
  for (const char* absent : {"javascript", "server"}) {
    EXPECT_EQ(p.relationships.find(absent), std::string::npos) << absent;
  }
}

TEST(StructureInDocx, BulletedAndNumberedListsWithALevelInside) {
  const Package& p = StructuredReport();
  ASSERT_TRUE(p.result.ok) << p.result.error;
  const auto numbering = [&p](const char* text) {
    const Paragraph& para = p.Holding(text);
    EXPECT_EQ(para.text.find(text), 0u) << "the label stays in the text of " << text;
    return std::make_pair(Attribute(para.markup, "<w:numId w:val"), Attribute(para.markup, "<w:ilvl w:val"));
  };
  const auto first = numbering("First point");
  EXPECT_EQ(numbering("Second point"), first);
  EXPECT_EQ(first.second, "0");
  const auto measure = numbering("Measure the thing");
  EXPECT_EQ(numbering("Record the result"), measure);
  EXPECT_EQ(numbering("Repeat until done"), measure);
  EXPECT_NE(measure.first, first.first);
  const auto table = numbering("in a table");
  EXPECT_EQ(numbering("in a chart"), table);
  EXPECT_EQ(table.second, "1");
  EXPECT_NE(table.first, measure.first);
  // The items keep their indents: text at the left indent, label hanging.
  EXPECT_NE(p.Holding("Measure the thing").markup.find(" w:hanging=\""), std::string::npos);

  // One abstract numbering per kind, each list starting at its first number.
  EXPECT_NE(p.numbering.find("<w:numFmt w:val=\"bullet\"/><w:lvlText w:val=\"\xE2\x80\xA2\"/>"),
            std::string::npos);
  EXPECT_NE(p.numbering.find("<w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"%1.\"/>"), std::string::npos);
  EXPECT_NE(p.numbering.find("<w:lvl w:ilvl=\"1\"><w:start w:val=\"1\"/><w:numFmt w:val=\"lowerLetter\"/>"
                             "<w:lvlText w:val=\"%2.\"/>"),
            std::string::npos);
  EXPECT_NE(p.numbering.find("<w:num w:numId=\"" + measure.first + "\"><w:abstractNumId w:val=\""),
            std::string::npos);
  EXPECT_NE(p.contentTypes.find("<Override PartName=\"/word/numbering.xml\" ContentType=\"application/"
                                "vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml\"/>"),
            std::string::npos);
  EXPECT_NE(p.relationships.find("relationships/numbering\" Target=\"numbering.xml\""), std::string::npos);
}

TEST(StructureInDocx, TagsDecideHeadingsListsAndPageFurniture) {
  const Package tagged = Convert(TaggedPdf(), Structure(true));
  ASSERT_TRUE(tagged.result.ok) << tagged.result.error;
  EXPECT_EQ(StyleOf(tagged.Holding("Tagged Title")), "Heading1");  // at body size
  EXPECT_EQ(StyleOf(tagged.Holding("Second Level")), "Heading2");  // through the role map
  EXPECT_EQ(StyleOf(tagged.Holding("Large but plain")), "");       // tagged P, large and bold
  EXPECT_FALSE(tagged.Has("Confidential report"));                 // a pagination artifact
  EXPECT_TRUE(tagged.Has("Draft copy"));                           // a plain artifact mid-page
  const Paragraph& item = tagged.Holding("First item");
  EXPECT_EQ(item.text, "First item");
  EXPECT_NE(item.markup.find("<w:numPr>"), std::string::npos);
  EXPECT_EQ(Attribute(tagged.Holding("Second item").markup, "<w:numId w:val"),
            Attribute(item.markup, "<w:numId w:val"));

  // Without the option the size rule decides and the footer stays.
  const Package plain = Convert(TaggedPdf(), Structure(false));
  ASSERT_TRUE(plain.result.ok);
  EXPECT_EQ(StyleOf(plain.Holding("Tagged Title")), "");
  EXPECT_NE(StyleOf(plain.Holding("Large but plain")), "");
  EXPECT_TRUE(plain.Has("Confidential report"));
  // Kept headers keep the furniture too.
  Options keep = Structure(true);
  keep.removeHeaders = false;
  EXPECT_TRUE(Convert(TaggedPdf(), keep).Has("Confidential report"));
}

// Where LibreOffice is installed: once it has read the document, every
// contents entry's link still finds its bookmark, on the heading it names.
TEST(StructureInDocx, LibreOfficeFollowsTheContentsLinksToTheirHeadings) {
  if (!HaveProgram("soffice")) GTEST_SKIP() << "LibreOffice not installed";
  TempDir dir;
  WriteFile(dir / "in.pdf", OutlinedReportPdf());
  ASSERT_TRUE(ConvertFile(dir / "in.pdf", dir / "report.docx", Structure(true)).ok);
  const CommandResult saved = RunCommand(
      {"soffice", "-env:UserInstallation=file://" + (dir / "profile").string(), "--headless",
       "--convert-to", "odt", "--outdir", dir.path().string(), (dir / "report.docx").string()});
  ASSERT_EQ(saved.exitCode, 0) << saved.err;
  const std::string links =
      RunCommand({"python3", LEAF_SOURCE_DIR "/tests/tools/odt_links.py", (dir / "report.odt").string()}).out;
  EXPECT_EQ(links,
            "{\"bookmark_found\": 3, \"internal_links\": 3, \"on_heading\": 3, \"on_named_heading\": 3}\n");
}

}  // namespace
}  // namespace leaf::test
