#pragma once

#include "core/pdf/page_content.h"

namespace leaf {

// At most this many pictures are taken from one page.
constexpr int kMaxPicturesPerPage = 300;

// Renders, converts and encodes the page's top-level image objects into page.images.
void ExtractPageImages(PageExtractionContext& context, FPDF_PAGE pageHandle, PageContent& page);

// Converts a PDFium bitmap to top-down BGRA and hands it to the context's encoder.
bool BitmapToImage(PageExtractionContext& context, FPDF_BITMAP bitmap, EncodedImage& out);

// The factor by which an image shown w x h points large is rendered: its own
// pixels per point along the longer side, reduced to at most 16 million
// rendered pixels, then kept between 1 and 600 / 72 pixels per point.
double RenderScale(float w, float h, unsigned pixelWidth, unsigned pixelHeight);

}  // namespace leaf
