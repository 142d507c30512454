// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/document/code_page_text.h"

#include <cstdint>
#include <string>

namespace leaf {
namespace {

// Reads the line's runs of the decided fonts again and rebuilds its text
// and word places to match; adds the characters changed per font.
void ReadLineAgain(TextLine& line, const std::map<std::string, CodePage>& decided,
                   std::map<std::string, int64_t>& changed) {
  std::vector<uint32_t> offsets;
  std::vector<uint32_t> lineOffsets;  // old byte of line.text to new
  bool any = false;
  size_t runBytes = 0;
  for (const TextRun& run : line.runs) {
    any |= decided.count(run.font) > 0;
    runBytes += run.text.size();
  }
  // The runs make the line's text; should they not, the line stays as it is.
  if (!any || runBytes != line.text.size()) return;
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
  std::map<std::string, int64_t> changed;
  for (PageContent& page : pages) {
    for (TextLine& line : page.lines) ReadLineAgain(line, decided, changed);
  }
  for (const auto& [font, count] : changed) {
    if (count > 0) {
      warnings.push_back(Warning{0, WarningCode::kTextReadInCodePage, count,
                                 static_cast<int64_t>(decided.at(font))});
    }
  }
  return warnings;
}

}  // namespace leaf
