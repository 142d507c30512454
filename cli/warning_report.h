// SPDX-License-Identifier: BSD-3-Clause
// A conversion's warnings on standard error, once per kind with its pages:
// "Warning: pages 3-7, 12: 9 pictures could not be read".
#pragma once

#include <string>
#include <vector>

#include "core/model/warning.h"

namespace leaf::cli {

// `prefix` goes before each line (a batch's "report.pdf: "; may be empty).
void PrintWarnings(const std::string& prefix, const std::vector<Warning>& warnings);

}  // namespace leaf::cli
