// SPDX-License-Identifier: BSD-3-Clause
#include "core/pdf/object_walk.h"

#include <algorithm>
#include <cmath>

namespace leaf {
namespace {

// The box of one clip path: around all its segments' points. Curves stay
// inside the box of their control points, so the box is never too small.
bool ClipPathBox(FPDF_CLIPPATH clip, int index, PageBox& out) {
  // A path with no segments, or none with a point, gives false and leaves `out` untouched.
  const int segments = FPDFClipPath_CountPathSegments(clip, index);
  bool any = false;
  for (int i = 0; i < segments; ++i) {
    float x = 0;
    float y = 0;
    FPDF_PATHSEGMENT segment = FPDFClipPath_GetPathSegment(clip, index, i);
    if (!segment || !FPDFPathSegment_GetPoint(segment, &x, &y)) continue;
    if (!any) {
      out = {x, y, x, y};
      any = true;
    } else {
      out.left = std::min<double>(out.left, x);
      out.right = std::max<double>(out.right, x);
      out.bottom = std::min<double>(out.bottom, y);
      out.top = std::max<double>(out.top, y);
    }
  }
  return any;
}

// The object's clip as a box in the object's own space (its clip paths are
// kept where its bounds are); false when it has none.
bool ClipBox(FPDF_PAGEOBJECT object, PageBox& out) {
  FPDF_CLIPPATH clip = FPDFPageObj_GetClipPath(object);
  if (!clip) return false;
  const int paths = FPDFClipPath_CountPaths(clip);
  bool any = false;
  for (int p = 0; p < paths; ++p) {
    PageBox box;
    if (!ClipPathBox(clip, p, box)) continue;
    // The clip is the intersection of the boxes of every path; paths without points are skipped.
    out = any ? Intersect(out, box) : box;
    any = true;
  }
  return any;
}

// `stopped` is shared by every level of the recursion, so a visitor returning false ends the walk
// of the whole page, not just the current form.
struct Walk {
  const ObjectVisitor& visit;
  bool stopped = false;

  // `toPage` maps the space of these objects to the page; `outer` is what
  // the enclosing forms (or the page) leave visible, on the page.
  void Objects(FPDF_PAGEOBJECT form, FPDF_PAGE page, int count, const Affine& toPage,
               const PageBox& outer, int depth) {
    for (int i = 0; i < count && !stopped; ++i) {
      // With no form, the objects are the page's own; otherwise they are the form's inner objects.
      FPDF_PAGEOBJECT object = form ? FPDFFormObj_GetObject(form, static_cast<unsigned long>(i))
                                    : FPDFPage_GetObject(page, i);
      if (!object) continue;
      WalkedObject walked;
      walked.object = object;
      walked.type = FPDFPageObj_GetType(object);
      walked.toPage = toPage;
      walked.formDepth = depth;
      PageBox visible = outer;
      PageBox clip;
      // The clip, mapped to the page, narrows what stays visible for this object and for anything
      // inside it.
      if (ClipBox(object, clip)) visible = Intersect(visible, MapBox(toPage, clip));
      float left = 0;
      float bottom = 0;
      float right = 0;
      float top = 0;
      const bool hasBounds = FPDFPageObj_GetBounds(object, &left, &bottom, &right, &top);
      // An object without bounds is not visited, but a form without bounds is still entered.
      if (hasBounds) {
        walked.box = MapBox(toPage, {left, bottom, right, top});
        walked.visible = Intersect(walked.box, visible);
        if (!visit(walked)) {
          stopped = true;
          return;
        }
      }
      // Forms are entered down to kMaxFormDepth; a form whose matrix cannot be read is not
      // entered.
      if (walked.type != kPageObjForm || depth >= kMaxFormDepth) continue;
      FS_MATRIX matrix = {};
      if (!FPDFPageObj_GetMatrix(object, &matrix)) continue;
      const int inner = FPDFFormObj_CountObjects(object);
      if (inner > 0) {
        // Inner objects map through the form's matrix and then the outer `toPage`, and see only
        // what this form left visible.
        Objects(object, page, inner, Compose(FromMatrix(matrix), toPage), visible, depth + 1);
      }
    }
  }
};

}  // namespace

// Applies m first, then n. Translating by 10 (m.e = 10) and then scaling by 2 (n.a = n.d = 2)
// gives e = 20.
Affine Compose(const Affine& m, const Affine& n) {
  return {m.a * n.a + m.b * n.c,       m.a * n.b + m.b * n.d,
          m.c * n.a + m.d * n.c,       m.c * n.b + m.d * n.d,
          m.e * n.a + m.f * n.c + n.e, m.e * n.b + m.f * n.d + n.f};
}

Affine FromMatrix(const FS_MATRIX& m) { return {m.a, m.b, m.c, m.d, m.e, m.f}; }

FS_MATRIX ToMatrix(const Affine& m) {
  return {static_cast<float>(m.a), static_cast<float>(m.b), static_cast<float>(m.c),
          static_cast<float>(m.d), static_cast<float>(m.e), static_cast<float>(m.f)};
}

// Maps all four corners and takes their bounds, so a turned box grows. A 90° turn (a = 0, b = 1, c
// = -1, d = 0) maps left 0, bottom 0, right 10, top 20 to left -20, bottom 0, right 0, top 10.
PageBox MapBox(const Affine& m, const PageBox& box) {
  const double xs[2] = {box.left, box.right};
  const double ys[2] = {box.bottom, box.top};
  PageBox out{1e300, 1e300, -1e300, -1e300};
  for (double x : xs) {
    for (double y : ys) {
      const double px = m.a * x + m.c * y + m.e;
      const double py = m.b * x + m.d * y + m.f;
      out.left = std::min(out.left, px);
      out.right = std::max(out.right, px);
      out.bottom = std::min(out.bottom, py);
      out.top = std::max(out.top, py);
    }
  }
  return out;
}

// Boxes that do not overlap give right below left or top below bottom; nothing here clamps the
// result.
PageBox Intersect(const PageBox& a, const PageBox& b) {
  return {std::max(a.left, b.left), std::max(a.bottom, b.bottom), std::min(a.right, b.right),
          std::min(a.top, b.top)};
}

void WalkPageObjects(FPDF_PAGE page, double pageWidth, double pageHeight,
                     const ObjectVisitor& visit) {
  const int count = FPDFPage_CountObjects(page);
  // A page with no objects, or a failed count, visits nothing.
  if (count <= 0) return;
  Walk walk{visit};
  walk.Objects(nullptr, page, count, Affine{}, PageBox{0, 0, pageWidth, pageHeight}, 0);
}

}  // namespace leaf
