// SPDX-License-Identifier: BSD-3-Clause
// The pages' bodies joined into the document's, page after page: a table a
// page ends with waits for the next page, whose first table may continue
// it; columns that end with one page and start again alike on the next stay
// one stretch of columns; a new section starts with the first page on other
// paper; and the first item of a page starts a new page where the
// conversion or a scanned page asks for one.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "core/layout/document/sections.h"
#include "core/model/body.h"

namespace leaf {

class DocumentFlow {
 public:
  // `sections` as ComputeSections gives them; with `pageBreaks` every page
  // starts a new page, otherwise only scanned ones do.
  DocumentFlow(std::vector<SectionStart> sections, bool pageBreaks);

  // Takes the items of page `page` (pages come in order, each once) and
  // returns, in order, the items settled so far: the page's own, where it
  // starts a section its section start first, and the table held back from
  // the page before when this page does not continue it. Picture items are
  // never held back, so those returned belong to this page. Every item
  // returned is final: page breaks are set, and a column start or end
  // stands where the columns really change.
  std::vector<BodyItem> AddPage(size_t page, std::vector<BodyItem> items, bool scanned);

  // Once the last page is in: what is still held back.
  std::vector<BodyItem> Finish();

 private:
  // Moves the table held back, if any, to `out`.
  void ReleaseTable(std::vector<BodyItem>& out);

  std::vector<SectionStart> sections_;
  bool pageBreaks_ = false;
  size_t nextSection_ = 1;  // the first section starts with the document
  bool firstOfDocument_ = true;
  // A page's last table, until the next page's first item tells whether
  // that page continues it.
  std::optional<TableItem> heldTable_;
  // The columns of the last stretch set in columns, and whether it has
  // ended without another having started yet: the next stretch with the
  // same columns (on the next page, say) goes on in it.
  std::vector<ColumnSpan> openColumns_;
  bool columnsEnding_ = false;
};

}  // namespace leaf
