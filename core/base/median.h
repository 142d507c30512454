// SPDX-License-Identifier: BSD-3-Clause
// The median of measurements, the same everywhere: of an even count, the
// upper of the two middle values.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace leaf {

// The upper median of `values`, which must not be empty; reorders them.
inline double UpperMedian(std::vector<double>& values) {
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

}  // namespace leaf
