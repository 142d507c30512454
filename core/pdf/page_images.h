#pragma once

#include "core/pdf/page_content.h"

namespace leaf {

// Renders, converts and encodes the page's top-level image objects into page.images.
void ExtractPageImages(PageExtractionContext& context, FPDF_PAGE pageHandle, PageContent& page);

// Converts a PDFium bitmap to top-down BGRA and hands it to the context's encoder.
bool BitmapToImage(PageExtractionContext& context, FPDF_BITMAP bitmap, EncodedImage& out);

}  // namespace leaf
