// Rounding and unit conversion shared by the writer. Numbers are always
// formatted without any locale.
#pragma once

#include <cstdint>
#include <string>

namespace leaf {

// Rounds half away from zero; 0 when not finite or outside the type's range.
int32_t RoundToInt32(double value);
int64_t RoundToInt64(double value);

// Points to twentieths of a point, rounded half away from zero.
int32_t ToTwips(double points);

}  // namespace leaf
