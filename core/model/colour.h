// SPDX-License-Identifier: BSD-3-Clause
// Colours as the records carry them: 0xRRGGBB.
#pragma once

#include <cstdint>

namespace leaf {

// White: the paper's colour, which a fill or stroke may repeat without
// showing anything.
inline constexpr uint32_t kWhite = 0xFFFFFF;

}  // namespace leaf
