#include "core/pdf/page_render.h"

#include <algorithm>

#include "core/pdf/picture_reader.h"
#include "core/pdf/pdf_handles.h"

namespace leaf {

namespace {

constexpr int32_t kMinDpi = 72;
constexpr int32_t kMaxDpi = 600;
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
  const double scale = std::clamp(dpi, kMinDpi, kMaxDpi) / 72.0;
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

}  // namespace leaf
