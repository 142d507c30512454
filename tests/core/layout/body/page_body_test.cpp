// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/body/page_body.h"

#include <gtest/gtest.h>

#include <variant>

namespace leaf {
namespace {

TextRun MakeRun(const std::string& text, bool bold = false, double size = 12,
            const std::string& font = "Body") {
  TextRun run;
  run.text = text;
  run.font = font;
  run.size = size;
  run.bold = bold;
  return run;
}

// A finished line: one run, baseline at `baseline`, text height 0.9 sizes.
TextLine Line(const std::string& text, double x0, double x1, double baseline, double size = 12,
              bool bold = false) {
  TextLine line;
  line.runs.push_back(MakeRun(text, bold, size));
  line.text = text;
  line.x0 = x0;
  line.x1 = x1;
  line.baseline = baseline;
  line.top = baseline + 0.7 * size;
  line.bottom = baseline - 0.2 * size;
  line.fontSize = size;
  line.charCount = static_cast<int32_t>(text.size());
  return line;
}

DocumentStats Stats() {
  DocumentStats stats;
  stats.bodySize = 12;
  stats.defaultFont = "Body";
  return stats;
}

const TextBlock& Block(const BodyItem& item) { return std::get<TextBlock>(item); }

std::string BlockText(const TextBlock& block) {
  std::string text;
  for (const TextRun& run : block.runs) text += run.text;
  return text;
}

std::vector<std::string> Paragraphs(const std::vector<BodyItem>& items) {
  std::vector<std::string> texts;
  for (const BodyItem& item : items) {
    texts.push_back(std::holds_alternative<PictureItem>(item) ? "<picture>" : BlockText(Block(item)));
  }
  return texts;
}

Options Headings(bool on) {
  Options options;
  options.headings = on;
  return options;
}

TEST(PageBodyTest, SplitsAtGapsLargerThanThePagesOwnSpacing) {
  PageContent page;
  // Lines of 12 pt; text height 10.8 pt. Gaps of 2 pt (ratio 0.167) twice,
  // then 9 pt (ratio 0.75): the median ratio is 0.167, so only 9 pt splits.
  double baseline = 700;
  const char* texts[] = {"one", "two", "three", "four"};
  const double gaps[] = {2, 2, 9};
  for (int i = 0; i < 4; ++i) {
    page.lines.push_back(Line(texts[i], 72, 540, baseline));
    if (i < 3) baseline -= 10.8 + gaps[i];
  }
  const std::vector<BodyItem> items = BuildPageBody(page, Stats(), Headings(true));
  EXPECT_EQ(Paragraphs(items), (std::vector<std::string>{"one two three", "four"}));
  // Space after: the 9 pt gap less 12 x 0.167; the last paragraph 6 - 2.
  EXPECT_NEAR(Block(items[0]).spaceAfter, 9 - 2, 1e-9);
  EXPECT_NEAR(Block(items[1]).spaceAfter, 6 - 2, 1e-9);
}

// A paragraph's lines are set at their measured pitch, a one-line paragraph
// at the page's usual pitch for its size; the space after a paragraph is
// what lies between the two paragraphs' line boxes at those pitches, and
// the first line's box says where the paragraph starts on the page.
TEST(PageBodyTest, MeasuresTheLinePitchAndTheGapsBetweenLineBoxes) {
  PageContent page;
  // Double spacing (27.6 pt from baseline to baseline), then 12 pt more
  // before a paragraph of one line.
  page.lines.push_back(Line("Set double,", 72, 540, 700));
  page.lines.push_back(Line("as essays are,", 72, 540, 672.4));
  page.lines.push_back(Line("to the end.", 72, 300, 644.8));
  page.lines.push_back(Line("One more.", 72, 200, 644.8 - 27.6 - 12));
  const std::vector<BodyItem> items = BuildPageBody(page, Stats(), Headings(false));
  ASSERT_EQ(Paragraphs(items),
            (std::vector<std::string>{"Set double, as essays are, to the end.", "One more."}));
  EXPECT_NEAR(Block(items[0]).lineSpacing, 27.6, 1e-9);
  EXPECT_NEAR(Block(items[1]).lineSpacing, 27.6, 1e-9);
  EXPECT_NEAR(Block(items[0]).spaceAfter, 12, 1e-9);
  EXPECT_NEAR(Block(items[0]).boxTop, 792 - (700 + 27.6 - 2.4), 1e-9);

  // Alone on its page, a line has no pitch to go by: its own height.
  page.lines.resize(1);
  const TextBlock alone = Block(BuildPageBody(page, Stats(), Headings(false))[0]);
  EXPECT_EQ(alone.lineSpacing, 0);
  EXPECT_NEAR(alone.boxTop, 792 - (700 + 8.4), 1e-9);
}

TEST(PageBodyTest, WithoutLinePairsTheGapRatioIsATenth) {
  PageContent page;
  page.lines.push_back(Line("Only line", 72, 300, 700));
  const std::vector<BodyItem> items = BuildPageBody(page, Stats(), Headings(true));
  ASSERT_EQ(items.size(), 1u);
  EXPECT_NEAR(Block(items[0]).spaceAfter, 12 * (0.5 - 0.1), 1e-9);
}

TEST(PageBodyTest, OpensParagraphsAtStyleListAndIndentChanges) {
  PageContent page;
  page.lines.push_back(Line("Title", 72, 200, 700, 12, true));
  page.lines.push_back(Line("Body text goes on", 72, 540, 686.8));
  page.lines.push_back(Line("and on.", 72, 540, 673.6));
  page.lines.push_back(Line("1. An item", 72, 540, 660.4));
  page.lines.push_back(Line("1.5 mm is no item", 72, 540, 647.2));
  page.lines.push_back(Line("continues", 72, 540, 634));
  page.lines.push_back(Line("Indented start", 90, 540, 620.8));  // 18 pt in, paragraph of 3
  const std::vector<BodyItem> items = BuildPageBody(page, Stats(), Headings(true));
  EXPECT_EQ(Paragraphs(items),
            (std::vector<std::string>{"Title", "Body text goes on and on.",
                                      "1. An item 1.5 mm is no item continues", "Indented start"}));
}

TEST(PageBodyTest, ShortSentenceEndingLineEndsTheParagraph) {
  PageContent page;
  page.lines.push_back(Line("A full line of text", 72, 540, 700));
  page.lines.push_back(Line("Short end.", 72, 300, 686.8));
  page.lines.push_back(Line("Next paragraph", 72, 540, 673.6));
  page.lines.push_back(Line("Short no stop", 72, 300, 660.4));
  page.lines.push_back(Line("goes on", 72, 540, 647.2));
  const std::vector<BodyItem> items = BuildPageBody(page, Stats(), Headings(true));
  EXPECT_EQ(Paragraphs(items), (std::vector<std::string>{"A full line of text Short end.",
                                                         "Next paragraph Short no stop goes on"}));
}

TEST(PageBodyTest, ReadsTwoColumnsColumnByColumn) {
  PageContent page;
  page.lines.push_back(Line("Left column text that", 72, 290, 700));
  page.lines.push_back(Line("does not end", 72, 290, 686.8));
  page.lines.push_back(Line("continued at the top", 320, 540, 700));  // higher: a new column
  page.lines.push_back(Line("of the right column.", 320, 540, 686.8));
  page.lines.push_back(Line("Side by side", 72, 290, 500));
  page.lines.push_back(Line("Upper case start", 320, 540, 520));
  const std::vector<BodyItem> items = BuildPageBody(page, Stats(), Headings(true));
  EXPECT_EQ(Paragraphs(items),
            (std::vector<std::string>{
                "Left column text that does not end continued at the top of the right column.",
                "Side by side", "Upper case start"}));
}

TEST(PageBodyTest, FindsAlignment) {
  PageContent page;
  page.lines.push_back(Line("Centred Title", 250, 362, 700, 20));
  page.lines.push_back(Line("Right side", 450, 540, 660));
  page.lines.push_back(Line("A justified paragraph whose lines all reach", 72, 540, 620));
  page.lines.push_back(Line("the right edge except its very last line", 72, 539, 606.8));
  page.lines.push_back(Line("which is short.", 72, 200, 593.6));
  page.lines.push_back(Line("Two lines that both reach", 72, 540, 550));
  page.lines.push_back(Line("the right edge stay left", 72, 540, 536.8));
  const std::vector<BodyItem> items = BuildPageBody(page, Stats(), Headings(true));
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(Block(items[0]).alignment, Alignment::kCentre);
  EXPECT_EQ(Block(items[0]).leftIndent, 0);
  EXPECT_EQ(Block(items[0]).firstLineIndent, 0);
  EXPECT_EQ(Block(items[0]).headingLevel, 1);  // 20 pt against 12: one short line
  EXPECT_EQ(Block(items[1]).alignment, Alignment::kRight);
  EXPECT_EQ(Block(items[1]).leftIndent, 0);
  EXPECT_EQ(Block(items[2]).alignment, Alignment::kJustified);
  EXPECT_EQ(Block(items[3]).alignment, Alignment::kLeft);
}

TEST(PageBodyTest, MeasuresIndents) {
  PageContent page;
  page.lines.push_back(Line("Hanging first line at the edge", 72, 540, 700));
  page.lines.push_back(Line("continuation lines further in", 90, 540, 686.8));
  page.lines.push_back(Line("and in again", 90, 400, 673.6));
  page.lines.push_back(Line("Indented first line", 108, 540, 640));
  page.lines.push_back(Line("then at the edge", 72, 540, 626.8));
  page.lines.push_back(Line("and done.", 72, 300, 613.6));
  page.lines.push_back(Line("Slightly off", 73.5, 540, 580));
  const std::vector<BodyItem> items = BuildPageBody(page, Stats(), Headings(true));
  ASSERT_EQ(items.size(), 3u);
  EXPECT_NEAR(Block(items[0]).leftIndent, 18, 1e-9);
  EXPECT_NEAR(Block(items[0]).firstLineIndent, -18, 1e-9);
  EXPECT_NEAR(Block(items[1]).leftIndent, 0, 1e-9);
  EXPECT_NEAR(Block(items[1]).firstLineIndent, 36, 1e-9);
  EXPECT_EQ(Block(items[2]).leftIndent, 0);  // 1.5 pt in: below 2
  EXPECT_EQ(Block(items[2]).firstLineIndent, 0);
}

TEST(PageBodyTest, HeadingsOnlyWhenAsked) {
  PageContent page;
  page.lines.push_back(Line("Big", 72, 200, 700, 16));
  page.lines.push_back(Line("Body", 72, 540, 650));
  EXPECT_EQ(Block(BuildPageBody(page, Stats(), Headings(true))[0]).headingLevel, 2);
  EXPECT_EQ(Block(BuildPageBody(page, Stats(), Headings(false))[0]).headingLevel, 0);
}

TEST(PageBodyTest, ASingleCharacterIsNoHeading) {
  PageContent page;
  page.lines.push_back(Line("W", 72, 100, 700, 36));  // a drop capital
  page.lines.push_back(Line("ide", 72, 110, 650, 20));
  page.lines.push_back(Line("Body", 72, 540, 600));
  const std::vector<BodyItem> items = BuildPageBody(page, Stats(), Headings(true));
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(Block(items[0]).headingLevel, 0);
  EXPECT_EQ(Block(items[1]).headingLevel, 1);
}

// A right-to-left line: its text in logical order, its runs marked.
TextLine RtlLine(const std::string& text, double x0, double x1, double baseline) {
  TextLine line = Line(text, x0, x1, baseline);
  line.rightToLeft = true;
  for (TextRun& run : line.runs) run.rightToLeft = true;
  return line;
}

TEST(PageBodyTest, RightToLeftParagraphsAreMeasuredFromTheRightEdge) {
  PageContent page;
  page.lines.push_back(Line("A left-to-right line sets both edges of the text", 72, 540, 700));
  // Flush right: the start of a right-to-left line, not right alignment.
  page.lines.push_back(RtlLine("start", 300, 540, 660));
  // First line indented 18 points from the right edge, the others flush.
  page.lines.push_back(RtlLine("first", 100, 522, 620));
  page.lines.push_back(RtlLine("second", 90, 540, 606.8));
  page.lines.push_back(RtlLine("third", 300, 540, 593.6));
  // Ending at the left edge and starting far in: the end of the line.
  page.lines.push_back(RtlLine("end", 72, 200, 560));
  // Centred stays centred.
  page.lines.push_back(RtlLine("centre", 250, 362, 520));
  const std::vector<BodyItem> items = BuildPageBody(page, Stats(), Headings(true));
  ASSERT_EQ(Paragraphs(items), (std::vector<std::string>{
                                   "A left-to-right line sets both edges of the text", "start",
                                   "first second third", "end", "centre"}));
  EXPECT_FALSE(Block(items[0]).rightToLeft);
  EXPECT_TRUE(Block(items[1]).rightToLeft);
  EXPECT_EQ(Block(items[1]).alignment, Alignment::kLeft);
  EXPECT_EQ(Block(items[1]).leftIndent, 0);
  EXPECT_EQ(Block(items[2]).alignment, Alignment::kLeft);
  EXPECT_NEAR(Block(items[2]).leftIndent, 0, 1e-9);
  EXPECT_NEAR(Block(items[2]).firstLineIndent, 18, 1e-9);
  EXPECT_TRUE(Block(items[2]).runs.front().rightToLeft);
  EXPECT_EQ(Block(items[3]).alignment, Alignment::kRight);
  EXPECT_EQ(Block(items[4]).alignment, Alignment::kCentre);
}

TEST(PageBodyTest, ADirectionChangeStartsAParagraph) {
  PageContent page;
  page.lines.push_back(Line("left to right", 72, 540, 700));
  page.lines.push_back(RtlLine("right to left", 72, 540, 686.8));
  page.lines.push_back(Line("left to right again", 72, 540, 673.6));
  EXPECT_EQ(Paragraphs(BuildPageBody(page, Stats(), Headings(true))),
            (std::vector<std::string>{"left to right", "right to left", "left to right again"}));
}

PagePicture Picture(double top, double bottom) {
  PagePicture image;
  image.left = 100;
  image.right = 200;
  image.top = top;
  image.bottom = bottom;
  return image;
}

TEST(PageBodyTest, PlacesPicturesByHeight) {
  PageContent page;
  page.pictures = {Picture(300, 200), Picture(750, 710), Picture(100, 50), Picture(760, 720)};
  page.lines.push_back(Line("First", 72, 540, 690));
  page.lines.push_back(Line("Second", 72, 540, 400));
  const std::vector<BodyItem> items = BuildPageBody(page, Stats(), Headings(true));
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(std::get<PictureItem>(items[0]).index, 3u);  // highest first
  EXPECT_EQ(std::get<PictureItem>(items[1]).index, 1u);
  EXPECT_EQ(BlockText(Block(items[2])), "First");
  EXPECT_EQ(BlockText(Block(items[3])), "Second");
  EXPECT_EQ(std::get<PictureItem>(items[4]).index, 0u);
  EXPECT_EQ(std::get<PictureItem>(items[5]).index, 2u);
}

TEST(PageBodyTest, APictureJustBelowAParagraphTopStillComesFirst) {
  PageContent page;
  page.lines.push_back(Line("Text", 72, 540, 690));  // top 698.4
  page.pictures = {Picture(697.5, 600)};                // within 1 pt of it
  const std::vector<BodyItem> items = BuildPageBody(page, Stats(), Headings(true));
  ASSERT_EQ(items.size(), 2u);
  EXPECT_TRUE(std::holds_alternative<PictureItem>(items[0]));
}

TEST(PageBodyTest, ScannedPagesAndPagesWithoutTextYieldPicturesOnly) {
  PageContent page;
  page.pictures = {Picture(100, 50), Picture(700, 600)};
  page.lines.push_back(Line("ignored", 72, 540, 690));
  page.scanned = true;
  std::vector<BodyItem> items = BuildPageBody(page, Stats(), Headings(true));
  // A scan stands at its place on the page, carried by an empty paragraph.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(std::get<PictureItem>(items[0]).index, 0u);  // stored order
  EXPECT_EQ(std::get<PictureItem>(items[0]).place, PicturePlace::kBehindText);
  EXPECT_EQ(std::get<PictureItem>(items[1]).pageTop, 792 - 700);
  EXPECT_TRUE(std::get<TextBlock>(items[2]).runs.empty());
  page.scanned = false;
  page.lines.clear();
  items = BuildPageBody(page, Stats(), Headings(true));
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(std::get<PictureItem>(items[0]).index, 1u);  // by height
  EXPECT_TRUE(BuildPageBody(PageContent(), Stats(), Headings(true)).empty());
}

}  // namespace
}  // namespace leaf

namespace leaf {
namespace {

struct Box {
  double x0;
  double x1;
};

// A paragraph of lines 13.2 points apart (12 pt text), starting at `top`.
void AddParagraph(PageContent& page, const std::vector<Box>& boxes, double top,
                  const char* text = "text", double size = 12) {
  double baseline = top;
  for (const Box& b : boxes) {
    page.lines.push_back(Line(text, b.x0, b.x1, baseline, size));
    baseline -= 1.1 * size;
  }
}

// The alignment of the page's first paragraph; the others set the page's
// measure around it.
Alignment FirstAlignment(const PageContent& page) {
  const std::vector<BodyItem> items = BuildPageBody(page, Stats(), Headings(false));
  return items.empty() ? Alignment::kLeft : Block(items.front()).alignment;
}

// Ragged text on a column from 72 to 540: the lines end up to a few words
// short of the edge; one reaches it.
void AddRaggedContext(PageContent& page) {
  AddParagraph(page,
               {{72, 540}, {72, 510}, {72, 490}, {72, 522}, {72, 470}, {72, 515}, {72, 500},
                {72, 480}, {72, 525}, {72, 505}, {72, 495}, {72, 200}},
               400);
}

// Justified text on the same column: the full lines end on the edge.
void AddJustifiedContext(PageContent& page) {
  AddParagraph(page, {{72, 540}, {72, 539.5}, {72, 540}, {72, 539.6}, {72, 200}}, 400);
}

TEST(PageBodyTest, JustifiedOnlyWhenTheLinesEndOnTheColumnsEdgeWithinAFractionOfACharacter) {
  struct Case {
    const char* what;
    std::vector<Box> lines;
    bool justifiedPage;
    Alignment expected;
  } cases[] = {
      // Within 1.2 % of the measure, yet 3.5 points apart: ragged.
      {"long ragged lines", {{72, 536.5}, {72, 540}, {72, 300}}, false, Alignment::kLeft},
      {"long ragged lines, justified page", {{72, 536.5}, {72, 540}, {72, 300}}, true,
       Alignment::kLeft},
      {"ends on the edge", {{72, 540}, {72, 539.2}, {72, 300}}, true, Alignment::kJustified},
      {"first-line indent", {{90, 540}, {72, 539.5}, {72, 539.8}, {72, 300}}, true,
       Alignment::kJustified},
      // Agreeing with each other, but short of the column's edge.
      {"agree short of the edge", {{72, 520}, {72, 520.4}, {72, 300}}, false, Alignment::kLeft},
      // Two lines on the edge of a ragged page: chance, not a measure.
      {"on the edge of a ragged page", {{72, 540}, {72, 539.5}, {72, 300}}, false,
       Alignment::kLeft},
      {"two lines, justified page", {{72, 540}, {72, 300}}, true, Alignment::kJustified},
      {"two lines, ragged page", {{72, 540}, {72, 300}}, false, Alignment::kLeft},
      {"two full lines", {{72, 540}, {72, 540}}, true, Alignment::kLeft},
  };
  for (const Case& c : cases) {
    PageContent page;
    AddParagraph(page, c.lines, 700);
    if (c.justifiedPage) {
      AddJustifiedContext(page);
    } else {
      AddRaggedContext(page);
    }
    EXPECT_EQ(FirstAlignment(page), c.expected) << c.what;
  }
}

TEST(PageBodyTest, CjkLinesFilledCharacterByCharacterAreLeftAligned) {
  // 40 characters of 10 points: the column from 72 to 480 fits 40 and a
  // part, so every left-aligned line ends 8 points short of the edge at
  // 480 (set by a justified paragraph below, whose lines are stretched).
  const std::string chars = [] {
    std::string s;
    for (int i = 0; i < 40; ++i) s += "\xE4\xB8\xAD";  // U+4E2D
    return s;
  }();
  const auto cjkLine = [&chars](double x1, double baseline) {
    TextLine line = Line(chars, 72, x1, baseline, 10);
    line.charCount = 40;
    return line;
  };
  PageContent page;
  for (int i = 0; i < 3; ++i) page.lines.push_back(cjkLine(472, 700 - 11 * i));
  page.lines.push_back(Line("\xE4\xB8\xAD\xE4\xB8\xAD", 72, 92, 667, 10));
  for (int i = 0; i < 3; ++i) page.lines.push_back(cjkLine(480, 600 - 11 * i));
  page.lines.push_back(Line("\xE4\xB8\xAD\xE4\xB8\xAD", 72, 92, 567, 10));
  const std::vector<BodyItem> items = BuildPageBody(page, Stats(), Headings(false));
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(Block(items[0]).alignment, Alignment::kLeft);
  EXPECT_EQ(Block(items[1]).alignment, Alignment::kJustified);
}

TEST(PageBodyTest, CentredAndRightAlignedParagraphsOfSeveralLines) {
  struct Case {
    const char* what;
    std::vector<Box> lines;
    Alignment expected;
  } cases[] = {
      // Centres at 306 on the column from 72 to 540; the first line nearly full.
      {"centred", {{82, 530}, {200, 412}, {250, 362}}, Alignment::kCentre},
      {"centred pair", {{150, 462}, {230, 382}}, Alignment::kCentre},
      {"sender's address", {{420, 540}, {441, 540}, {432, 540}, {445, 540}}, Alignment::kRight},
      {"date and place", {{400, 540}, {450, 540}}, Alignment::kRight},
      // Both lines full and flush right, the first indented: no right block.
      {"indented pair", {{90, 540}, {72, 540}}, Alignment::kLeft},
      // Starts agree: an indented block, neither centred nor right.
      {"indented block", {{108, 500}, {108, 505}, {108, 300}}, Alignment::kLeft},
      // Ends agree, later starts agree: justified with a first-line indent.
      {"justified", {{90, 540}, {72, 540}, {72, 540}, {72, 300}}, Alignment::kJustified},
  };
  for (const Case& c : cases) {
    PageContent page;
    AddParagraph(page, c.lines, 700);
    AddJustifiedContext(page);
    EXPECT_EQ(FirstAlignment(page), c.expected) << c.what;
  }
}

TEST(PageBodyTest, ASingleLineIsCentredUnlessItStartsWhereOtherLinesDo) {
  PageContent page;
  page.lines.push_back(Line("Title a little off the centre", 200, 430, 740, 16));
  page.lines.push_back(Line("-a", 72, 90, 700));
  page.lines.push_back(Line("A definition's body, indented", 108, 500, 686.8));
  page.lines.push_back(Line("-b", 72, 90, 660));
  page.lines.push_back(Line("Another body in two lines that", 108, 540, 646.8));
  page.lines.push_back(Line("ends here.", 108, 200, 633.6));
  const std::vector<BodyItem> items = BuildPageBody(page, Stats(), Headings(false));
  ASSERT_EQ(Paragraphs(items).size(), 5u);
  EXPECT_EQ(Block(items[0]).alignment, Alignment::kCentre);
  EXPECT_EQ(Block(items[2]).alignment, Alignment::kLeft);
  EXPECT_NEAR(Block(items[2]).leftIndent, 36, 1e-9);
}

TEST(PageBodyTest, MeasuresIndentsAndAlignmentInTheParagraphsOwnColumn) {
  PageContent page;
  // A one-column introduction across the page, then two columns: the left
  // from 72 to 290, the right from 320 to 540.
  AddParagraph(page, {{72, 540}, {72, 540}, {72, 300}}, 760, "Intro");
  AddParagraph(page, {{72, 290}, {72, 290}, {72, 289.5}, {72, 200}}, 700, "Left");
  AddParagraph(page, {{72, 290}, {90, 290}, {90, 290}, {90, 150}}, 640, "Hanging");
  AddParagraph(page, {{338, 540}, {320, 540}, {320, 539.6}, {320, 400}}, 700, "Indented");
  AddParagraph(page, {{320, 520}}, 640, "1. Ends near the edge");
  AddParagraph(page, {{340, 540}, {320, 540}}, 610, "Right");
  const std::vector<BodyItem> items = BuildPageBody(page, Stats(), Headings(false));
  ASSERT_EQ(Paragraphs(items).size(), 6u);
  const auto& intro = Block(items[0]);
  EXPECT_EQ(intro.alignment, Alignment::kJustified);
  EXPECT_EQ(intro.leftIndent, 0);
  const auto& left = Block(items[1]);
  EXPECT_EQ(left.alignment, Alignment::kJustified);
  EXPECT_EQ(left.leftIndent, 0);
  EXPECT_EQ(left.firstLineIndent, 0);
  const auto& hanging = Block(items[2]);
  EXPECT_NEAR(hanging.leftIndent, 18, 1e-9);
  EXPECT_NEAR(hanging.firstLineIndent, -18, 1e-9);
  // Right column: from its own left edge at 320, not the page's at 72.
  const auto& indented = Block(items[3]);
  EXPECT_EQ(indented.alignment, Alignment::kJustified);
  EXPECT_NEAR(indented.leftIndent, 0, 1e-9);
  EXPECT_NEAR(indented.firstLineIndent, 18, 1e-9);
  EXPECT_EQ(Block(items[4]).alignment, Alignment::kLeft);  // starts at its column's edge
  EXPECT_EQ(Block(items[4]).leftIndent, 0);
  EXPECT_EQ(Block(items[5]).alignment, Alignment::kLeft);
  EXPECT_NEAR(Block(items[5]).firstLineIndent, 20, 1e-9);
}

}  // namespace
}  // namespace leaf
