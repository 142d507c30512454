// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/body/document_flow.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/model/table.h"

namespace leaf {
namespace {

BodyItem Paragraph() { return BodyItem{}; }

// A table of one row over columns of these widths, from x = 72.
BodyItem Table(std::vector<double> widths) {
  BodyItem item;
  item.kind = BodyItemKind::kTable;
  item.table.left = 72;
  item.table.columns = std::move(widths);
  TableRow row;
  for (size_t c = 0; c < item.table.columns.size(); ++c) {
    TableCell cell;
    cell.column = static_cast<int32_t>(c);
    row.cells.push_back(cell);
  }
  item.table.rows.push_back(row);
  return item;
}

BodyItem Picture(bool behindText = false) {
  BodyItem item;
  item.kind = BodyItemKind::kPicture;
  item.picture.behindText = behindText;
  return item;
}

BodyItem ColumnsStart(double gutter) {
  BodyItem item;
  item.kind = BodyItemKind::kColumnsStart;
  item.columns = {{72, 300}, {300 + gutter, 540}};
  return item;
}

BodyItem ColumnsEnd() {
  BodyItem item;
  item.kind = BodyItemKind::kColumnsEnd;
  return item;
}

// The items as letters: P paragraph, T table (with its rows), I picture,
// B picture behind text, S section start, [ and ] columns; "!" before an
// item that starts a new page.
std::string Letters(const std::vector<BodyItem>& items) {
  std::string out;
  for (const BodyItem& item : items) {
    switch (item.kind) {
      case BodyItemKind::kParagraph:
        out += item.block.pageBreakBefore ? "!P" : "P";
        break;
      case BodyItemKind::kTable:
        out += item.table.pageBreakBefore ? "!T" : "T";
        out += std::to_string(item.table.rows.size());
        break;
      case BodyItemKind::kPicture:
        out += item.picture.behindText ? "B" : item.picture.pageBreakBefore ? "!I" : "I";
        break;
      case BodyItemKind::kSectionStart:
        out += "S";
        break;
      case BodyItemKind::kColumnsStart:
        out += "[";
        break;
      case BodyItemKind::kColumnsEnd:
        out += "]";
        break;
    }
  }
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
  EXPECT_EQ(Flow(flow, {{Paragraph(), ColumnsStart(20), Paragraph(), ColumnsEnd()},
                        {ColumnsStart(24), Paragraph(), ColumnsEnd()},
                        {ColumnsStart(60), Paragraph(), ColumnsEnd(), Paragraph()}}),
            (std::vector<std::string>{"P[P", "P", "][P]P", ""}))
      << "gutters 4 points apart are the same columns, 40 apart are not";

  // A table held back is written before the columns change; columns that
  // end with the last page end once it is in.
  DocumentFlow last(Sections({0}), false);
  EXPECT_EQ(Flow(last, {{Table({100}), ColumnsStart(20), Paragraph(), ColumnsEnd()}}),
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
