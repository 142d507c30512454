#pragma once

#include "core/pdf/page_content.h"

namespace leaf {

// Renders the whole page at the dpi option and stores it as the page's only picture.
void RenderScannedPage(PageExtractionContext& context, FPDF_PAGE pageHandle, PageContent& page);

}  // namespace leaf
