// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/body/document_flow.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "core/layout/paragraphs/columns.h"
#include "core/layout/tables/tables.h"

namespace leaf {

namespace {

// A page ends short when more than a quarter of its text area is left empty
// below its last line or picture: the text after it was set on a new page
// on purpose (a chapter, an appendix), since the lines a page leaves empty
// to keep a paragraph's lines or a heading with the text after it are far
// fewer. Let to flow on, that text would close up under it.
constexpr double kShortPageShare = 0.25;

}  // namespace

DocumentFlow::DocumentFlow(std::vector<SectionStart> sections, bool pageBreaks,
                           std::vector<double> pageEnds)
    : sections_(std::move(sections)), pageBreaks_(pageBreaks), pageEnds_(std::move(pageEnds)) {}

bool DocumentFlow::PageBeforeEndsShort(size_t page) const {
  if (page == 0 || page > pageEnds_.size() || sections_.empty()) return false;
  const double end = pageEnds_[page - 1];
  const SectionGeometry& g = sections_[sectionOfPage_].geometry;
  const double area = g.height - g.top - g.bottom;
  return end >= 0 && area > 0 && end - g.bottom > kShortPageShare * area;
}

void DocumentFlow::ReleaseTable(std::vector<BodyItem>& out) {
  if (!heldTable_) return;
  out.emplace_back(std::move(*heldTable_));
  heldTable_.reset();
}

std::vector<BodyItem> DocumentFlow::AddPage(size_t page, std::vector<BodyItem> items,
                                            bool scanned) {
  std::vector<BodyItem> out;
  out.reserve(items.size() + 2);
  // A new section starts on a new page of its own.
  bool sectionStart = false;
  if (nextSection_ < sections_.size() && sections_[nextSection_].firstPage == page) {
    items.insert(items.begin(), NewSection{sections_[nextSection_++].geometry});
  }
  // The section the page lies in: its first paragraph starts as far below
  // the section's top margin as it does on the page.
  while (sectionOfPage_ + 1 < sections_.size() && sections_[sectionOfPage_ + 1].firstPage <= page) {
    ++sectionOfPage_;
  }
  const double topMargin = sections_.empty() ? 0 : sections_[sectionOfPage_].geometry.top;
  const bool afterShortPage = PageBeforeEndsShort(page) || afterPlacedPicturesOnly_;
  bool inFlow = false;  // the page has something in the text's flow
  bool placed = false;  // and pictures at their places
  for (const BodyItem& item : items) {
    if (const PictureItem* picture = std::get_if<PictureItem>(&item)) {
      (picture->AtItsPlace() ? placed : inFlow) = true;
    } else if (const TextBlock* block = std::get_if<TextBlock>(&item)) {
      inFlow = inFlow || !block->runs.empty();
    } else if (std::holds_alternative<TableItem>(item)) {
      inFlow = true;
    }
  }
  afterPlacedPicturesOnly_ = placed && !inFlow;
  bool firstOfPage = true;
  for (BodyItem& item : items) {
    // A table held back belongs before any change of columns.
    if (std::holds_alternative<ColumnsEnd>(item)) {
      ReleaseTable(out);
      columnsEnding_ = true;  // unless the next items go on in the same columns
      continue;
    }
    if (ColumnsStart* start = std::get_if<ColumnsStart>(&item)) {
      ReleaseTable(out);
      if (columnsEnding_ && SameColumns(openColumns_, start->columns)) {
        columnsEnding_ = false;
        continue;
      }
      if (columnsEnding_) out.emplace_back(ColumnsEnd{});
      columnsEnding_ = false;
      openColumns_ = start->columns;
      out.push_back(std::move(item));
      continue;
    }
    if (columnsEnding_) {
      out.emplace_back(ColumnsEnd{});
      columnsEnding_ = false;
    }
    TableItem* table = std::get_if<TableItem>(&item);
    if (table != nullptr && firstOfPage && !sectionStart && heldTable_ &&
        ContinueTable(*heldTable_, *table)) {
      firstOfPage = false;
      continue;
    }
    ReleaseTable(out);
    if (std::holds_alternative<NewSection>(item)) {
      out.push_back(std::move(item));
      sectionStart = true;
      continue;
    }
    const bool pageBreak = !firstOfDocument_ && firstOfPage && !sectionStart &&
                           (pageBreaks_ || scanned || afterShortPage);
    if (table != nullptr) {
      table->pageBreakBefore = pageBreak;
      heldTable_ = std::move(*table);
    } else if (PictureItem* picture = std::get_if<PictureItem>(&item)) {
      // At its place on the page, it is carried by the next paragraph: the
      // page break waits for that one.
      if (picture->AtItsPlace()) {
        out.push_back(std::move(item));
        continue;
      }
      picture->pageBreakBefore = pageBreak;
      out.push_back(std::move(item));
    } else {
      TextBlock& block = std::get<TextBlock>(item);
      block.pageBreakBefore = pageBreak;
      if (firstOfPage && block.boxTop >= 0) block.spaceBefore = std::max(block.boxTop - topMargin, 0.0);
      out.push_back(std::move(item));
    }
    firstOfDocument_ = false;
    firstOfPage = false;
  }
  return out;
}

std::vector<BodyItem> DocumentFlow::Finish() {
  std::vector<BodyItem> out;
  ReleaseTable(out);
  if (columnsEnding_) out.emplace_back(ColumnsEnd{});
  columnsEnding_ = false;
  return out;
}

}  // namespace leaf
