// SPDX-License-Identifier: BSD-3-Clause
// The document-wide stages of the journey (page_journey.h), once every page
// is read: 5 plan (header removal, bold by weight, statistics, sections),
// then page by page 6 body (paragraphs, tables and pictures in reading
// order), 7 flow (the pages' bodies joined) and 8 markup. The conversion and
// the layout fuzz target share them.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/docx/docx_document.h"
#include "core/layout/document/document_stats.h"
#include "core/layout/document/sections.h"
#include "core/layout/structure/document_structure.h"
#include "core/model/conversion_options.h"
#include "core/model/page.h"
#include "core/model/raw_structure.h"

namespace leaf {

struct AssemblyCounts {
  int32_t paragraphs = 0;
  int32_t pictures = 0;  // scanned pages' pictures included
  int32_t tables = 0;    // a table continued over pages counts once
  DocumentStructure::Counts structure;  // with the structure option
  int32_t footnotes = 0;                // with the structure option
};

// What the document-wide passes decided before any markup is written.
struct DocumentPlan {
  DocumentStats stats;
  std::vector<SectionStart> sections;
  std::vector<double> pageEnds;  // each page's ContentEnd
  MediaPlan media;  // the pictures the markup will add, in order
};

// Stage 5: runs the document-wide passes over all pages (header removal,
// bold by weight, statistics, sections), gives `docx` its first geometry and
// body font, and names the pictures the pages will add.
DocumentPlan PlanDocument(std::vector<PageContent>& pages, const Options& options,
                          DocxDocument& docx);

// Stages 6 to 8: builds each page's paragraphs, tables and pictures, joins
// them into the document's body and writes them into `docx`, in page order.
// Each page is released once written, its pictures' bytes moved into the
// document; `pageWritten` (when set) is called after each page. With the structure option every page's paragraphs are built
// before the first is written, and the outline (when given) names headings;
// the structure's links and lists are then known only once all is written.
AssemblyCounts WriteDocument(const DocumentPlan& plan, std::vector<PageContent>& pages,
                             const Options& options, DocxDocument& docx,
                             const std::function<void()>& pageWritten,
                             const RawOutline* outline = nullptr);

// Both of the above, the whole body kept in `docx`.
AssemblyCounts AssembleDocument(std::vector<PageContent>& pages, const Options& options,
                                DocxDocument& docx, const RawOutline* outline = nullptr);

}  // namespace leaf
