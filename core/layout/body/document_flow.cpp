// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/body/document_flow.h"

#include <utility>
#include <variant>

#include "core/layout/paragraphs/columns.h"
#include "core/layout/tables/tables.h"

namespace leaf {

DocumentFlow::DocumentFlow(std::vector<SectionStart> sections, bool pageBreaks)
    : sections_(std::move(sections)), pageBreaks_(pageBreaks) {}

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
                           (pageBreaks_ || scanned);
    if (table != nullptr) {
      table->pageBreakBefore = pageBreak;
      heldTable_ = std::move(*table);
    } else if (PictureItem* picture = std::get_if<PictureItem>(&item)) {
      // Behind the text, it is carried by the next paragraph: the page break
      // waits for that one.
      if (picture->behindText) {
        out.push_back(std::move(item));
        continue;
      }
      picture->pageBreakBefore = pageBreak;
      out.push_back(std::move(item));
    } else {
      std::get<TextBlock>(item).pageBreakBefore = pageBreak;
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
