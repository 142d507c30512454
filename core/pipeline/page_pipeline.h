// SPDX-License-Identifier: BSD-3-Clause
// Every page of a document taken through the first stages of its journey
// (page_journey.h) on two threads: PDFium's calls stay on the calling thread
// (PDFium is not thread-safe), our own work on each page (line building,
// picture encoding) runs on a second thread a few pages behind, so that the
// two overlap.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/layout/text/font_families.h"
#include "core/layout/text/unmapped_chars.h"
#include "core/model/conversion_options.h"
#include "core/model/page.h"
#include "core/model/warning.h"
#include "core/pdf/page_reader.h"
#include "core/pdf/pdf_document.h"
#include "core/pipeline/options.h"
#include "core/pipeline/page_record.h"

namespace leaf {

struct PagesRead {
  int loaded = 0;            // pages PDFium could load
  int firstMissing = 0;      // the first page (1-based) it could not; 0: none
  int scanned = 0;           // pages taken whole as one picture
  std::vector<int> blank;    // pages (1-based) that loaded with nothing on them
  bool cancelled = false;    // the progress callback said stop
  // The one-byte codes of unmapped characters per font over all pages.
  FontCodeBytes unmappedBytes;
};

// Fills `pages` (one record per page of the document, in order) and appends
// every page's warnings in page order. Progress is called on the calling
// thread after PDFium has finished each page; when it returns false the
// reading stops at once. The image encoder is called on either thread, never
// on both at the same time. Exceptions of either thread reach the caller once
// both have stopped. What is read of each page is bounded by `limits`, and
// a page cut short is told.
PagesRead ReadAllPages(const PdfDocument& document, const Options& options,
                       const ProgressCallback& progress, const ImageEncoder& encoder,
                       std::vector<PageContent>& pages, std::vector<Warning>& warnings,
                       const PageLimits& limits = PageLimits());

// Reads pages [first, first + count) of the document as ReadAllPages reads
// them all, into one run of records. `cancelled` is set, and the run is
// incomplete, when the progress callback said stop (progress counts the
// run's own pages). Lines are built with the family numbers `families` when
// given, else with numbers of the run's own.
PageRun ReadPageRun(const PdfDocument& document, const Options& options,
                    const ProgressCallback& progress, const ImageEncoder& encoder, int first,
                    int count, bool& cancelled, const PageLimits& limits = PageLimits(),
                    const std::shared_ptr<FontFamilyNumbers>& families = nullptr);

// Joins runs that together hold every page, in page order, into `pages`
// (one record per page of the document) and appends their warnings in page
// order; each run's font families are numbered again in `families`. The
// runs are emptied on the way, so that a page is held only once.
PagesRead JoinPageRuns(std::vector<PageRun>& runs, std::vector<PageContent>& pages,
                       std::vector<Warning>& warnings, FontFamilyNumbers& families);

}  // namespace leaf
