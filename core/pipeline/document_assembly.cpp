// SPDX-License-Identifier: BSD-3-Clause
#include "core/pipeline/document_assembly.h"

#include <functional>
#include <string>
#include <utility>

#include "core/base/large_buffers.h"
#include "core/docx/body_items.h"
#include "core/layout/body/document_flow.h"
#include "core/layout/body/page_body.h"
#include "core/layout/document/bold_weights.h"
#include "core/layout/document/document_stats.h"
#include "core/layout/document/running_headers.h"
#include "core/layout/document/running_heads.h"
#include "core/layout/document/sections.h"
#include "core/layout/document/watermarks.h"
#include "core/layout/structure/document_structure.h"
#include "core/layout/structure/footnotes.h"

namespace leaf {
namespace {

// The font of the styles part when the document has no text.
constexpr const char* kFallbackBodyFont = "Calibri";

// A generous estimate of the body's markup, so that it is reserved once: a
// long document's body runs to tens of megabytes, and growing it step by
// step would copy it and touch new memory each time. Memory reserved but
// never written costs nothing. Short of the estimate, the body simply grows.
size_t EstimateBodyBytes(const std::vector<PageContent>& pages) {
  size_t bytes = 4096;
  for (const PageContent& page : pages) {
    bytes += 2048 * page.pictures.size();
    for (const TextLine& line : page.lines) bytes += 150 + line.text.size() + 200 * line.runs.size();
  }
  return bytes;
}

// Stages 7 and 8, page by page in order: each page's items (stage 6, from
// `itemsOf`) go through the document's flow into the markup. Each page is
// released once written, and `pageWritten` (when set) called.
template <typename ItemsOf>
AssemblyCounts WritePages(std::vector<PageContent>& pages, const DocumentPlan& plan,
                          const Options& options, DocxDocument& docx, ItemsOf itemsOf,
                          const std::function<void()>& pageWritten) {
  BodyCounts written;
  DocumentFlow flow(plan.sections, options.pageBreaks, plan.pageEnds, &plan.stats);
  for (size_t p = 0; p < pages.size(); ++p) {
    PageContent& page = pages[p];
    std::vector<BodyItem> items = flow.AddPage(p, itemsOf(p), page.scanned);
    AddBodyItems(items, page.pictures, docx, written);
    items.clear();
    page = PageContent{};  // written: its text and pictures are no longer needed
    if (pageWritten) pageWritten();
  }
  std::vector<BodyItem> rest = flow.Finish();
  std::vector<PagePicture> none;  // what is held back is never a picture
  AddBodyItems(rest, none, docx, written);
  AssemblyCounts counts;
  counts.paragraphs = written.paragraphs;
  counts.pictures = written.pictures;
  counts.tables = written.tables;
  return counts;
}

}  // namespace

DocumentPlan PlanDocument(std::vector<PageContent>& pages, const Options& options,
                          DocxDocument& docx) {
  Watermark watermark = TakeWatermark(pages);
  if (options.removeHeaders) {
    if (options.structure) RemoveArtifactLines(pages);
    if (options.wordHeaders) {
      std::vector<std::vector<TextLine>> taken;
      RemoveRunningHeaders(pages, &taken);
      docx.runningHeads = BuildRunningHeads(taken, pages);
    } else {
      RemoveRunningHeaders(pages);
    }
  }
  docx.runningHeads.watermark = std::move(watermark);
  ResolveBoldByWeight(pages);

  DocumentPlan plan;
  plan.stats = ComputeDocumentStats(pages);
  plan.sections = ComputeSections(pages);
  plan.pageEnds.reserve(pages.size());
  for (const PageContent& page : pages) plan.pageEnds.push_back(ContentEnd(page));
  const DocumentStats& stats = plan.stats;
  const SectionGeometry& geometry = plan.sections.front().geometry;
  docx.SetPageGeometry(geometry.width, geometry.height, geometry.left, geometry.right,
                       geometry.top, geometry.bottom);
  docx.headTextWidth = geometry.width - geometry.left - geometry.right;
  docx.SetBodyFont(stats.defaultFont.empty() ? std::string(kFallbackBodyFont) : stats.defaultFont,
                   stats.bodySize);

  for (const PageContent& page : pages) {
    for (size_t i : PicturesInReadingOrder(page)) {
      const PagePicture& picture = page.pictures[i];
      if (IsPlaceablePicture(picture.encoded.data.size(), picture.right - picture.left,
                             picture.top - picture.bottom)) {
        plan.media.Add(picture.encoded.extension);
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
        pages, plan, options, docx,
        [&](size_t p) { return BuildPageBody(pages[p], stats, options); }, pageWritten);
  }

  // Links, lists, contents entries and footnotes reach across pages: every page's
  // paragraphs are built before the first is written. A page's lines are
  // released once its paragraphs are built.
  // Footnotes leave the pages first: their lines are no paragraphs of the body.
  docx.structure.footnotes = TakeFootnotes(pages, stats);
  const RawOutline none;
  DocumentStructure structure(pages, outline != nullptr ? *outline : none);
  std::vector<std::vector<BodyItem>> built(pages.size());
  std::vector<ItemLines> itemLines;
  for (size_t p = 0; p < pages.size(); ++p) {
    built[p] = BuildPageBody(pages[p], stats, options, &structure.Hints(p), &itemLines);
    structure.AddPage(p, pages[p], built[p], itemLines);
    std::vector<TextLine>().swap(pages[p].lines);
  }
  docx.structure.lists = structure.Finish();
  AssemblyCounts counts = WritePages(
      pages, plan, options, docx, [&](size_t p) { return std::move(built[p]); },
      pageWritten);
  counts.structure = structure.counts();
  counts.footnotes = static_cast<int32_t>(docx.structure.footnotes.size());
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
