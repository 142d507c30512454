// SPDX-License-Identifier: BSD-3-Clause
// A page's vector graphics as the PDF reader found them, before any layout:
// every path object and shading, top-level or inside form objects, placed on
// the page with the forms' matrices, and the places of its image objects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/model/page_box.h"

namespace leaf {

enum class RawSegmentKind : uint8_t { kMoveTo, kLineTo, kBezierTo };

// One point of a path on the page; a Bézier curve takes three in a row
// (two control points, then its end point).
struct RawSegment {
  float x = 0;
  float y = 0;
  RawSegmentKind kind = RawSegmentKind::kMoveTo;
  bool closes = false;  // the subpath is closed after this point
};

enum class RawVectorKind : uint8_t { kPath, kShading };

struct RawVectorObject {
  RawVectorKind kind = RawVectorKind::kPath;
  PageBox box;           // the object's bounds on the page, stroke width included
  PageBox visible;       // `box` cut to its clip paths and to the page
  bool stroked = false;
  bool filled = false;  // shadings count as filled
  uint32_t strokeColor = 0;  // 0xRRGGBB
  uint32_t fillColor = 0;
  uint8_t strokeAlpha = 255;
  uint8_t fillAlpha = 255;
  float lineWidth = 0;  // on the page: the object's width times the matrix's scale
  int32_t segmentCount = 0;  // of the path as drawn
  // This object's points are segments[firstSegment, firstSegment + storedSegments)
  // of the page record; fewer than segmentCount (none) once the page's
  // store is full.
  uint32_t firstSegment = 0;
  uint32_t storedSegments = 0;
  int32_t formDepth = 0;  // 0: a top-level object
};

struct RawPageGraphics {
  std::vector<RawVectorObject> objects;  // in content order
  std::vector<RawSegment> segments;
  std::vector<PageBox> images;  // the visible places of the image objects
  // The resolution, in pixels per inch across its drawn box, of the image
  // object seen largest on the page (a scanned page's own); 0: no image.
  double largestImageDpi = 0;
  // The page holds more path objects, shadings and image objects than one
  // page may: those past the limit were not read.
  bool cutShort = false;
};

// Segments kept per page: a page of a million tiny strokes keeps its boxes,
// not every point.
constexpr size_t kMaxStoredSegmentsPerPage = 500000;

}  // namespace leaf
