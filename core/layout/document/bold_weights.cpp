// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/document/bold_weights.h"

#include <cstdint>
#include <map>
#include <utility>

#include "core/layout/text/font_mapping.h"

namespace leaf {

// Two passes over all pages: the first tallies text bytes per family and weight and notes whether
// any run awaits its weight; the second settles those runs.
void ResolveBoldByWeight(std::vector<PageContent>& pages) {
  // Text bytes per family and weight; ordered, so that equal amounts go to
  // the lighter weight.
  std::map<std::pair<int32_t, int32_t>, uint64_t> bytes;
  bool pending = false;
  for (const PageContent& page : pages) {
    for (const TextLine& line : page.lines) {
      for (const TextRun& run : line.runs) {
        if (run.weightFamily >= 0 && run.weight > 0) bytes[{run.weightFamily, run.weight}] += run.text.size();
        pending = pending || run.boldByWeight;
      }
    }
  }
  // No run awaits its weight, so the tallies are dropped and no run changes.
  if (!pending) return;
  std::map<int32_t, std::pair<uint64_t, int32_t>> mostUsed;  // family: (bytes, weight)
  for (const auto& [key, count] : bytes) {
    auto& best = mostUsed[key.first];
    // A strict ">" over ascending weights keeps the lighter weight on ties: weights 400 and 700
    // with 500 bytes each leave 400.
    if (count > best.first) best = {count, key.second};
  }
  for (PageContent& page : pages) {
    for (TextLine& line : page.lines) {
      for (TextRun& run : line.runs) {
        if (!run.boldByWeight) continue;
        const auto found = mostUsed.find(run.weightFamily);
        // A family with no tallied weight (never counted) gives not bold; clearing the flag keeps
        // later calls from deciding it again.
        run.bold = found != mostUsed.end() && IsClearlyHeavier(run.weight, found->second.second);
        run.boldByWeight = false;
      }
    }
  }
}

}  // namespace leaf
