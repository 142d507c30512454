// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/scripts/cyrillic_i.h"

#include "core/layout/scripts/char_classes.h"

namespace leaf {
namespace {

constexpr uint32_t kCyrillicSmallI = 0x0456;    // і
constexpr uint32_t kCyrillicCapitalI = 0x0406;  // І

bool IsCyrillic(uint32_t c) { return c >= 0x0400 && c <= 0x052F; }
bool IsLatinI(uint32_t c) { return c == 'i' || c == 'I'; }
// Letters and the marks on them make up words.
bool InWord(uint32_t c) { return IsAlphabetic(c) || IsCombiningMark(c); }

// Replaces the Latin i's of chars[begin, end) when the word qualifies.
void FixWord(std::vector<TextChar>& chars, size_t begin, size_t end) {
  bool latinI = false;
  bool cyrillic = false;
  for (size_t k = begin; k < end; ++k) {
    const uint32_t c = chars[k].codepoint;
    if (IsLatinI(c)) {
      latinI = true;
    } else if (IsCyrillic(c)) {
      cyrillic = true;
    } else if (IsAlphabetic(c)) {
      return;  // a letter of another script
    }
  }
  if (!latinI || !cyrillic) return;
  for (size_t k = begin; k < end; ++k) {
    uint32_t& c = chars[k].codepoint;
    if (c == 'i') c = kCyrillicSmallI;
    if (c == 'I') c = kCyrillicCapitalI;
  }
}

}  // namespace

void CyrillicIInCyrillicWords(TextLine& line) {
  std::vector<TextChar>& chars = line.chars;
  size_t begin = 0;
  for (size_t k = 0; k <= chars.size(); ++k) {
    const bool ends = k == chars.size() || !InWord(chars[k].codepoint) ||
                      (k > begin && chars[k].gapBefore != Gap::kNone);
    if (!ends) continue;
    if (k > begin) FixWord(chars, begin, k);
    begin = (k < chars.size() && InWord(chars[k].codepoint)) ? k : k + 1;
  }
}

}  // namespace leaf
