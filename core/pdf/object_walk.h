// SPDX-License-Identifier: BSD-3-Clause
// Walking a page's objects, form objects' contents included, with what each
// object's place on the page depends on: the matrix from the object's own
// space (the space its bounds are given in) to the page, and the clip box.
#pragma once

#include <functional>

#include "core/model/page_box.h"
#include "core/pdf/pdfium_api.h"

namespace leaf {

// The affine map (a b c d e f) from one space to another, as PDF writes it.
struct Affine {
  double a = 1;
  double b = 0;
  double c = 0;
  double d = 1;
  double e = 0;
  double f = 0;
};

// `inner` first, then `outer`.
Affine Compose(const Affine& inner, const Affine& outer);
Affine FromMatrix(const FS_MATRIX& m);
FS_MATRIX ToMatrix(const Affine& m);
// The box around the four mapped corners.
PageBox MapBox(const Affine& m, const PageBox& box);
PageBox Intersect(const PageBox& a, const PageBox& b);

// One object met by the walk.
struct WalkedObject {
  FPDF_PAGEOBJECT object = nullptr;
  int type = 0;         // kPageObjText, kPageObjPath, ...
  Affine toPage;        // from the space of the object's bounds and matrix to the page
  PageBox box;          // the object's bounds on the page
  PageBox visible;      // `box` cut to the clip paths around it and to the page
  int formDepth = 0;    // 0: a top-level object
};

// Return false to end the walk.
using ObjectVisitor = std::function<bool(const WalkedObject& object)>;

// Form objects deeper than this are not entered (PDFium already refuses
// forms that contain themselves; this bounds pathological nesting).
constexpr int kMaxFormDepth = 32;

// Visits every object of the page in content order; a form object is
// visited itself and then its contents, recursively. Objects whose bounds
// cannot be read are skipped, form objects whose own bounds cannot be read
// are still entered.
void WalkPageObjects(FPDF_PAGE page, double pageWidth, double pageHeight,
                     const ObjectVisitor& visit);

}  // namespace leaf
