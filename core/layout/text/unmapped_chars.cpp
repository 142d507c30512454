// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/text/unmapped_chars.h"

#include <vector>

#include "core/layout/text/font_mapping.h"

namespace leaf {
namespace {

constexpr uint32_t kReplacement = 0xFFFD;
constexpr uint32_t kLargestByte = 0xFF;

bool IsAsciiLetter(uint32_t c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }

}  // namespace

int64_t ReplaceUnmappedIds(RawPageText& raw) {
  std::vector<bool> wide(raw.fonts.size(), false);
  bool any = false;
  for (const RawChar& c : raw.chars) {
    // A font counts as wide once any of its unmapped codes exceeds one byte, e.g. 0x1A3, and then
    // even its unmapped one-byte codes are replaced below.
    if (c.unmapped && c.code > kLargestByte && c.font >= 0) {
      wide[static_cast<size_t>(c.font)] = true;
      any = true;
    }
  }
  if (!any) return 0;
  int64_t replaced = 0;
  for (RawChar& c : raw.chars) {
    if (c.unmapped && c.font >= 0 && wide[static_cast<size_t>(c.font)]) {
      c.code = kReplacement;
      ++replaced;
    }
  }
  return replaced;
}

void CountUnmappedBytes(const RawPageText& raw, FontCodeBytes& fonts) {
  // One map lookup per font index per page; caching pointers into the std::map is sound because
  // insertion never moves existing entries.
  std::vector<CodeByteCounts*> byFont(raw.fonts.size(), nullptr);
  for (const RawChar& c : raw.chars) {
    if (c.font < 0 || !c.measured) continue;
    // Only unmapped characters and mapped ASCII letters are counted; mapped digits or punctuation
    // are skipped.
    if (!c.unmapped && !IsAsciiLetter(c.code)) continue;
    CodeByteCounts*& counts = byFont[static_cast<size_t>(c.font)];
    if (!counts) {
      const RawFont& font = raw.fonts[static_cast<size_t>(c.font)];
      counts = &fonts[MapFontName(font.name, font.family)];
    }
    if (!c.unmapped) {
      ++counts->mappedLetters;
    } else if (c.code <= kLargestByte) {
      ++counts->unmapped[c.code];
    }
  }
}

}  // namespace leaf
