// SPDX-License-Identifier: BSD-3-Clause
#include "core/pdf/graphics_reader.h"

#include <cmath>

#include "core/model/page_box.h"
#include "core/pdf/object_walk.h"

namespace leaf {
namespace {

// Packs the low byte of each channel as 0xRRGGBB: 255, 128, 0 gives 0xFF8000.
uint32_t Rgb(unsigned r, unsigned g, unsigned b) {
  return (r & 0xFF) << 16 | (g & 0xFF) << 8 | (b & 0xFF);
}

// Move-to and any type not named here map to kMoveTo.
RawSegmentKind SegmentKind(int type) {
  switch (type) {
    case kSegmentLineTo:
      return RawSegmentKind::kLineTo;
    case kSegmentBezierTo:
      return RawSegmentKind::kBezierTo;
    default:
      return RawSegmentKind::kMoveTo;
  }
}

// Each getter starts from opaque black. When a getter fails, that paint's fields keep what the
// record held.
void ReadPaint(FPDF_PAGEOBJECT object, RawVectorObject& out) {
  unsigned r = 0;
  unsigned g = 0;
  unsigned b = 0;
  unsigned a = 255;
  if (FPDFPageObj_GetFillColor(object, &r, &g, &b, &a)) {
    out.fillColor = Rgb(r, g, b);
    out.fillAlpha = static_cast<uint8_t>(a & 0xFF);
  }
  r = g = b = 0;
  a = 255;
  if (FPDFPageObj_GetStrokeColor(object, &r, &g, &b, &a)) {
    out.strokeColor = Rgb(r, g, b);
    out.strokeAlpha = static_cast<uint8_t>(a & 0xFF);
  }
}

// Fills the path's draw mode, width and points; `toPage` maps the space of
// its bounds to the page.
void ReadPath(FPDF_PAGEOBJECT object, const Affine& toPage, RawVectorObject& out,
              RawPageGraphics& page) {
  int fillMode = kFillModeNone;
  FPDF_BOOL stroke = 0;
  if (FPDFPath_GetDrawMode(object, &fillMode, &stroke)) {
    out.filled = fillMode != kFillModeNone;
    out.stroked = stroke != 0;
  }
  FS_MATRIX own = {};
  // The object's own matrix is applied first and `toPage` after; with no matrix, `toPage` alone is
  // used.
  const Affine toPageOwn =
      FPDFPageObj_GetMatrix(object, &own) ? Compose(FromMatrix(own), toPage) : toPage;
  float width = 0;
  if (out.stroked && FPDFPageObj_GetStrokeWidth(object, &width)) {
    // The width is scaled by the square root of the transform's area factor. A uniform scale of 2
    // gives a factor of 4 and doubles a 1-point line, while scales of 2 and 3 widen it by about
    // 2.45.
    const double scale = std::sqrt(std::fabs(toPageOwn.a * toPageOwn.d - toPageOwn.b * toPageOwn.c));
    out.lineWidth = static_cast<float>(width * scale);
  }
  const int count = FPDFPath_CountSegments(object);
  // segmentCount keeps the path's full count even when no segments are stored. firstSegment
  // indexes the page-wide segment list that all paths share.
  out.segmentCount = count > 0 ? count : 0;
  out.firstSegment = static_cast<uint32_t>(page.segments.size());
  // When the page's store would pass its limit, none of this path's points are read.
  if (page.segments.size() + static_cast<size_t>(out.segmentCount) > kMaxStoredSegmentsPerPage) {
    return;
  }
  for (int i = 0; i < out.segmentCount; ++i) {
    FPDF_PATHSEGMENT segment = FPDFPath_GetPathSegment(object, i);
    float x = 0;
    float y = 0;
    // Segments without a point are skipped, so storedSegments can fall below segmentCount.
    if (!segment || !FPDFPathSegment_GetPoint(segment, &x, &y)) continue;
    RawSegment raw;
    raw.x = static_cast<float>(toPageOwn.a * x + toPageOwn.c * y + toPageOwn.e);
    raw.y = static_cast<float>(toPageOwn.b * x + toPageOwn.d * y + toPageOwn.f);
    raw.kind = SegmentKind(FPDFPathSegment_GetType(segment));
    raw.closes = FPDFPathSegment_GetClose(segment) != 0;
    page.segments.push_back(raw);
  }
  out.storedSegments = static_cast<uint32_t>(page.segments.size() - out.firstSegment);
}

// Pixels per inch of an image drawn over `box`, whatever its turn: the
// square root of its pixels over the box's area in square inches.
double ImageDpi(FPDF_PAGEOBJECT image, const PageBox& box) {
  unsigned int pixelWidth = 0;
  unsigned int pixelHeight = 0;
  const double squareInches =
      box.Width() / kPointsPerInch * (box.Height() / kPointsPerInch);
  // A zero, negative or NaN area gives 0.
  if (!FPDFImageObj_GetImagePixelSize(image, &pixelWidth, &pixelHeight) || !(squareInches > 0)) {
    return 0;
  }
  // For example, 600 by 600 pixels over a 144-point square, which is 2 by 2 inches, is 360000 over
  // 4, giving 300.
  return std::sqrt(static_cast<double>(pixelWidth) * pixelHeight / squareInches);
}

}  // namespace

void ReadPageGraphics(FPDF_PAGE page, double pageWidth, double pageHeight, size_t mostObjects,
                      RawPageGraphics& out) {
  out.objects.clear();
  out.segments.clear();
  out.images.clear();
  out.largestImageDpi = 0;
  out.cutShort = false;
  double largestImageArea = 0;
  WalkPageObjects(page, pageWidth, pageHeight, [&](const WalkedObject& walked) {
    const bool recorded = walked.type == kPageObjImage || walked.type == kPageObjPath ||
                          walked.type == kPageObjShading;
    // Only images, paths and shadings count toward the limit; text and other objects pass without
    // counting.
    if (recorded && out.objects.size() + out.images.size() >= mostObjects) {
      out.cutShort = true;
      return false;  // the rest of the page is not walked
    }
    if (walked.type == kPageObjImage) {
      out.images.push_back(walked.visible);
      const double area = walked.visible.Width() * walked.visible.Height();
      // The image with the largest visible area sets the page's dpi. When two areas are equal, the
      // first image keeps it.
      if (area > largestImageArea) {
        largestImageArea = area;
        out.largestImageDpi = ImageDpi(walked.object, walked.box);
      }
      return true;
    }
    if (walked.type != kPageObjPath && walked.type != kPageObjShading) return true;
    RawVectorObject object;
    object.box = walked.box;
    object.visible = walked.visible;
    object.formDepth = walked.formDepth;
    ReadPaint(walked.object, object);
    // Shadings fill their area and store no segments.
    if (walked.type == kPageObjShading) {
      object.kind = RawVectorKind::kShading;
      object.filled = true;
    } else {
      // Points are appended to `out.segments`, so the record's firstSegment refers to this page's
      // list.
      ReadPath(walked.object, walked.toPage, object, out);
    }
    out.objects.push_back(object);
    return true;
  });
}

}  // namespace leaf
