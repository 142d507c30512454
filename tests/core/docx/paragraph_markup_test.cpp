// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include "core/docx/docx_document.h"

namespace leaf {
namespace {

// An empty font, zero size, no bold or italic and colour 0 all write nothing, so each test adds
// only the properties it checks.
TextRun MakeRun(const std::string& text, const std::string& font = "", double size = 0, bool bold = false,
            bool italic = false, uint32_t color = 0) {
  TextRun run;
  run.text = text;
  run.font = font;
  run.size = size;
  run.bold = bold;
  run.italic = italic;
  run.color = color;
  return run;
}

// A fresh document's body starts empty, so after one AddParagraph it holds exactly that
// paragraph's markup.
std::string Markup(const TextBlock& block) {
  DocxDocument docx;
  docx.AddParagraph(block);
  return docx.body;
}

// The markup of a single run, without the paragraph around it.
std::string RunMarkup(const TextRun& run) {
  TextBlock block;
  block.runs.push_back(run);
  const std::string body = Markup(block);
  // The cut runs from the first run's start to the paragraph's close. When a block writes no w:r
  // at all, an empty string comes back.
  const size_t start = body.find("<w:r>");
  const size_t end = body.rfind("</w:p>");
  return start == std::string::npos ? std::string() : body.substr(start, end - start);
}

TEST(ParagraphMarkupTest, WritesAPlainParagraph) {
  TextBlock block;
  block.runs.push_back(MakeRun("Hello"));
  // An unstyled paragraph still gets single spacing with nothing before or after, left alignment,
  // and an empty rPr in its run.
  EXPECT_EQ(Markup(block),
            "<w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/><w:jc w:val=\"left\"/></w:pPr>"
            "<w:r><w:rPr></w:rPr><w:t xml:space=\"preserve\">Hello</w:t></w:r></w:p>");
}

// Decorations take their places among the run's and the paragraph's
// properties in the order the format fixes (Word refuses others).
TEST(ParagraphMarkupTest, WritesDecorationsInSchemaOrder) {
  TextRun run = MakeRun("x", "", 11, false, true, 0x0000FF);
  run.rightToLeft = true;
  // Shading 0xFFFF00 is written as the yellow highlight, and the red underline colour goes on w:u.
  // The order is italic, strike, colour, sizes, highlight, underline, then rtl.
  run.decoration = {.underline = true, .strike = true, .shaded = true, .underlineColor = 0xFF0000,
                    .shading = 0xFFFF00};
  EXPECT_EQ(RunMarkup(run),
            "<w:r><w:rPr><w:i/><w:iCs/><w:strike/><w:color w:val=\"0000FF\"/><w:sz w:val=\"22\"/>"
            "<w:szCs w:val=\"22\"/><w:highlight w:val=\"yellow\"/>"
            "<w:u w:val=\"single\" w:color=\"FF0000\"/><w:rtl/></w:rPr>"
            "<w:t xml:space=\"preserve\">x</w:t></w:r>");
  // Any other colour shades the run; a black underline takes the text's colour.
  run.decoration = {.underline = true, .shaded = true, .shading = 0xCCFFCC};
  // With underlineColor left at 0, w:u has no colour attribute, and shd carries the shading value
  // as its fill.
  EXPECT_NE(RunMarkup(run).find("<w:u w:val=\"single\"/><w:shd w:val=\"clear\" w:color=\"auto\" "
                                "w:fill=\"CCFFCC\"/><w:rtl/>"),
            std::string::npos);

  TextBlock block;
  block.runs.push_back(MakeRun("Boxed"));
  block.frame.shaded = true;
  block.frame.shading = 0x333366;
  // Border width goes in eighths of a point: 1 point gives 8, and 0.1 gives 0.8, which is raised
  // to 2. A 4.4-point gap gives 4, and 40 is cut to 31. Borders and shading come before spacing.
  block.frame.top = {1, 0x0000FF, 4.4};
  block.frame.bottom = {0.1, 0x0000FF, 40};  // thinner and farther than the format allows
  EXPECT_NE(Markup(block).find(
                "<w:pPr><w:pBdr><w:top w:val=\"single\" w:sz=\"8\" w:space=\"4\" w:color=\"0000FF\"/>"
                "<w:bottom w:val=\"single\" w:sz=\"2\" w:space=\"31\" w:color=\"0000FF\"/></w:pBdr>"
                "<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"333366\"/><w:spacing "),
            std::string::npos)
      << Markup(block);
}

TEST(ParagraphMarkupTest, WritesRunPropertiesInSchemaOrder) {
  // All four font slots take the same name, bold adds w:b and w:bCs, and 11 points gives 22
  // half-points.
  EXPECT_EQ(RunMarkup(MakeRun("A&B", "Arial", 11, true, false, 0xC00000)),
            "<w:r><w:rPr><w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\" w:cs=\"Arial\" "
            "w:eastAsia=\"Arial\"/><w:b/><w:bCs/><w:color w:val=\"C00000\"/><w:sz w:val=\"22\"/>"
            "<w:szCs w:val=\"22\"/></w:rPr><w:t xml:space=\"preserve\">A&amp;B</w:t></w:r>");
  EXPECT_EQ(RunMarkup(MakeRun("x", "", 0, false, true, 0x0000FF)),
            "<w:r><w:rPr><w:i/><w:iCs/><w:color w:val=\"0000FF\"/></w:rPr>"
            "<w:t xml:space=\"preserve\">x</w:t></w:r>");
  EXPECT_NE(RunMarkup(MakeRun("x", "A&B \"Font\"")).find("w:eastAsia=\"A&amp;B &quot;Font&quot;\"/>"),
            std::string::npos);
  // Only the low 24 bits are a colour; black is never written.
  EXPECT_EQ(RunMarkup(MakeRun("x", "", 0, false, false, 0xFF000000)).find("w:color"), std::string::npos);
  // 0xFF000001 masks to 000001, which is written because it is not 0.
  EXPECT_NE(RunMarkup(MakeRun("x", "", 0, false, false, 0xFF000001)).find("<w:color w:val=\"000001\"/>"),
            std::string::npos);
}

TEST(ParagraphMarkupTest, WritesSizesInHalfPointsWithAFloorOfOne) {
  // The size is doubled, rounded half away from zero, and then held at 2 or more. 0.75 gives 1.5
  // and so 2, 0.5 gives 1, raised to 2, 0.2 likewise, and 11.25 gives 22.5 and so 23.
  const std::pair<double, const char*> cases[] = {
      {10.5, "21"}, {0.75, "2"}, {0.5, "2"}, {0.2, "2"}, {11.25, "23"}, {72, "144"}};
  for (const auto& [size, halfPoints] : cases) {
    const std::string expected = std::string("<w:sz w:val=\"") + halfPoints + "\"/><w:szCs w:val=\"" +
                                 halfPoints + "\"/>";
    EXPECT_NE(RunMarkup(MakeRun("x", "", size)).find(expected), std::string::npos) << size;
  }
  // A negative size writes no size at all, just as 0 does.
  EXPECT_EQ(RunMarkup(MakeRun("x", "", -3)).find("w:sz"), std::string::npos);
}

TEST(ParagraphMarkupTest, CutsTextAtTabs) {
  // Each tab becomes its own w:tab and the text between tabs its own w:t. An empty stretch at
  // either end or between two tabs writes no w:t. Spaces stay, and the apostrophe is left alone,
  // while quotes and angle brackets are escaped.
  const std::pair<const char*, const char*> cases[] = {
      {"a\t\tb",
       "<w:t xml:space=\"preserve\">a</w:t><w:tab/><w:tab/><w:t xml:space=\"preserve\">b</w:t>"},
      {"end\t", "<w:t xml:space=\"preserve\">end</w:t><w:tab/>"},
      {"\tstart", "<w:tab/><w:t xml:space=\"preserve\">start</w:t>"},
      {"\t\t", "<w:tab/><w:tab/>"},
      {" two  spaces ", "<w:t xml:space=\"preserve\"> two  spaces </w:t>"},
      {"it's \"q\" <b>", "<w:t xml:space=\"preserve\">it's &quot;q&quot; &lt;b&gt;</w:t>"},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(RunMarkup(MakeRun(text)), std::string("<w:r><w:rPr></w:rPr>") + expected + "</w:r>") << text;
  }
}

TEST(ParagraphMarkupTest, WritesParagraphPropertiesInSchemaOrder) {
  TextBlock block;
  block.headingLevel = 2;
  block.pageBreakBefore = true;
  block.spaceAfter = 6;
  block.leftIndent = 36;
  block.firstLineIndent = -18;
  block.alignment = Alignment::kJustified;
  // The Heading2 style comes first, then the page break, then spacing with after 6 points as 120
  // twips. The negative first line of -18 is written as hanging 360, and justified as both.
  EXPECT_EQ(Markup(block),
            "<w:p><w:pPr><w:pStyle w:val=\"Heading2\"/><w:pageBreakBefore/>"
            "<w:spacing w:before=\"0\" w:after=\"120\" w:line=\"240\" w:lineRule=\"auto\"/><w:ind w:left=\"720\" w:hanging=\"360\"/>"
            "<w:jc w:val=\"both\"/></w:pPr></w:p>");
}

TEST(ParagraphMarkupTest, MarksRightToLeftParagraphsAndRuns) {
  TextBlock block;
  block.pageBreakBefore = true;
  block.rightToLeft = true;
  block.firstLineIndent = 18;
  TextRun hebrew = MakeRun("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D ", "", 12);
  hebrew.rightToLeft = true;
  block.runs.push_back(hebrew);
  block.runs.push_back(MakeRun("PDF", "", 12));
  // bidi sits between pageBreakBefore and spacing. A positive first line of 18 points writes
  // firstLine 360 with left 0. Only the marked run gets rtl, after its sizes.
  EXPECT_EQ(Markup(block),
            "<w:p><w:pPr><w:pageBreakBefore/><w:bidi/><w:spacing w:before=\"0\" w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/>"
            "<w:ind w:left=\"0\" w:firstLine=\"360\"/><w:jc w:val=\"left\"/></w:pPr>"
            "<w:r><w:rPr><w:sz w:val=\"24\"/><w:szCs w:val=\"24\"/><w:rtl/></w:rPr>"
            "<w:t xml:space=\"preserve\">\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D </w:t></w:r>"
            "<w:r><w:rPr><w:sz w:val=\"24\"/><w:szCs w:val=\"24\"/></w:rPr>"
            "<w:t xml:space=\"preserve\">PDF</w:t></w:r></w:p>");
}

TEST(ParagraphMarkupTest, ClampsSpaceAfter) {
  // After is points times 20, held between 0 and 960: 6 gives 120, -3 gives 0, and both 100 (2000)
  // and 48 give 960.
  const std::pair<double, const char*> cases[] = {{6, "120"}, {-3, "0"}, {100, "960"}, {48, "960"}};
  for (const auto& [space, twips] : cases) {
    TextBlock block;
    block.spaceAfter = space;
    EXPECT_NE(Markup(block).find(std::string("w:after=\"") + twips + "\""), std::string::npos) << space;
  }
}

// The measured pitch sets the lines exactly; unmeasured, they are single
// spaced (never the document default's extra). Space before is as measured.
TEST(ParagraphMarkupTest, WritesTheLinePitchAndTheSpaceBefore) {
  // A positive line pitch is written exact at points times 20, so 27.6 gives 552, and zero or
  // negative falls back to 240 auto. Before of 30.25 gives 605 and a negative one 0. 5000 points
  // for either is cut to 31680.
  struct Case {
    double before, after, line;
    const char* spacing;
  } cases[] = {
      {0, 0, 0, "w:before=\"0\" w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\""},
      {0, 6, 27.6, "w:before=\"0\" w:after=\"120\" w:line=\"552\" w:lineRule=\"exact\""},
      {30.25, 0, 13.8, "w:before=\"605\" w:after=\"0\" w:line=\"276\" w:lineRule=\"exact\""},
      {-4, 0, -2, "w:before=\"0\" w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\""},
      {5000, 0, 5000, "w:before=\"31680\" w:after=\"0\" w:line=\"31680\" w:lineRule=\"exact\""},
  };
  for (const Case& c : cases) {
    TextBlock block;
    block.spaceBefore = c.before;
    block.spaceAfter = c.after;
    block.lineSpacing = c.line;
    EXPECT_NE(Markup(block).find(std::string("<w:spacing ") + c.spacing + "/>"), std::string::npos)
        << c.before << " " << c.line;
  }
}

// Horizontal scaling and character spacing go between colour and size, as
// the schema orders them, within the format's ranges.
TEST(ParagraphMarkupTest, WritesWidthAndCharacterSpacing) {
  // Width 100 and spacing 0 write nothing. Spacing is in twips (1 point gives 20, -0.5 gives -10)
  // and is held at -31680 or more, while width is held between 1 and 600.
  struct Case {
    int32_t width;
    double spacing;
    const char* properties;
  } cases[] = {
      {100, 0, "<w:color w:val=\"FF0000\"/><w:sz w:val=\"24\"/>"},
      {50, 1, "<w:color w:val=\"FF0000\"/><w:spacing w:val=\"20\"/><w:w w:val=\"50\"/><w:sz w:val=\"24\"/>"},
      {120, -0.5, "<w:color w:val=\"FF0000\"/><w:spacing w:val=\"-10\"/><w:w w:val=\"120\"/><w:sz"},
      {900, 0, "<w:w w:val=\"600\"/>"},
      {0, 0, "<w:w w:val=\"1\"/>"},
      {100, -2000, "<w:spacing w:val=\"-31680\"/><w:sz"},
  };
  for (const Case& c : cases) {
    TextRun run = MakeRun("x", "", 12, false, false, 0xFF0000);
    run.widthPercent = c.width;
    run.letterSpacing = c.spacing;
    EXPECT_NE(RunMarkup(run).find(c.properties), std::string::npos) << c.width << " " << c.spacing;
  }
}

TEST(ParagraphMarkupTest, WritesIndentsOnlyWhenTheyMatter) {
  struct Case {
    double left;
    double first;
    const char* expected;  // empty: no w:ind
  };
  // Twips are points times 20. A left indent of -5 is written as 0, while 0.4 with a first line of
  // 0.9 writes no w:ind. First-line indents under one point either way are dropped: 0.5 and -0.99
  // write none, while 1 and -1 give 20, the negative one as hanging.
  const Case cases[] = {
      {36, -18, "<w:ind w:left=\"720\" w:hanging=\"360\"/>"},
      {36, 0.5, "<w:ind w:left=\"720\"/>"},
      {-5, 0, "<w:ind w:left=\"0\"/>"},
      {0.4, 0.9, ""},
      {0, 18, "<w:ind w:left=\"0\" w:firstLine=\"360\"/>"},
      {0, 1, "<w:ind w:left=\"0\" w:firstLine=\"20\"/>"},
      {0, -1, "<w:ind w:left=\"0\" w:hanging=\"20\"/>"},
      {0, -0.99, ""},
  };
  for (const Case& c : cases) {
    TextBlock block;
    block.leftIndent = c.left;
    block.firstLineIndent = c.first;
    const std::string markup = Markup(block);
    if (*c.expected) {
      EXPECT_NE(markup.find(c.expected), std::string::npos) << c.left << " " << c.first << markup;
    } else {
      EXPECT_EQ(markup.find("<w:ind"), std::string::npos) << c.left << " " << c.first;
    }
  }
}

TEST(ParagraphMarkupTest, AlignmentAndHeadingValues) {
  const std::pair<Alignment, const char*> alignments[] = {
      {Alignment::kLeft, "left"},
      {Alignment::kCentre, "center"},
      {Alignment::kRight, "right"},
      {Alignment::kJustified, "both"}};
  // Centre is written as center and justified as both.
  for (const auto& [alignment, name] : alignments) {
    TextBlock block;
    block.alignment = alignment;
    EXPECT_NE(Markup(block).find(std::string("<w:jc w:val=\"") + name + "\"/>"), std::string::npos);
  }
  // Levels beyond the deepest heading style are body text.
  for (int32_t level : {0, 7, -1}) {
    TextBlock block;
    block.headingLevel = level;
    EXPECT_EQ(Markup(block).find("w:pStyle"), std::string::npos) << level;
  }
  TextBlock heading;
  heading.headingLevel = 1;
  EXPECT_NE(Markup(heading).find("<w:pStyle w:val=\"Heading1\"/>"), std::string::npos);
}

TEST(ParagraphMarkupTest, SkipsRunsWithoutText) {
  TextBlock block;
  // The first run, empty but bold in Arial, leaves no trace, and only the run with text writes a
  // w:r.
  block.runs = {MakeRun("", "Arial", 12, true), MakeRun("a"), MakeRun("")};
  const std::string markup = Markup(block);
  EXPECT_EQ(markup.find("Arial"), std::string::npos);
  EXPECT_EQ(markup.find("<w:r>"), markup.rfind("<w:r>"));
  TextBlock empty;
  // A block with no runs gives just the paragraph with its default properties.
  EXPECT_EQ(Markup(empty),
            "<w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/><w:jc w:val=\"left\"/></w:pPr></w:p>");
}

TEST(ParagraphMarkupTest, AppendsToTheBody) {
  DocxDocument docx;
  TextBlock block;
  block.runs.push_back(MakeRun("one"));
  docx.AddParagraph(block);
  block.runs[0].text = "two";
  docx.AddParagraph(block);
  // Each AddParagraph appends, so the first paragraph starts the body at offset 0 and the second
  // follows it.
  EXPECT_LT(docx.body.find("one"), docx.body.find("two"));
  EXPECT_EQ(docx.body.find("<w:p>"), 0u);
}

}  // namespace
}  // namespace leaf
