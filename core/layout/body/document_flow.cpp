// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/body/document_flow.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <variant>

#include "core/base/utf8.h"
#include "core/layout/paragraphs/columns.h"
#include "core/layout/paragraphs/paragraph_building.h"
#include "core/layout/scripts/char_classes.h"
#include "core/layout/tables/tables.h"

namespace leaf {

namespace {

// A page ends short when more than a quarter of its text area is left empty
// below its last line or picture: the text after it was set on a new page
// on purpose (a chapter, an appendix), since the lines a page leaves empty
// to keep a paragraph's lines or a heading with the text after it are far
// fewer. Let to flow on, that text would close up under it.
constexpr double kShortPageShare = 0.25;

// A paragraph goes on across a page break only into a paragraph set at its
// indent (within this, as paragraph indents are measured) and in its size.
constexpr double kSameIndentPoints = 2;
constexpr double kSameSizePoints = 0.5;

std::string BlockText(const TextBlock& block) {
  std::string text;
  for (const TextRun& run : block.runs) text += run.text;
  return text;
}

// The size of the block's first (or last) run that shows something.
double EdgeRunSize(const TextBlock& block, bool last) {
  const size_t n = block.runs.size();
  for (size_t k = 0; k < n; ++k) {
    const TextRun& run = block.runs[last ? n - 1 - k : k];
    if (run.text.find_first_not_of(" \t") != std::string::npos) return run.size;
  }
  return 0;
}

// Whether a paragraph may go on into the next page at all: body text, left
// or justified, that ends in mid-sentence on a line that wrapped.
bool MayGoOn(const TextBlock& block) {
  return block.headingLevel == 0 && !block.contentsEntry && !block.runs.empty() &&
         block.endsFullLine &&
         (block.alignment == Alignment::kLeft || block.alignment == Alignment::kJustified) &&
         !EndsSentence(BlockText(block));
}

// Whether `next`, the first paragraph of a page, continues `held`, the last
// of the page before: it is body text set like it, without a first-line
// indent, at the same indent and size, and starts with a small letter.
bool GoesOnWith(const TextBlock& held, const TextBlock& next) {
  if (next.headingLevel != 0 || next.contentsEntry || next.list.list >= 0 || next.runs.empty()) {
    return false;
  }
  if (next.alignment != Alignment::kLeft && next.alignment != Alignment::kJustified) return false;
  if (next.rightToLeft != held.rightToLeft || next.frame != held.frame) return false;
  if (std::fabs(next.firstLineIndent) >= kSameIndentPoints ||
      std::fabs(next.leftIndent - held.leftIndent) >= kSameIndentPoints) {
    return false;
  }
  if (std::fabs(EdgeRunSize(next, false) - EdgeRunSize(held, true)) >= kSameSizePoints) return false;
  const std::string text = BlockText(next);
  const size_t start = text.find_first_not_of(" \t");
  return start != std::string::npos && IsSmallLetter(DecodeUtf8At(text, start));
}

// Appends `next` to `held` as the lines of one paragraph are joined; the
// joined paragraph keeps the first one's place and the second one's space after.
void JoinParagraphs(TextBlock& held, TextBlock next, const DocumentStats& stats) {
  const int32_t linkShift = static_cast<int32_t>(held.links.size());
  TextLine line;
  line.runs = std::move(next.runs);
  for (TextRun& run : line.runs) {
    if (run.link >= 0) run.link += linkShift;
  }
  AppendLineToBlock(held.runs, line, stats, false);
  held.links.insert(held.links.end(), next.links.begin(), next.links.end());
  held.bookmarks.insert(held.bookmarks.end(), next.bookmarks.begin(), next.bookmarks.end());
  if (next.alignment == Alignment::kJustified) held.alignment = Alignment::kJustified;
  held.endsFullLine = next.endsFullLine;
  if (held.lineSpacing <= 0) held.lineSpacing = next.lineSpacing;
  held.spaceAfter = next.spaceAfter;
}

}  // namespace

DocumentFlow::DocumentFlow(std::vector<SectionStart> sections, bool pageBreaks,
                           std::vector<double> pageEnds, const DocumentStats* stats)
    : sections_(std::move(sections)),
      pageBreaks_(pageBreaks),
      pageEnds_(std::move(pageEnds)),
      stats_(stats) {}

bool DocumentFlow::PageBeforeEndsShort(size_t page) const {
  if (page == 0 || page > pageEnds_.size() || sections_.empty()) return false;
  const double end = pageEnds_[page - 1];
  const SectionGeometry& g = sections_[sectionOfPage_].geometry;
  const double area = g.height - g.top - g.bottom;
  return end >= 0 && area > 0 && end - g.bottom > kShortPageShare * area;
}

void DocumentFlow::ReleaseParagraph(std::vector<BodyItem>& out) {
  if (!heldParagraph_) return;
  out.emplace_back(std::move(*heldParagraph_));
  heldParagraph_.reset();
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
  // The paragraph the page before ended with goes on in this page's first
  // one, when nothing comes between: no new section or page.
  bool goesOn = false;
  if (heldParagraph_) {
    TextBlock* next = items.empty() ? nullptr : std::get_if<TextBlock>(&items.front());
    if (next != nullptr && !pageBreaks_ && !scanned && !afterShortPage &&
        GoesOnWith(*heldParagraph_, *next)) {
      static const DocumentStats kNoStats;
      JoinParagraphs(*heldParagraph_, std::move(*next), stats_ != nullptr ? *stats_ : kNoStats);
      items.front() = std::move(*heldParagraph_);
      heldParagraph_.reset();
      goesOn = true;
    } else {
      ReleaseParagraph(out);
    }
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
      // A paragraph that goes on from the page before keeps its own start.
      if (!(firstOfPage && goesOn)) {
        block.pageBreakBefore = pageBreak;
        if (firstOfPage && block.boxTop >= 0) {
          block.spaceBefore = std::max(block.boxTop - topMargin, 0.0);
        }
      }
      out.push_back(std::move(item));
    }
    firstOfDocument_ = false;
    firstOfPage = false;
  }
  // The page's last item, a paragraph in mid-sentence, waits for the next page.
  if (!items.empty() && std::holds_alternative<TextBlock>(items.back()) && !out.empty() &&
      std::holds_alternative<TextBlock>(out.back()) && MayGoOn(std::get<TextBlock>(out.back()))) {
    heldParagraph_ = std::move(std::get<TextBlock>(out.back()));
    out.pop_back();
  }
  return out;
}

std::vector<BodyItem> DocumentFlow::Finish() {
  std::vector<BodyItem> out;
  ReleaseParagraph(out);
  ReleaseTable(out);
  if (columnsEnding_) out.emplace_back(ColumnsEnd{});
  columnsEnding_ = false;
  return out;
}

}  // namespace leaf
