// SPDX-License-Identifier: BSD-3-Clause
#include "core/pdf/picture_reader.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/pdf/bitmap_pixels.h"
#include "core/pdf/object_walk.h"
#include "core/pdf/pdf_handles.h"

namespace leaf {

namespace {

constexpr float kMinPictureSide = 6;             // points; hairlines and bullets are not pictures
constexpr double kMaxRenderedPixels = 16000000;  // per picture
constexpr double kMaxScale = 600.0 / 72.0;       // 600 pixels per inch
constexpr double kScaleWorthChanging = 1.01;
// Below this a matrix entry counts as zero, and sides or places closer than
// this (in points) count as equal.
constexpr double kMatrixEpsilon = 1e-6;
constexpr double kPlaceEpsilon = 0.01;

// Puts an object's saved matrix back when it goes out of scope, so that a
// temporary change never outlives the rendering it was made for.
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

// Renders the image object with `matrix` in place of its own, which is put
// back right after.
ScopedBitmap RenderWithMatrix(FPDF_DOCUMENT document, FPDF_PAGE page, FPDF_PAGEOBJECT object,
                              const FS_MATRIX& own, const FS_MATRIX& matrix) {
  MatrixRestorer restorer(object, own);
  if (!FPDFPageObj_SetMatrix(object, &matrix)) return ScopedBitmap();
  return ScopedBitmap(FPDFImageObj_GetRenderedBitmap(document, page, object));
}

// Whether the image shows upright and whole: a top-level object whose
// matrix only stretches, and nothing of it is cut away.
bool ShowsUprightAndWhole(const WalkedObject& walked, const FS_MATRIX& own) {
  if (walked.formDepth != 0) return false;
  if (std::fabs(own.b) > kMatrixEpsilon || std::fabs(own.c) > kMatrixEpsilon) return false;
  if (!(own.a > 0) || !(own.d > 0)) return false;
  const PageBox& box = walked.box;
  const PageBox& seen = walked.visible;
  return std::fabs(box.left - seen.left) < kPlaceEpsilon &&
         std::fabs(box.right - seen.right) < kPlaceEpsilon &&
         std::fabs(box.top - seen.top) < kPlaceEpsilon &&
         std::fabs(box.bottom - seen.bottom) < kPlaceEpsilon;
}

// An upright top-level image shown whole: rendered with its own matrix, or
// enlarged when its own resolution is finer than one pixel per point.
ScopedBitmap RenderUpright(FPDF_DOCUMENT document, FPDF_PAGE page, FPDF_PAGEOBJECT object,
                           const FS_MATRIX& own, double s) {
  if (s > kScaleWorthChanging) {
    FS_MATRIX enlarged = own;
    enlarged.a = static_cast<float>(own.a * s);
    enlarged.b = static_cast<float>(own.b * s);
    enlarged.c = static_cast<float>(own.c * s);
    enlarged.d = static_cast<float>(own.d * s);
    ScopedBitmap scaled = RenderWithMatrix(document, page, object, own, enlarged);
    if (scaled) return scaled;
  }
  return ScopedBitmap(FPDFImageObj_GetRenderedBitmap(document, page, object));
}

// Samples the upright rendering `source` of an image that `toPage` maps from
// its unit square onto the page into a picture of the visible part
// `seen`, `scale` pixels a point: mirrored, turned, sheared and cut as the
// page shows it. Pixels of the box that the image does not cover stay clear.
bool PlaceOnPage(const RawPicture& source, const Affine& toPage, const PageBox& seen,
                 double scale, RawPicture& out) {
  const double det = toPage.a * toPage.d - toPage.b * toPage.c;
  if (std::fabs(det) < kMatrixEpsilon || source.width <= 0 || source.height <= 0) return false;
  const int width = std::max(1, static_cast<int>(std::lround(seen.Width() * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(seen.Height() * scale)));
  if (static_cast<double>(width) * height > 2 * kMaxRenderedPixels) return false;
  out.width = width;
  out.height = height;
  out.pixels.assign(static_cast<size_t>(width) * height * 4, 0);
  out.hasAlpha = source.hasAlpha;
  const double stepX = seen.Width() / width;
  const double stepY = seen.Height() / height;
  for (int y = 0; y < height; ++y) {
    const double py = seen.top - (y + 0.5) * stepY - toPage.f;
    for (int x = 0; x < width; ++x) {
      const double px = seen.left + (x + 0.5) * stepX - toPage.e;
      // The point in the image's unit square: v = 1 is its first row.
      const double u = (toPage.d * px - toPage.c * py) / det;
      const double v = (toPage.a * py - toPage.b * px) / det;
      uint8_t* target = out.pixels.data() + (static_cast<size_t>(y) * width + x) * 4;
      if (u < 0 || u >= 1 || v <= 0 || v > 1) {
        out.hasAlpha = true;
        continue;
      }
      const int column = std::min(source.width - 1, static_cast<int>(u * source.width));
      const int row = std::min(source.height - 1, static_cast<int>((1 - v) * source.height));
      const uint8_t* from =
          source.pixels.data() + (static_cast<size_t>(row) * source.width + column) * 4;
      std::copy(from, from + 4, target);
    }
  }
  return true;
}

// Renders the image as the page shows it: upright at its own resolution
// first, then mirrored, turned and cut to its visible part.
bool RenderAsShown(FPDF_DOCUMENT document, FPDF_PAGE page, const WalkedObject& walked,
                   const FS_MATRIX& own, double s, RawPicture& out) {
  const Affine toPage = Compose(FromMatrix(own), walked.toPage);
  const double uprightWidth = std::hypot(toPage.a, toPage.b);
  const double uprightHeight = std::hypot(toPage.c, toPage.d);
  FS_MATRIX upright = {};
  upright.a = static_cast<float>(std::max(1.0, uprightWidth * s));
  upright.d = static_cast<float>(std::max(1.0, uprightHeight * s));
  if (static_cast<double>(upright.a) * upright.d > 2 * kMaxRenderedPixels) {
    const double shrink = std::sqrt(2 * kMaxRenderedPixels / (static_cast<double>(upright.a) * upright.d));
    upright.a = static_cast<float>(std::max(1.0, upright.a * shrink));
    upright.d = static_cast<float>(std::max(1.0, upright.d * shrink));
  }
  ScopedBitmap bitmap = RenderWithMatrix(document, page, walked.object, own, upright);
  RawPicture source;
  if (!bitmap || !BitmapToPicture(bitmap.get(), source)) return false;
  bitmap.reset();
  return PlaceOnPage(source, toPage, walked.visible, s, out);
}

// Whether nothing of the picture shows: every pixel fully transparent.
bool NothingShows(const RawPicture& picture) {
  if (!picture.hasAlpha) return false;
  for (size_t k = 3; k < picture.pixels.size(); k += 4) {
    if (picture.pixels[k] != 0) return false;
  }
  return true;
}

// Whether the image's data cannot be decoded at all (a corrupt JPEG, say):
// PDFium then renders a clear placeholder in its place. Asked only of a
// rendering that shows nothing, since decoding again costs a whole image.
bool Undecodable(FPDF_PAGEOBJECT object) {
  ScopedBitmap own(FPDFImageObj_GetBitmap(object));
  return !own;
}

}  // namespace

double RenderScale(float w, float h, unsigned pixelWidth, unsigned pixelHeight) {
  double s = std::max(pixelWidth, pixelHeight) / std::max(1.0, static_cast<double>(std::max(w, h)));
  const double area = static_cast<double>(w) * static_cast<double>(h);
  if (area * s * s > kMaxRenderedPixels) s = std::sqrt(kMaxRenderedPixels / std::max(area, 1.0));
  return std::clamp(s, 1.0, kMaxScale);
}

PictureReadCounts ReadPagePictures(FPDF_DOCUMENT document, FPDF_PAGE pageHandle,
                                   double pageWidth, double pageHeight,
                                   const PictureSink& accept) {
  PictureReadCounts counts;
  int accepted = 0;
  RawPicture picture;
  // The page's size in single precision, as the places have always been cut.
  const PageBox page{0, 0, static_cast<float>(pageWidth), static_cast<float>(pageHeight)};
  WalkPageObjects(pageHandle, page.right, page.top, [&](const WalkedObject& walked) {
    if (walked.type != kPageObjImage) return true;
    const PageBox& seen = walked.visible;
    const float w = static_cast<float>(seen.right) - static_cast<float>(seen.left);
    const float h = static_cast<float>(seen.top) - static_cast<float>(seen.bottom);
    if (!(w >= kMinPictureSide) || !(h >= kMinPictureSide)) return true;
    if (accepted >= kMaxPicturesPerPage) {
      ++counts.beyondLimit;  // counted, not rendered
      return true;
    }

    FS_MATRIX own = {};
    unsigned pixelWidth = 0;
    unsigned pixelHeight = 0;
    const bool hasMatrix = FPDFPageObj_GetMatrix(walked.object, &own);
    const bool knowsPixels =
        FPDFImageObj_GetImagePixelSize(walked.object, &pixelWidth, &pixelHeight) &&
        pixelWidth != 0 && pixelHeight != 0;
    const double s = knowsPixels ? RenderScale(w, h, pixelWidth, pixelHeight) : 1.0;
    bool rendered = false;
    if (!hasMatrix || ShowsUprightAndWhole(walked, own)) {
      ScopedBitmap bitmap = hasMatrix && knowsPixels
                                ? RenderUpright(document, pageHandle, walked.object, own, s)
                                : ScopedBitmap(FPDFImageObj_GetRenderedBitmap(
                                      document, pageHandle, walked.object));
      rendered = bitmap && BitmapToPicture(bitmap.get(), picture);
    } else {
      rendered = RenderAsShown(document, pageHandle, walked, own, s, picture);
    }
    if (!rendered || (NothingShows(picture) && Undecodable(walked.object))) {
      ++counts.unreadable;
      return true;
    }
    picture.left = static_cast<float>(seen.left);
    picture.right = static_cast<float>(seen.right);
    picture.top = static_cast<float>(seen.top);
    picture.bottom = static_cast<float>(seen.bottom);
    if (accept(picture)) ++accepted;
    return true;
  });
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
