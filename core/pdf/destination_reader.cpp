// SPDX-License-Identifier: BSD-3-Clause
#include "core/pdf/destination_reader.h"

#include <cmath>

namespace leaf {
namespace {

// FPDFDest_GetView fills at most this many parameters.
constexpr unsigned long kMostViewParams = 4;
// The parameter of FitR that holds the top edge (left, bottom, right, top).
constexpr unsigned long kFitRTopParam = 3;

}  // namespace

bool LeavesDocument(unsigned long actionType) {
  return actionType == kActionRemoteGoTo || actionType == kActionLaunch ||
         actionType == kActionEmbeddedGoTo;
}

RawDestination ReadDestination(FPDF_DOCUMENT document, FPDF_DEST dest) {
  RawDestination out;
  if (!dest) return out;
  const int page = FPDFDest_GetDestPageIndex(document, dest);
  out.page = page >= 0 ? page : -1;

  FPDF_BOOL hasX = 0, hasY = 0, hasZoom = 0;
  float x = 0, y = 0, zoom = 0;
  if (FPDFDest_GetLocationInPage(dest, &hasX, &hasY, &hasZoom, &x, &y, &zoom)) {
    if (hasY && std::isfinite(y)) {
      out.hasTop = true;
      out.top = y;
    }
    return out;
  }
  unsigned long count = 0;
  float params[kMostViewParams] = {0, 0, 0, 0};
  const unsigned long view = FPDFDest_GetView(dest, &count, params);
  // A missing top reads as 0, the page's bottom edge, where no view starts.
  const auto take = [&](unsigned long index) {
    if (index < count && index < kMostViewParams && std::isfinite(params[index]) &&
        params[index] > 0) {
      out.hasTop = true;
      out.top = params[index];
    }
  };
  if (view == kViewFitH || view == kViewFitBH) take(0);
  if (view == kViewFitR) take(kFitRTopParam);
  return out;
}

}  // namespace leaf
