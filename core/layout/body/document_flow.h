// SPDX-License-Identifier: BSD-3-Clause
// The pages' bodies joined into the document's, page after page: a table a
// page ends with waits for the next page, whose first table may continue
// it; columns that end with one page and start again alike on the next stay
// one stretch of columns; a new section starts with the first page on other
// paper; the first item of a page starts a new page where the conversion or
// a scanned page asks for one, where the page before ended well short
// of the page's end (a chapter's end), or where it held only pictures at
// their places, which take no room in the text's flow; a page's first
// paragraph keeps its distance from the section's top margin as space
// before; and a paragraph a page ends in mid-sentence goes on with the next
// page's first one where that continues it.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "core/layout/document/document_stats.h"
#include "core/layout/document/sections.h"
#include "core/model/body.h"

namespace leaf {

class DocumentFlow {
 public:
  // `sections` as ComputeSections gives them; with `pageBreaks` every page
  // starts a new page, otherwise scanned ones do and those after a page that
  // ends short; `pageEnds` are the pages' ContentEnd (none: none ends short).
  // `stats` (null: none known) tell a broken word from a hyphenated one
  // where a paragraph is joined across pages; they must outlive the flow.
  DocumentFlow(std::vector<SectionStart> sections, bool pageBreaks,
               std::vector<double> pageEnds = {}, const DocumentStats* stats = nullptr);

  // Takes the items of page `page` (pages come in order, each once) and
  // returns, in order, the items settled so far: the page's own, where it
  // starts a section its section start first, and the table held back from
  // the page before when this page does not continue it, and likewise the
  // paragraph held back from the page before (joined with this page's first
  // one when that continues it). Picture items are never held back, so those
  // returned belong to this page. Every item returned is final: page breaks
  // are set, and a column start or end stands where the columns really change.
  std::vector<BodyItem> AddPage(size_t page, std::vector<BodyItem> items, bool scanned);

  // Once the last page is in: what is still held back.
  std::vector<BodyItem> Finish();

 private:
  // Whether the page before `page`, in the same section, ended short.
  bool PageBeforeEndsShort(size_t page) const;
  // Moves the table held back, if any, to `out`.
  void ReleaseTable(std::vector<BodyItem>& out);
  // Moves the paragraph held back, if any, to `out`.
  void ReleaseParagraph(std::vector<BodyItem>& out);

  std::vector<SectionStart> sections_;
  bool pageBreaks_ = false;
  std::vector<double> pageEnds_;
  size_t nextSection_ = 1;  // the first section starts with the document
  size_t sectionOfPage_ = 0;  // the section of the page being added
  bool firstOfDocument_ = true;
  // The page before held pictures at their places and nothing in the text's flow.
  bool afterPlacedPicturesOnly_ = false;
  // A page's last table, until the next page's first item tells whether
  // that page continues it.
  std::optional<TableItem> heldTable_;
  // A page's last paragraph when it ends in mid-sentence, until the next
  // page's first item tells whether that page goes on with it.
  std::optional<TextBlock> heldParagraph_;
  const DocumentStats* stats_ = nullptr;
  // The columns of the last stretch set in columns, and whether it has
  // ended without another having started yet: the next stretch with the
  // same columns (on the next page, say) goes on in it.
  std::vector<ColumnSpan> openColumns_;
  bool columnsEnding_ = false;
};

}  // namespace leaf
