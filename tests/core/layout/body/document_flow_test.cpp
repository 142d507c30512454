// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/body/document_flow.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/model/table.h"

namespace leaf {
namespace {

BodyItem Paragraph() { return TextBlock{}; }

// A table of one row over columns of these widths, from x = 72.
BodyItem Table(std::vector<double> widths) {
  TableItem table;
  table.left = 72;
  table.columns = std::move(widths);
  TableRow row;
  for (size_t c = 0; c < table.columns.size(); ++c) {
    TableCell cell;
    cell.column = static_cast<int32_t>(c);
    row.cells.push_back(cell);
  }
  table.rows.push_back(row);
  return table;
}

BodyItem Picture(bool behindText = false) {
  PictureItem picture;
  if (behindText) picture.place = PicturePlace::kBehindText;
  return picture;
}

BodyItem Columns(double gutter) { return ColumnsStart{{{72, 300}, {300 + gutter, 540}}}; }

BodyItem End() { return ColumnsEnd{}; }

// The items as letters: P paragraph, T table (with its rows), I picture,
// B picture behind text, S section start, [ and ] columns; "!" before an
// item that starts a new page.
std::string Letters(const std::vector<BodyItem>& items) {
  struct Letter {
    std::string operator()(const TextBlock& block) const {
      return block.pageBreakBefore ? "!P" : "P";
    }
    std::string operator()(const TableItem& table) const {
      return (table.pageBreakBefore ? "!T" : "T") + std::to_string(table.rows.size());
    }
    std::string operator()(const PictureItem& picture) const {
      return picture.place == PicturePlace::kBehindText ? "B" : picture.pageBreakBefore ? "!I" : "I";
    }
    std::string operator()(const NewSection&) const { return "S"; }
    std::string operator()(const ColumnsStart&) const { return "["; }
    std::string operator()(const ColumnsEnd&) const { return "]"; }
  };
  std::string out;
  for (const BodyItem& item : items) out += std::visit(Letter{}, item);
  return out;
}

std::vector<SectionStart> Sections(std::vector<size_t> firstPages) {
  std::vector<SectionStart> sections;
  for (size_t first : firstPages) sections.push_back({first, SectionGeometry{}});
  return sections;
}

// Each page's items in, what the flow settles after each page and at the end out.
std::vector<std::string> Flow(DocumentFlow& flow, std::vector<std::vector<BodyItem>> pages,
                              const std::vector<bool>& scanned = {}) {
  std::vector<std::string> settled;
  for (size_t p = 0; p < pages.size(); ++p) {
    const bool isScan = p < scanned.size() && scanned[p];
    settled.push_back(Letters(flow.AddPage(p, std::move(pages[p]), isScan)));
  }
  settled.push_back(Letters(flow.Finish()));
  return settled;
}

TEST(DocumentFlowTest, APagesFirstTableContinuesTheTableThePageBeforeEndedWith) {
  DocumentFlow flow(Sections({0}), false);
  EXPECT_EQ(Flow(flow, {{Paragraph(), Table({100, 100})},
                        {Table({100, 100})},
                        {Table({50, 50, 100})},
                        {Table({100, 100}), Paragraph()}}),
            (std::vector<std::string>{"P", "", "", "T4P", ""}))
      << "four pages' tables are one: a grid whose columns are among the other's goes on in it";

  // Another grid, a table after other items, or one on a page starting a
  // section (other paper) starts a table of its own.
  DocumentFlow other(Sections({0, 2}), false);
  EXPECT_EQ(Flow(other, {{Table({100, 100})},
                         {Table({300, 100})},
                         {Table({300, 100})},
                         {Paragraph(), Table({300, 100})}}),
            (std::vector<std::string>{"", "T1", "T1S", "T1P", "T1"}));
}

TEST(DocumentFlowTest, ColumnsThatGoOnOnTheNextPageStayOneStretch) {
  DocumentFlow flow(Sections({0}), false);
  EXPECT_EQ(Flow(flow, {{Paragraph(), Columns(20), Paragraph(), End()},
                        {Columns(24), Paragraph(), End()},
                        {Columns(60), Paragraph(), End(), Paragraph()}}),
            (std::vector<std::string>{"P[P", "P", "][P]P", ""}))
      << "gutters 4 points apart are the same columns, 40 apart are not";

  // A table held back is written before the columns change; columns that
  // end with the last page end once it is in.
  DocumentFlow last(Sections({0}), false);
  EXPECT_EQ(Flow(last, {{Table({100}), Columns(20), Paragraph(), End()}}),
            (std::vector<std::string>{"T1[P", "]"}));
}

TEST(DocumentFlowTest, PagesStartNewPagesWhenAskedOrScannedAndSectionsStartTheirOwn) {
  DocumentFlow asked(Sections({0}), true);
  EXPECT_EQ(Flow(asked, {{Paragraph(), Paragraph()}, {Picture(true), Paragraph()}, {Picture()}}),
            (std::vector<std::string>{"PP", "B!P", "!I", ""}))
      << "a picture behind the text leaves the page break to the paragraph carrying it";

  DocumentFlow scans(Sections({0, 2}), false);
  EXPECT_EQ(Flow(scans, {{Picture()}, {Picture()}, {Picture()}, {Paragraph()}},
                 {true, true, true, false}),
            (std::vector<std::string>{"I", "!I", "SI", "P", ""}))
      << "the first page and a section's first page need no break";
}

}  // namespace
}  // namespace leaf

namespace leaf {
namespace {

BodyItem ParagraphAt(double boxTop) {
  TextBlock block;
  block.boxTop = boxTop;
  return block;
}

double SpaceBefore(const BodyItem& item) { return std::get<TextBlock>(item).spaceBefore; }

// A page that leaves more than a quarter of its text area empty below its
// end (a chapter's end) has the next page start a new page; one that ends a
// few lines short, or holds nothing, does not.
TEST(DocumentFlowTest, APageAfterOneThatEndsShortStartsANewPage) {
  std::vector<SectionStart> sections = Sections({0});
  sections[0].geometry = {612, 792, 72, 72, 72, 72};  // a text area 648 points high
  DocumentFlow flow(sections, false, {72 + 20, 72 + 200, 72 + 100, -1});
  EXPECT_EQ(Flow(flow, {{Paragraph()}, {Paragraph()}, {Paragraph()}, {Paragraph()}, {Paragraph()}}),
            (std::vector<std::string>{"P", "P", "!P", "P", "P", ""}));
}

// A page's first paragraph starts as far below its section's top margin as
// on the page; nothing else of the page, and nothing above the margin or
// below a picture that comes first, gets space before.
TEST(DocumentFlowTest, APagesFirstParagraphKeepsItsDistanceBelowTheTopMargin) {
  std::vector<SectionStart> sections = Sections({0, 2});
  sections[0].geometry.top = 60;
  sections[1].geometry.top = 100;
  DocumentFlow flow(sections, false);
  std::vector<BodyItem> out = flow.AddPage(0, {ParagraphAt(90), ParagraphAt(200)}, false);
  EXPECT_DOUBLE_EQ(SpaceBefore(out[0]), 30);
  EXPECT_DOUBLE_EQ(SpaceBefore(out[1]), 0);
  out = flow.AddPage(1, {ParagraphAt(50)}, false);
  EXPECT_DOUBLE_EQ(SpaceBefore(out[0]), 0);
  out = flow.AddPage(2, {ParagraphAt(130)}, false);  // the second section's margin
  ASSERT_EQ(out.size(), 2u);
  EXPECT_DOUBLE_EQ(SpaceBefore(out[1]), 30);
  out = flow.AddPage(3, {Picture(), ParagraphAt(400)}, false);
  EXPECT_DOUBLE_EQ(SpaceBefore(out[1]), 0);
  out = flow.AddPage(4, {ParagraphAt(-1)}, false);  // unknown place
  EXPECT_DOUBLE_EQ(SpaceBefore(out[0]), 0);
}

}  // namespace
}  // namespace leaf

namespace leaf {
namespace {

// A body paragraph of one run of 11 points whose last line wrapped.
TextBlock Prose(const std::string& text) {
  TextBlock block;
  TextRun run;
  run.text = text;
  run.size = 11;
  block.runs.push_back(run);
  block.endsFullLine = true;
  return block;
}

std::string TextOf(const TextBlock& block) {
  std::string text;
  for (const TextRun& run : block.runs) text += run.text;
  return text;
}

TEST(DocumentFlowTest, AParagraphGoesOnIntoTheNextPagesFirstWhereItContinuesIt) {
  // The page's last paragraph waits; the next page's first joins it, with
  // its links renumbered after the first one's and its bookmarks, keeping
  // the first one's start and taking the second one's space after.
  TextBlock held = Prose("the sentence runs over the");
  held.runs[0].link = 0;
  held.links.push_back({LinkKind::kWeb, "https://example.org/a"});
  held.spaceBefore = 6;
  TextBlock next = Prose("break and ends.");
  next.runs[0].link = 0;
  next.links.push_back({LinkKind::kWeb, "https://example.org/b"});
  next.bookmarks.push_back("place");
  next.spaceAfter = 9;
  next.boxTop = 100;
  std::vector<SectionStart> sections = Sections({0});
  sections[0].geometry.top = 72;
  DocumentFlow flow(sections, false);
  EXPECT_TRUE(flow.AddPage(0, {Paragraph(), held}, false).size() == 1);
  const std::vector<BodyItem> out = flow.AddPage(1, {next, Paragraph()}, false);
  ASSERT_EQ(Letters(out), "PP");
  const TextBlock& joined = std::get<TextBlock>(out[0]);
  EXPECT_EQ(TextOf(joined), "the sentence runs over the break and ends.");
  ASSERT_EQ(joined.links.size(), 2u);
  EXPECT_EQ(joined.runs.front().link, 0);
  EXPECT_EQ(joined.runs.back().link, 1);  // the space between belongs to neither
  EXPECT_EQ(joined.links[1].target, "https://example.org/b");
  EXPECT_EQ(joined.bookmarks, std::vector<std::string>{"place"});
  EXPECT_EQ(joined.spaceBefore, 6);
  EXPECT_EQ(joined.spaceAfter, 9);
  EXPECT_FALSE(joined.pageBreakBefore);
  EXPECT_EQ(Letters(flow.Finish()), "");
}

TEST(DocumentFlowTest, AParagraphStaysApartFromTheNextPagesFirstUnlessItsSentenceGoesOn) {
  struct Case {
    const char* name;
    void (*change)(TextBlock& held, TextBlock& next);
    bool pageBreaks = false;
    bool scanned = false;
    std::vector<size_t> sections = {0};
  };
  const Case cases[] = {
      {"joined", [](TextBlock&, TextBlock&) {}},
      {"the sentence ended", [](TextBlock& held, TextBlock&) { held.runs[0].text += "."; }},
      {"its last line ended short", [](TextBlock& held, TextBlock&) { held.endsFullLine = false; }},
      {"a capital starts the next", [](TextBlock&, TextBlock& next) { next.runs[0].text = "Break"; }},
      {"the next has a first-line indent",
       [](TextBlock&, TextBlock& next) { next.firstLineIndent = 18; }},
      {"the next is indented", [](TextBlock&, TextBlock& next) { next.leftIndent = 36; }},
      {"the next is a heading", [](TextBlock&, TextBlock& next) { next.headingLevel = 2; }},
      {"the next is a list item", [](TextBlock&, TextBlock& next) { next.list.list = 0; }},
      {"the next is centred",
       [](TextBlock&, TextBlock& next) { next.alignment = Alignment::kCentre; }},
      {"another size", [](TextBlock&, TextBlock& next) { next.runs[0].size = 9; }},
      {"pages start new pages", [](TextBlock&, TextBlock&) {}, true},
      {"the next page is scanned", [](TextBlock&, TextBlock&) {}, false, true},
      {"a section starts", [](TextBlock&, TextBlock&) {}, false, false, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextBlock held = Prose("the sentence runs over the");
    TextBlock next = Prose("break and ends.");
    c.change(held, next);
    DocumentFlow flow(Sections(c.sections), c.pageBreaks);
    std::vector<std::vector<BodyItem>> pages = {{held}, {next}};
    size_t paragraphs = 0;
    for (size_t p = 0; p < pages.size(); ++p) {
      for (const BodyItem& item : flow.AddPage(p, std::move(pages[p]), p == 1 && c.scanned)) {
        paragraphs += std::holds_alternative<TextBlock>(item);
      }
    }
    for (const BodyItem& item : flow.Finish()) paragraphs += std::holds_alternative<TextBlock>(item);
    EXPECT_EQ(paragraphs, std::string(c.name) == "joined" ? 1u : 2u);
  }
}

}  // namespace
}  // namespace leaf
