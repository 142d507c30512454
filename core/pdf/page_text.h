#pragma once

#include "core/pdf/page_content.h"

namespace leaf {

// Reads every character of a loaded text page into finished lines and the
// page's style table. pageRotation is the page's display rotation in quarter
// turns (FPDFPage_GetRotation); it matters only for text set at a quarter
// turn, which is read in its own upright frame (page width and height then
// describe that frame).
void ExtractPageText(PageExtractionContext& context, FPDF_TEXTPAGE textPage, PageContent& page,
                     int pageRotation = 0);

}  // namespace leaf
