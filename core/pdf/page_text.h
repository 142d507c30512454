#pragma once

#include "core/pdf/page_content.h"

namespace leaf {

// Reads every character of a loaded text page into finished lines and the
// page's style table.
void ExtractPageText(PageExtractionContext& context, FPDF_TEXTPAGE textPage, PageContent& page);

}  // namespace leaf
