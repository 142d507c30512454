// SPDX-License-Identifier: BSD-3-Clause
#include "core/base/rounding.h"

#include <cmath>
#include <limits>

namespace leaf {

int32_t RoundToInt32(double value) {
  const double r = std::round(value);
  if (!std::isfinite(r) || r < std::numeric_limits<int32_t>::min() ||
      r > std::numeric_limits<int32_t>::max()) {
    return 0;
  }
  return static_cast<int32_t>(r);
}

int64_t RoundToInt64(double value) {
  const double r = std::round(value);
  // 2^63 itself is not representable as int64; compare against it exclusively.
  if (!std::isfinite(r) || r < -9223372036854775808.0 || r >= 9223372036854775808.0) return 0;
  return static_cast<int64_t>(r);
}

}  // namespace leaf
