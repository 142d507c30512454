// SPDX-License-Identifier: BSD-3-Clause
// The value of w:jc for a paragraph's alignment.
#pragma once

#include "core/model/body.h"

namespace leaf {

inline const char* JustificationValue(Alignment alignment) {
  switch (alignment) {
    case Alignment::kCentre: return "center";
    case Alignment::kRight: return "right";
    case Alignment::kJustified: return "both";
    case Alignment::kLeft: break;
  }
  return "left";
}

}  // namespace leaf
