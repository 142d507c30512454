/*
 * Turns a whole page into one picture: the dpi option sets the pixels per point, the page and its
 * annotations are drawn onto an opaque white bitmap of that size, and the encoded result is added
 * to the page's images, covering the page's full extent in points. If the bitmap cannot be made or
 * encoding fails, the page gets no picture.
 */
#include "core/pdf/scanned_page.h"

#include <algorithm>

#include "core/pdf/page_images.h"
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
  // Example: a dpi of 300 gives 300 / 72 ≈ 4.17 pixels a point, so a page 612 points wide becomes
  // 2550 pixels wide.
  const double scale = std::clamp(dpi, kMinDpi, kMaxDpi) / 72.0;
  return {PixelsFor(pageWidth, scale), PixelsFor(pageHeight, scale)};
}

void RenderScannedPage(PageExtractionContext& context, FPDF_PAGE pageHandle, PageContent& page) {
  const PixelSize size = ScannedPagePixelSize(context.options->dpi, page.width, page.height);
  ScopedBitmap bitmap(FPDFBitmap_Create(size.width, size.height, 0));
  if (!bitmap) return;  // too large for memory at this resolution: no picture
  // The fill gives whatever the page leaves unpainted a white background.
  FPDFBitmap_FillRect(bitmap.get(), 0, 0, size.width, size.height, kOpaqueWhite);
  FPDF_RenderPageBitmap(bitmap.get(), pageHandle, 0, 0, size.width, size.height, 0,
                        kRenderAnnotations);
  PageImage image;
  if (!BitmapToImage(context, bitmap.get(), image.encoded)) return;
  image.left = 0;
  image.bottom = 0;
  image.right = page.width;
  image.top = page.height;
  page.images.push_back(std::move(image));
}

}  // namespace leaf
