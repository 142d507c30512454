#pragma once

#include <cstdint>

#include "core/pdf/page_content.h"

namespace leaf {

struct PixelSize {
  int width = 0;
  int height = 0;
};

// Renders the whole page at the dpi option and stores it as the page's only picture.
void RenderScannedPage(PageExtractionContext& context, FPDF_PAGE pageHandle, PageContent& page);

// The bitmap size for a page of the given size in points: dpi kept between
// 72 and 600, fractions of a pixel cut off, at least one pixel each way.
PixelSize ScannedPagePixelSize(int32_t dpi, double pageWidth, double pageHeight);

}  // namespace leaf
