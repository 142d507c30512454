// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/document/code_page_text.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace leaf {
namespace {

// Reads the line's runs of the decided fonts again and rebuilds its text
// and word places to match; returns the characters changed per font.
void ReadLineAgain(TextLine& line, const std::map<std::string, CodePage>& decided,
                   std::map<std::string, int64_t>& changed) {
  std::vector<uint32_t> offsets;
  std::vector<uint32_t> lineOffsets;  // old byte of line.text to new
  bool any = false;
  for (const TextRun& run : line.runs) any |= decided.count(run.font) > 0;
  if (!any) return;
  std::string text;
  for (TextRun& run : line.runs) {
    const auto found = decided.find(run.font);
    const uint32_t start = static_cast<uint32_t>(text.size());
    if (found == decided.end()) {
      for (size_t k = 0; k < run.text.size(); ++k) lineOffsets.push_back(start + static_cast<uint32_t>(k));
    } else {
      changed[run.font] += ReadInCodePage(found->second, run.text, &offsets);
      for (size_t k = 0; k + 1 < offsets.size(); ++k) lineOffsets.push_back(start + offsets[k]);
    }
    text += run.text;
  }
  lineOffsets.push_back(static_cast<uint32_t>(text.size()));
  // The runs make the line's text; should they not, its text stays as it is.
  if (lineOffsets.size() != line.text.size() + 1) return;
  for (WordPlace& word : line.words) {
    if (word.begin < lineOffsets.size()) word.begin = lineOffsets[word.begin];
    if (word.end < lineOffsets.size()) word.end = lineOffsets[word.end];
  }
  line.text = std::move(text);
}

}  // namespace

std::vector<Warning> ReadFontsInCodePages(std::vector<PageContent>& pages,
                                          const FontCodeBytes& fonts) {
  std::map<std::string, CodePage> decided;
  for (const auto& [font, counts] : fonts) {
    const CodePage page = GuessCodePage(counts);
    if (page != CodePage::kNone) decided.emplace(font, page);
  }
  std::vector<Warning> warnings;
  if (decided.empty()) return warnings;
  std::map<std::string, Warning> told;  // per font, in the order of the map
  for (size_t p = 0; p < pages.size(); ++p) {
    std::map<std::string, int64_t> changed;
    for (TextLine& line : pages[p].lines) ReadLineAgain(line, decided, changed);
    for (const auto& [font, count] : changed) {
      if (count == 0) continue;
      auto [it, fresh] = told.try_emplace(font);
      Warning& warning = it->second;
      if (fresh) {
        warning.page = static_cast<int32_t>(p + 1);
        warning.code = WarningCode::kTextReadInCodePage;
        warning.limit = static_cast<int64_t>(decided.at(font));
      }
      warning.count += count;
    }
  }
  for (const auto& [font, warning] : told) warnings.push_back(warning);
  std::stable_sort(warnings.begin(), warnings.end(),
            [](const Warning& a, const Warning& b) { return a.page < b.page; });
  return warnings;
}

}  // namespace leaf
