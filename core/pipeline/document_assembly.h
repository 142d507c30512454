// SPDX-License-Identifier: BSD-3-Clause
// Everything between the pages read from the PDF and the Word document's
// markup: header removal, statistics, the section's geometry, paragraphs and
// pictures in reading order. The conversion and the layout fuzz target share it.
#pragma once

#include <cstdint>
#include <vector>

#include "core/docx/docx_document.h"
#include "core/layout/document_structure.h"
#include "core/model/options.h"
#include "core/model/page.h"
#include "core/model/raw_structure.h"

namespace leaf {

struct AssemblyCounts {
  int32_t paragraphs = 0;
  int32_t pictures = 0;  // scanned pages' pictures included
  int32_t tables = 0;    // a table continued over pages counts once
  DocumentStructure::Counts structure;  // with the structure option
};

// Writes the pages into `docx` (geometry, body font, body) in page order. Each
// page is released once written, its pictures' bytes moved into the document.
// With the structure option, the outline (when given) names headings.
AssemblyCounts AssembleDocument(std::vector<PageContent>& pages, const Options& options,
                                DocxDocument& docx, const RawOutline* outline = nullptr);

}  // namespace leaf
