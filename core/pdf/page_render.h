// SPDX-License-Identifier: BSD-3-Clause
// Rendering a whole page, for pages whose text layer is too thin to use.
#pragma once

#include <cstdint>

#include "core/model/picture.h"
#include "core/model/raw_graphics.h"
#include "core/pdf/pdfium_api.h"

namespace leaf {

struct PixelSize {
  int width = 0;
  int height = 0;
};

// Renders the whole page (annotations included) onto white at `dpi`, as a
// picture covering pageWidth x pageHeight points. False when the bitmap
// cannot be made.
bool RenderWholePage(FPDF_PAGE page, int32_t dpi, double pageWidth, double pageHeight,
                     RawPicture& out);

// Renders the part `region` of the page (points, y upwards; annotations left
// out) onto white at `dpi`, as a picture covering that part. False when the
// region is empty or the bitmap cannot be made.
bool RenderPageRegion(FPDF_PAGE page, int32_t dpi, double pageHeight, const PageBox& region,
                      RawPicture& out);

// The bitmap size for a page of the given size in points: dpi kept between
// kLeastDpi and kMostDpi (72 and 600), fractions of a pixel cut off, at
// least one pixel each way.
PixelSize ScannedPagePixelSize(int32_t dpi, double pageWidth, double pageHeight);

}  // namespace leaf
