#include "core/pdf/picture_reader.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/pdf/bitmap_pixels.h"
#include "core/pdf/pdf_handles.h"

namespace leaf {

namespace {

constexpr float kMinPictureSide = 6;             // points; hairlines and bullets are not pictures
constexpr double kMaxRenderedPixels = 16000000;  // per picture
constexpr double kMaxScale = 600.0 / 72.0;       // 600 pixels per inch
constexpr double kScaleWorthChanging = 1.01;

// Puts an object's saved matrix back when it goes out of scope, so that a
// temporary enlargement never outlives the rendering it was made for.
class MatrixRestorer {
 public:
  MatrixRestorer(FPDF_PAGEOBJECT object, const FS_MATRIX& saved) : object_(object), saved_(saved) {}
  ~MatrixRestorer() { FPDFPageObj_SetMatrix(object_, &saved_); }
  MatrixRestorer(const MatrixRestorer&) = delete;
  MatrixRestorer& operator=(const MatrixRestorer&) = delete;

 private:
  FPDF_PAGEOBJECT object_;
  FS_MATRIX saved_;
};

// Renders the image object, close to its own resolution when that is finer
// than one pixel per point.
ScopedBitmap RenderImageObject(FPDF_DOCUMENT document, FPDF_PAGE page, FPDF_PAGEOBJECT object,
                               float w, float h) {
  FS_MATRIX matrix = {};
  unsigned pixelWidth = 0;
  unsigned pixelHeight = 0;
  if (FPDFPageObj_GetMatrix(object, &matrix) &&
      FPDFImageObj_GetImagePixelSize(object, &pixelWidth, &pixelHeight) && pixelWidth != 0 &&
      pixelHeight != 0) {
    const double s = RenderScale(w, h, pixelWidth, pixelHeight);
    if (s > kScaleWorthChanging) {
      ScopedBitmap scaled;
      {
        MatrixRestorer restorer(object, matrix);
        FS_MATRIX enlarged = matrix;
        enlarged.a = static_cast<float>(matrix.a * s);
        enlarged.b = static_cast<float>(matrix.b * s);
        enlarged.c = static_cast<float>(matrix.c * s);
        enlarged.d = static_cast<float>(matrix.d * s);
        if (FPDFPageObj_SetMatrix(object, &enlarged)) {
          scaled.reset(FPDFImageObj_GetRenderedBitmap(document, page, object));
        }
      }
      if (scaled) return scaled;
    }
  }
  return ScopedBitmap(FPDFImageObj_GetRenderedBitmap(document, page, object));
}

}  // namespace

double RenderScale(float w, float h, unsigned pixelWidth, unsigned pixelHeight) {
  double s = std::max(pixelWidth, pixelHeight) / std::max(1.0, static_cast<double>(std::max(w, h)));
  const double area = static_cast<double>(w) * static_cast<double>(h);
  if (area * s * s > kMaxRenderedPixels) s = std::sqrt(kMaxRenderedPixels / std::max(area, 1.0));
  return std::clamp(s, 1.0, kMaxScale);
}

PictureReadCounts ReadPagePictures(FPDF_DOCUMENT document, FPDF_PAGE pageHandle,
                                   double pageWidthPoints, double pageHeightPoints,
                                   const PictureSink& accept) {
  PictureReadCounts counts;
  const int count = FPDFPage_CountObjects(pageHandle);
  if (count <= 0) return counts;
  const float pageWidth = static_cast<float>(pageWidthPoints);
  const float pageHeight = static_cast<float>(pageHeightPoints);
  int accepted = 0;
  RawPicture picture;
  for (int i = 0; i < count; ++i) {
    FPDF_PAGEOBJECT object = FPDFPage_GetObject(pageHandle, i);
    if (!object || FPDFPageObj_GetType(object) != kPageObjImage) continue;
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
    if (!FPDFPageObj_GetBounds(object, &left, &bottom, &right, &top)) continue;
    // Only the part on the page counts as the picture's place.
    left = std::max(0.0f, left);
    bottom = std::max(0.0f, bottom);
    right = std::min(pageWidth, right);
    top = std::min(pageHeight, top);
    const float w = right - left;
    const float h = top - bottom;
    if (w < kMinPictureSide || h < kMinPictureSide) continue;
    if (accepted >= kMaxPicturesPerPage) {
      ++counts.beyondLimit;  // counted, not rendered
      continue;
    }

    ScopedBitmap bitmap = RenderImageObject(document, pageHandle, object, w, h);
    if (!bitmap || !BitmapToPicture(bitmap.get(), picture)) {
      ++counts.unreadable;
      continue;
    }
    bitmap.reset();
    picture.left = left;
    picture.right = right;
    picture.top = top;
    picture.bottom = bottom;
    if (accept(picture)) ++accepted;
  }
  return counts;
}

bool BitmapToPicture(FPDF_BITMAP bitmap, RawPicture& out) {
  const int width = FPDFBitmap_GetWidth(bitmap);
  const int height = FPDFBitmap_GetHeight(bitmap);
  const int stride = FPDFBitmap_GetStride(bitmap);
  const int format = FPDFBitmap_GetFormat(bitmap);
  const auto* buffer = static_cast<const uint8_t*>(FPDFBitmap_GetBuffer(bitmap));
  if (!buffer || width <= 0 || height <= 0) return false;
  out.width = width;
  out.height = height;
  return ConvertToBgra(buffer, width, height, stride, format, out.pixels, out.hasAlpha);
}

}  // namespace leaf
