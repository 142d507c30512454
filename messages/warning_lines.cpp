// SPDX-License-Identifier: BSD-3-Clause
#include "messages/warning_lines.h"

#include <algorithm>

namespace leaf {

std::vector<WarningLine> WarningLines(const std::vector<Warning>& warnings) {
  std::vector<WarningLine> lines;
  for (const Warning& warning : warnings) {
    // Limits differ only between documents, but a line must not claim one
    // that some of its pages did not have.
    auto line = std::find_if(lines.begin(), lines.end(), [&warning](const WarningLine& l) {
      // For example, two warnings of one code with limits 100 and 200 make two separate lines.
      return l.warning.code == warning.code && l.warning.limit == warning.limit;
    });
    if (line == lines.end()) {
      // The new line copies its first warning but zeroes page and count, so that warning's count
      // is added below like every later one.
      line = lines.insert(lines.end(), WarningLine{warning, {}});
      line->warning.page = 0;
      line->warning.count = 0;
    }
    line->warning.count += warning.count;
    // A page of 0 or less adds nothing, and a line without pages stands for the whole document.
    if (warning.page > 0) line->pages.push_back(warning.page);
  }
  for (WarningLine& line : lines) {
    std::sort(line.pages.begin(), line.pages.end());
    // Sorting first lets unique keep each page once, even when several warnings named it.
    line.pages.erase(std::unique(line.pages.begin(), line.pages.end()), line.pages.end());
  }
  return lines;
}

std::string PageList(const std::vector<int32_t>& pages) {
  std::string out;
  for (size_t i = 0; i < pages.size();) {
    size_t last = i;
    while (last + 1 < pages.size() && pages[last + 1] == pages[last] + 1) ++last;
    if (!out.empty()) out += ", ";
    out += std::to_string(pages[i]);
    if (last > i) out += "-" + std::to_string(pages[last]);
    i = last + 1;
  }
  return out;
}

std::string WarningLineText(const WarningLine& line) {
  const int pages = static_cast<int>(line.pages.size());
  // max gives 1 for a whole-document line, so its form is chosen as for a single page.
  const std::string text = WarningText(line.warning, std::max(pages, 1));
  if (pages == 0) return text;
  return (pages == 1 ? "page " : "pages ") + PageList(line.pages) + ": " + text;
}

}  // namespace leaf
