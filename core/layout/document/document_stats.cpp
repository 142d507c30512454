// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/document/document_stats.h"

#include <map>

namespace leaf {

DocumentStats ComputeDocumentStats(const std::vector<PageContent>& pages) {
  // Ordered maps: visiting sizes ascending and names byte-wise ascending with
  // a strict "greater" makes ties go to the smaller size and the first name.
  std::map<double, uint64_t> bytesBySize;
  std::map<std::string, uint64_t, std::less<>> bytesByFont;
  for (const PageContent& page : pages) {
    for (const TextLine& line : page.lines) {
      for (const TextRun& run : line.runs) {
        bytesBySize[run.size] += run.text.size();
        auto it = bytesByFont.find(run.font);
        if (it == bytesByFont.end()) it = bytesByFont.emplace(run.font, 0).first;
        it->second += run.text.size();
      }
    }
  }

  DocumentStats stats;
  stats.words = CollectDocumentWords(pages);
  uint64_t best = 0;
  for (const auto& [size, bytes] : bytesBySize) {
    if (bytes > best) {
      best = bytes;
      stats.bodySize = size;
    }
  }
  best = 0;
  for (const auto& [font, bytes] : bytesByFont) {
    if (!font.empty() && bytes > best) {
      best = bytes;
      stats.defaultFont = font;
    }
  }
  return stats;
}

int32_t HeadingLevel(double avgSize, size_t textBytes, size_t lineCount, const DocumentStats& stats) {
  if (textBytes >= 200 || lineCount > 3) return 0;
  if (avgSize >= 1.6 * stats.bodySize) return 1;
  if (avgSize >= 1.2 * stats.bodySize) return 2;
  return 0;
}

}  // namespace leaf
