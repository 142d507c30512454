// SPDX-License-Identifier: BSD-3-Clause
// Colours as the records carry them: 0xRRGGBB.
#pragma once

#include <cstdint>

namespace leaf {

// White: the paper's colour, which a fill or stroke may repeat without
// showing anything.
inline constexpr uint32_t kWhite = 0xFFFFFF;

// How light a colour looks, 0 (black) to 255 (white): its luma, the
// channels weighted as the eye sees them (ITU-R BT.601).
inline double Luma(uint32_t rgb) {
  const double r = (rgb >> 16) & 0xFF;
  const double g = (rgb >> 8) & 0xFF;
  const double b = rgb & 0xFF;
  return 0.299 * r + 0.587 * g + 0.114 * b;
}

}  // namespace leaf
