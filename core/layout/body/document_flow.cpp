// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/body/document_flow.h"

#include <utility>

#include "core/layout/paragraphs/columns.h"
#include "core/layout/tables/tables.h"

namespace leaf {
namespace {

BodyItem ColumnsEnd() {
  BodyItem item;
  item.kind = BodyItemKind::kColumnsEnd;
  return item;
}

}  // namespace

DocumentFlow::DocumentFlow(std::vector<SectionStart> sections, bool pageBreaks)
    : sections_(std::move(sections)), pageBreaks_(pageBreaks) {}

void DocumentFlow::ReleaseTable(std::vector<BodyItem>& out) {
  if (!holding_) return;
  out.push_back(std::move(heldTable_));
  heldTable_ = BodyItem{};
  holding_ = false;
}

std::vector<BodyItem> DocumentFlow::AddPage(size_t page, std::vector<BodyItem> items,
                                            bool scanned) {
  std::vector<BodyItem> out;
  out.reserve(items.size() + 2);
  // A new section starts on a new page of its own.
  bool sectionStart = false;
  if (nextSection_ < sections_.size() && sections_[nextSection_].firstPage == page) {
    BodyItem start;
    start.kind = BodyItemKind::kSectionStart;
    start.section = sections_[nextSection_++].geometry;
    items.insert(items.begin(), std::move(start));
  }
  bool firstOfPage = true;
  for (BodyItem& item : items) {
    // A table held back belongs before any change of columns.
    if (item.kind == BodyItemKind::kColumnsEnd) {
      ReleaseTable(out);
      columnsEnding_ = true;  // unless the next items go on in the same columns
      continue;
    }
    if (item.kind == BodyItemKind::kColumnsStart) {
      ReleaseTable(out);
      if (columnsEnding_ && SameColumns(openColumns_, item.columns)) {
        columnsEnding_ = false;
        continue;
      }
      if (columnsEnding_) out.push_back(ColumnsEnd());
      columnsEnding_ = false;
      openColumns_ = item.columns;
      out.push_back(std::move(item));
      continue;
    }
    if (columnsEnding_) {
      out.push_back(ColumnsEnd());
      columnsEnding_ = false;
    }
    if (item.kind == BodyItemKind::kTable && firstOfPage && !sectionStart && holding_ &&
        ContinueTable(heldTable_.table, item.table)) {
      firstOfPage = false;
      continue;
    }
    ReleaseTable(out);
    if (item.kind == BodyItemKind::kSectionStart) {
      out.push_back(std::move(item));
      sectionStart = true;
      continue;
    }
    const bool pageBreak = !firstOfDocument_ && firstOfPage && !sectionStart &&
                           (pageBreaks_ || scanned);
    if (item.kind == BodyItemKind::kParagraph) {
      item.block.pageBreakBefore = pageBreak;
      out.push_back(std::move(item));
    } else if (item.kind == BodyItemKind::kTable) {
      item.table.pageBreakBefore = pageBreak;
      heldTable_ = std::move(item);
      holding_ = true;
    } else if (item.picture.behindText) {
      // Carried by the next paragraph: the page break waits for that one.
      out.push_back(std::move(item));
      continue;
    } else {
      item.picture.pageBreakBefore = pageBreak;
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
  if (columnsEnding_) out.push_back(ColumnsEnd());
  columnsEnding_ = false;
  return out;
}

}  // namespace leaf
