// SPDX-License-Identifier: BSD-3-Clause
// The document's structure over all its pages: headings from the tags or the
// outline, contents entries, hyperlinks and the bookmarks they lead to, and
// lists. Used only when the conversion asks for structure.
//
// The driver plans once all pages are read (after header removal), builds
// each page's blocks with the page's hints, hands them over page by page,
// and finishes once every page is in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/layout/body/page_body.h"
#include "core/layout/structure/lists.h"
#include "core/model/body.h"
#include "core/model/page.h"
#include "core/model/raw_structure.h"

namespace leaf {

class DocumentStructure {
 public:
  // Plans the lines of every page: headings from tagged H elements when the
  // document has any (tags then decide every line), else from the outline
  // entries whose titles match lines of their pages (the size rule still
  // decides the other paragraphs: a document's title is rarely in its
  // outline); contents entries; tagged list items.
  DocumentStructure(const std::vector<PageContent>& pages, const RawOutline& outline);

  // The hints for BuildPageBody on page `page`.
  const PageHints& Hints(size_t page) const { return pages_[page].hints; }

  // A page's items, built with Hints(page), and the lines they came from:
  // contents entries are rewritten, and what the page's paragraphs say
  // about links, headings and lists is noted. Pages come in order; the
  // items must stay where they are until Finish.
  void AddPage(size_t page, const PageContent& content, std::vector<BodyItem>& items,
               const std::vector<ItemLines>& itemLines);

  // Once every page is in: runs get their hyperlinks, the paragraphs that
  // links lead to their bookmarks, list items their lists. Returns the
  // document's lists.
  std::vector<ListInstance> Finish();

  // What the structure found, for measurements.
  struct Counts {
    int32_t outlineEntries = 0;  // entries that lead to a page of the document
    int32_t outlineHeadings = 0;  // of those, entries that name a heading
    int32_t linksOnText = 0;      // usable links that cover some text
    int32_t hyperlinks = 0;       // of those, links that became hyperlinks
    int32_t lists = 0;
  };
  const Counts& counts() const { return counts_; }

 private:
  struct PagePlan {
    PageHints hints;
    std::vector<int32_t> listDepth;  // per line: its tagged list item's depth; -1 none
  };
  // A paragraph as the document-wide passes see it.
  struct Paragraph {
    TextBlock* block = nullptr;
    size_t page = 0;
    double top = 0;            // its first line's top and bottom, in its page's space
    double firstBottom = 0;
    std::string headingKey;    // TitleKey of a heading's text; empty otherwise
    std::string contentsKey;   // TitleKey of a contents entry's title without a link
    ListCandidate list;
  };
  // A link of a page, with the text its runs show (of a contents entry,
  // the title's).
  struct LinkUse {
    PageLink link;
    bool onText = false;
    std::string text;
    std::string bookmark;  // kPlace, once resolved: the bookmark it leads to
    bool resolved = false;
  };

  bool PlanTaggedLines(const std::vector<PageContent>& pages);
  void PlanOutline(const std::vector<PageContent>& pages, const RawOutline& outline);
  void PlanContentsEntries(const std::vector<PageContent>& pages);
  void ResolveLinks();
  void LinkContentsEntries();
  std::string BookmarkFor(size_t paragraph);
  // The paragraph a link with this text leads to on page `page`; npos when
  // the document has no paragraph there or after it.
  size_t TargetOf(const RawDestination& destination, const std::string& text) const;

  std::vector<PagePlan> pages_;
  std::vector<Paragraph> paragraphs_;            // in reading order
  std::vector<size_t> firstParagraph_;           // per page: index of its first paragraph
  std::vector<std::vector<LinkUse>> links_;      // per page
  std::vector<std::string> bookmarkOf_;          // per paragraph: its bookmark's name, or empty
  int32_t nextBookmark_ = 1;
  Counts counts_;
};

}  // namespace leaf
