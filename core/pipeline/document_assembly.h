// Everything between the pages read from the PDF and the Word document's
// markup: header removal, statistics, the section's geometry, paragraphs and
// pictures in reading order. The conversion and the layout fuzz target share it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/docx/docx_document.h"
#include "core/model/options.h"
#include "core/model/page.h"
#include "core/layout/doc_stats.h"
#include "core/layout/page_geometry.h"

namespace leaf {

struct AssemblyCounts {
  int32_t paragraphs = 0;
  int32_t pictures = 0;  // scanned pages' pictures included
};

// What the document-wide passes decided before any markup is written.
struct DocumentPlan {
  DocumentStats stats;
  std::vector<SectionStart> sections;
  MediaPlan media;  // the pictures the markup will add, in order
};

// Runs the document-wide passes over all pages (header removal, bold by
// weight, statistics, sections), gives `docx` its first geometry and body
// font, and names the pictures the pages will add.
DocumentPlan PlanDocument(std::vector<PageContent>& pages, const Options& options,
                          DocxDocument& docx);

// Builds each page's paragraphs and pictures and writes them into `docx`, in
// page order. Each page is released once written, its pictures' bytes moved
// into the document; `pageWritten` (when set) is called after each page.
AssemblyCounts WriteDocument(const DocumentPlan& plan, std::vector<PageContent>& pages,
                             const Options& options, DocxDocument& docx,
                             const std::function<void()>& pageWritten);

// Both of the above, the whole body kept in `docx`.
AssemblyCounts AssembleDocument(std::vector<PageContent>& pages, const Options& options,
                                DocxDocument& docx);

}  // namespace leaf
