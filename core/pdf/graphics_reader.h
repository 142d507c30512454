// SPDX-License-Identifier: BSD-3-Clause
// Reading a page's vector graphics into raw records: every path object and
// shading with its place, paint and points, form objects' contents included.
#pragma once

#include <cstddef>

#include "core/model/raw_graphics.h"
#include "core/pdf/pdfium_api.h"

namespace leaf {

// Replaces `out` with the page's path objects, shadings and image places,
// the first `mostObjects` of them in content order; out.cutShort tells when
// the page has more.
void ReadPageGraphics(FPDF_PAGE page, double pageWidth, double pageHeight, size_t mostObjects,
                      RawPageGraphics& out);

}  // namespace leaf
