// SPDX-License-Identifier: BSD-3-Clause
// Rounding of measurements to whole numbers, the same everywhere.
#pragma once

#include <cstdint>

namespace leaf {

// Rounds half away from zero; 0 when not finite or outside the type's range.
int32_t RoundToInt32(double value);
int64_t RoundToInt64(double value);

}  // namespace leaf
