// SPDX-License-Identifier: BSD-3-Clause
#include "core/pdf/page_render.h"

#include <algorithm>

#include "core/model/conversion_options.h"
#include "core/model/page_box.h"
#include "core/pdf/picture_reader.h"
#include "core/pdf/pdf_handles.h"

namespace leaf {

namespace {

constexpr FPDF_DWORD kOpaqueWhite = 0xFFFFFFFF;

int PixelsFor(double points, double scale) {
  const double pixels = points * scale;
  // Also keeps a huge or broken page size from wrapping around the int.
  if (!(pixels >= 1)) return 1;
  if (pixels >= 2147483647.0) return 2147483647;
  return static_cast<int>(pixels);
}

}  // namespace

PixelSize ScannedPagePixelSize(int32_t dpi, double pageWidth, double pageHeight) {
  const double scale = std::clamp(dpi, kLeastDpi, kMostDpi) / kPointsPerInch;
  return {PixelsFor(pageWidth, scale), PixelsFor(pageHeight, scale)};
}

bool RenderWholePage(FPDF_PAGE pageHandle, int32_t dpi, double pageWidth, double pageHeight,
                     RawPicture& out) {
  const PixelSize size = ScannedPagePixelSize(dpi, pageWidth, pageHeight);
  ScopedBitmap bitmap(FPDFBitmap_Create(size.width, size.height, 0));
  if (!bitmap) return false;  // too large for memory at this resolution: no picture
  FPDFBitmap_FillRect(bitmap.get(), 0, 0, size.width, size.height, kOpaqueWhite);
  FPDF_RenderPageBitmap(bitmap.get(), pageHandle, 0, 0, size.width, size.height, 0,
                        kRenderAnnotations);
  if (!BitmapToPicture(bitmap.get(), out)) return false;
  out.left = 0;
  out.bottom = 0;
  out.right = pageWidth;
  out.top = pageHeight;
  return true;
}

bool RenderPageRegion(FPDF_PAGE pageHandle, int32_t dpi, double pageHeight, const PageBox& region,
                      RawPicture& out) {
  if (!(region.Width() > 0) || !(region.Height() > 0)) return false;
  const double scale = std::clamp(dpi, kLeastDpi, kMostDpi) / kPointsPerInch;
  const PixelSize size = ScannedPagePixelSize(dpi, region.Width(), region.Height());
  ScopedBitmap bitmap(FPDFBitmap_Create(size.width, size.height, 0));
  if (!bitmap) return false;
  FPDFBitmap_FillRect(bitmap.get(), 0, 0, size.width, size.height, kOpaqueWhite);
  // PDFium starts from the page at one pixel a point, top row first; this
  // enlarges it and moves the region's top left corner to the origin.
  const FS_MATRIX matrix = {static_cast<float>(scale),
                            0,
                            0,
                            static_cast<float>(scale),
                            static_cast<float>(-region.left * scale),
                            static_cast<float>(-(pageHeight - region.top) * scale)};
  const FS_RECTF clip = {0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
  FPDF_RenderPageBitmapWithMatrix(bitmap.get(), pageHandle, &matrix, &clip, 0);
  if (!BitmapToPicture(bitmap.get(), out)) return false;
  out.left = region.left;
  out.right = region.right;
  out.top = region.top;
  out.bottom = region.bottom;
  return true;
}

}  // namespace leaf
