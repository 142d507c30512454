// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/paragraphs/reading_direction.h"

#include <algorithm>

namespace leaf {

bool HasRightToLeftLines(const std::vector<TextLine>& lines) {
  return std::any_of(lines.begin(), lines.end(), [](const TextLine& l) { return l.rightToLeft; });
}

const std::vector<TextLine>& LinesFromTheirStart(const std::vector<TextLine>& lines,
                                                 std::vector<TextLine>& storage) {
  // With no right-to-left line the caller's vector comes back and `storage` is left untouched, so
  // the result may refer to either.
  if (!HasRightToLeftLines(lines)) return lines;
  storage = lines;
  for (TextLine& line : storage) {
    if (!line.rightToLeft) continue;
    // The start is kept before x1 is overwritten: a line from 100 to 300 becomes -300 to -100, and
    // x0 stays below x1.
    const double start = line.x1;
    line.x1 = -line.x0;
    line.x0 = -start;
  }
  return storage;
}

}  // namespace leaf
