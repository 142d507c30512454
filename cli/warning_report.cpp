// SPDX-License-Identifier: BSD-3-Clause
#include "cli/warning_report.h"

#include <cstdio>

#include "messages/warning_lines.h"

namespace leaf::cli {

// Prints each line that WarningLines makes from the warnings straight to standard error as PREFIX
// + "Warning: " + its text.
void PrintWarnings(const std::string& prefix, const std::vector<Warning>& warnings) {
  for (const WarningLine& line : WarningLines(warnings)) {
    std::fprintf(stderr, "%sWarning: %s\n", prefix.c_str(), WarningLineText(line).c_str());
  }
}

}  // namespace leaf::cli
