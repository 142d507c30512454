// SPDX-License-Identifier: BSD-3-Clause
#include "core/pipeline/document_assembly.h"

#include <functional>
#include <string>
#include <utility>

#include "core/base/large_buffers.h"
#include "core/layout/body/page_body.h"
#include "core/layout/document/bold_weights.h"
#include "core/layout/paragraphs/columns.h"
#include "core/layout/document/document_stats.h"
#include "core/layout/structure/document_structure.h"
#include "core/layout/document/sections.h"
#include "core/layout/document/running_headers.h"
#include "core/layout/tables/tables.h"

namespace leaf {
namespace {

// The font of the styles part when the document has no text.
constexpr const char* kFallbackBodyFont = "Calibri";
// How drawings are named: pictures of the PDF, and its vector figures rendered.
constexpr const char* kPictureName = "Picture";
constexpr const char* kFigureName = "Figure";

// A generous estimate of the body's markup, so that it is reserved once: a
// long document's body runs to tens of megabytes, and growing it step by
// step would copy it and touch new memory each time. Memory reserved but
// never written costs nothing. Short of the estimate, the body simply grows.
size_t EstimateBodyBytes(const std::vector<PageContent>& pages) {
  size_t bytes = 4096;
  for (const PageContent& page : pages) {
    bytes += 2048 * page.images.size();
    for (const TextLine& line : page.lines) bytes += 150 + line.text.size() + 200 * line.runs.size();
  }
  return bytes;
}

// The last table written so far, held back until it is clear whether the
// next page's first table continues it.
class PendingTable {
 public:
  void Hold(TableItem table, bool pageBreakBefore) {
    table_ = std::move(table);
    pageBreakBefore_ = pageBreakBefore;
    held_ = true;
  }
  // Whether `next` continues the held table; its rows then join it.
  bool Continues(const TableItem& next) { return held_ && ContinueTable(table_, next); }
  void Write(DocxDocument& docx) {
    if (!held_) return;
    docx.AddTable(table_, pageBreakBefore_);
    table_ = TableItem{};
    held_ = false;
  }

 private:
  TableItem table_;
  bool pageBreakBefore_ = false;
  bool held_ = false;
};

// Writes the document page by page, in order, with the new sections where
// they start; each page's items come from `itemsOf`. Each page is released
// once written, and `pageWritten` (when set) called.
template <typename ItemsOf>
AssemblyCounts WritePages(std::vector<PageContent>& pages, const std::vector<SectionStart>& sections,
                          const Options& options, DocxDocument& docx, ItemsOf itemsOf,
                          const std::function<void()>& pageWritten) {
  AssemblyCounts counts;
  bool firstOfDocument = true;
  size_t nextSection = 1;
  // A page's last table waits: the next page's first one may continue it.
  PendingTable pending;
  // Columns that end with one page and start again alike on the next are
  // one section.
  std::vector<ColumnSpan> openColumns;
  bool columnsEnding = false;
  for (size_t p = 0; p < pages.size(); ++p) {
    PageContent& page = pages[p];
    std::vector<BodyItem> items = itemsOf(p);
    // A new section starts on a new page of its own.
    bool sectionStart = false;
    if (nextSection < sections.size() && sections[nextSection].firstPage == p) {
      BodyItem start;
      start.kind = BodyItemKind::kSectionStart;
      start.section = sections[nextSection++].geometry;
      items.insert(items.begin(), std::move(start));
    }
    bool firstOfPage = true;
    for (BodyItem& item : items) {
      // A table held back belongs before any change of columns.
      if (item.kind == BodyItemKind::kColumnsEnd) {
        pending.Write(docx);
        columnsEnding = true;  // unless the next page goes on in the same columns
        continue;
      }
      if (item.kind == BodyItemKind::kColumnsStart) {
        pending.Write(docx);
        if (columnsEnding && SameColumns(openColumns, item.columns)) {
          columnsEnding = false;
          continue;
        }
        if (columnsEnding) docx.EndColumns();
        columnsEnding = false;
        docx.StartColumns(item.columns);
        openColumns = std::move(item.columns);
        continue;
      }
      if (columnsEnding) {
        docx.EndColumns();
        columnsEnding = false;
      }
      if (item.kind == BodyItemKind::kTable && firstOfPage && !sectionStart &&
          pending.Continues(item.table)) {
        firstOfPage = false;
        continue;
      }
      pending.Write(docx);
      if (item.kind == BodyItemKind::kSectionStart) {
        docx.StartSection(item.section);
        sectionStart = true;
        continue;
      }
      const bool pageBreak = !firstOfDocument && firstOfPage && !sectionStart &&
                             (options.pageBreaks || page.scanned);
      if (item.kind == BodyItemKind::kParagraph) {
        item.block.pageBreakBefore = pageBreak;
        docx.AddParagraph(item.block);
        ++counts.paragraphs;
      } else if (item.kind == BodyItemKind::kTable) {
        pending.Hold(std::move(item.table), pageBreak);
        ++counts.tables;
      } else {
        // Each picture is written once and its page is released right after,
        // so its bytes move into the document instead of being copied.
        PageImage& image = page.images[item.picture.image];
        const char* name = image.figure ? kFigureName : kPictureName;
        ++counts.pictures;
        if (item.picture.behindText) {
          // Carried by the next paragraph: the page break waits for that one.
          docx.AddPictureBehindText(std::move(image.encoded.data), image.encoded.extension,
                                    image.right - image.left, image.top - image.bottom,
                                    item.picture.pageLeft, item.picture.pageTop, name);
          continue;
        }
        docx.AddPicture(std::move(image.encoded.data), image.encoded.extension,
                        image.right - image.left, image.top - image.bottom,
                        item.picture.alignment, pageBreak, name);
      }
      firstOfDocument = false;
      firstOfPage = false;
    }
    items.clear();
    page = PageContent{};  // written: its text and pictures are no longer needed
    if (pageWritten) pageWritten();
  }
  pending.Write(docx);
  if (columnsEnding) docx.EndColumns();
  return counts;
}

}  // namespace

DocumentPlan PlanDocument(std::vector<PageContent>& pages, const Options& options,
                          DocxDocument& docx) {
  if (options.removeHeaders) {
    if (options.structure) RemoveArtifactLines(pages);
    RemoveRunningHeaders(pages);
  }
  ResolveBoldByWeight(pages);

  DocumentPlan plan;
  plan.stats = ComputeDocumentStats(pages);
  plan.sections = ComputeSections(pages);
  const DocumentStats& stats = plan.stats;
  const SectionGeometry& geometry = plan.sections.front().geometry;
  docx.SetPageGeometry(geometry.width, geometry.height, geometry.left, geometry.right,
                       geometry.top, geometry.bottom);
  docx.SetBodyFont(stats.defaultFont.empty() ? std::string(kFallbackBodyFont) : stats.defaultFont,
                   stats.bodySize);

  for (const PageContent& page : pages) {
    for (size_t i : PicturesInReadingOrder(page)) {
      const PageImage& image = page.images[i];
      if (IsPlaceablePicture(image.encoded.data.size(), image.right - image.left,
                             image.top - image.bottom)) {
        plan.media.Add(image.encoded.extension);
      }
    }
  }
  return plan;
}

AssemblyCounts WriteDocument(const DocumentPlan& plan, std::vector<PageContent>& pages,
                             const Options& options, DocxDocument& docx,
                             const std::function<void()>& pageWritten, const RawOutline* outline) {
  const DocumentStats& stats = plan.stats;
  if (!options.structure) {
    return WritePages(
        pages, plan.sections, options, docx,
        [&](size_t p) { return BuildBlocks(pages[p], stats, options); }, pageWritten);
  }

  // Links, lists and contents entries reach across pages: every page's
  // paragraphs are built before the first is written. A page's lines are
  // released once its paragraphs are built.
  const RawOutline none;
  DocumentStructure structure(pages, outline != nullptr ? *outline : none);
  std::vector<std::vector<BodyItem>> built(pages.size());
  std::vector<ItemLines> itemLines;
  for (size_t p = 0; p < pages.size(); ++p) {
    built[p] = BuildBlocks(pages[p], stats, options, &structure.Hints(p), &itemLines);
    structure.AddPage(p, pages[p], built[p], itemLines);
    std::vector<TextLine>().swap(pages[p].lines);
  }
  docx.structure.lists = structure.Finish();
  AssemblyCounts counts = WritePages(
      pages, plan.sections, options, docx, [&](size_t p) { return std::move(built[p]); },
      pageWritten);
  counts.structure = structure.counts();
  return counts;
}

AssemblyCounts AssembleDocument(std::vector<PageContent>& pages, const Options& options,
                                DocxDocument& docx, const RawOutline* outline) {
  const size_t bodyBytes = EstimateBodyBytes(pages);
  const DocumentPlan plan = PlanDocument(pages, options, docx);
  docx.body.reserve(bodyBytes);
  AdviseLargeBuffer(docx.body.data(), docx.body.capacity());
  return WriteDocument(plan, pages, options, docx, {}, outline);
}

}  // namespace leaf
