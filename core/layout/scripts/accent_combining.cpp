// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/scripts/accent_combining.h"

#include <algorithm>

#include "core/layout/scripts/char_classes.h"

namespace leaf {
namespace {

constexpr uint32_t kDotlessI = 0x0131;
constexpr uint32_t kDotlessJ = 0x0237;

// Spacing accents themselves are left out, so one accent is never taken as the letter under
// another.
bool IsLetter(uint32_t c) { return IsAlphabetic(c) && CombiningMarkFor(c) == 0; }

// Inclusive at both ends: an accent whose middle lies exactly on the letter's edge still counts as
// over it.
bool Covers(const TextChar& letter, double x) { return letter.x0 <= x && x <= letter.x1; }

}  // namespace

uint32_t CombiningMarkFor(uint32_t c) {
  switch (c) {
    case 0x00B4: return 0x0301;  // acute
    case 0x0060: return 0x0300;  // grave (TeX's grave accent glyph maps here)
    case 0x02CB: return 0x0300;  // modifier grave
    case 0x00A8: return 0x0308;  // diaeresis
    case 0x02C6: return 0x0302;  // circumflex
    case 0x02DC: return 0x0303;  // tilde
    case 0x00AF: return 0x0304;  // macron
    case 0x02C9: return 0x0304;  // modifier macron
    case 0x02D8: return 0x0306;  // breve
    case 0x02D9: return 0x0307;  // dot above
    case 0x02DA: return 0x030A;  // ring above
    case 0x02DD: return 0x030B;  // double acute
    case 0x02C7: return 0x030C;  // caron
    case 0x00B8: return 0x0327;  // cedilla
    default: return 0;
  }
}

uint32_t ComposeAccented(uint32_t letter, uint32_t mark) {
  // The dotless forms have no precomposed accented letters, so the dotted letter is composed
  // instead; a dotless i under an acute comes out as í.
  if (letter == kDotlessI) letter = 'i';
  if (letter == kDotlessJ) letter = 'j';
  return ComposePair(letter, mark);
}

void CombineSpacingAccents(TextLine& line) {
  std::vector<TextChar>& chars = line.chars;
  bool any = false;
  // A line without a spacing accent is left as it is, with no copy made.
  for (const TextChar& c : chars) any = any || CombiningMarkFor(c.codepoint) != 0;
  if (!any) return;
  std::vector<TextChar> out;
  out.reserve(chars.size() + 1);
  Gap carried = Gap::kNone;  // separator of an accent joined with the letter after it
  for (size_t k = 0; k < chars.size(); ++k) {
    TextChar c = chars[k];
    // The letter after a joined accent keeps the larger of its own separator and the accent's.
    c.gapBefore = std::max(c.gapBefore, carried);
    carried = Gap::kNone;
    const uint32_t mark = CombiningMarkFor(c.codepoint);
    if (mark == 0) {
      out.push_back(c);
      continue;
    }
    const double middle = (c.x0 + c.x1) / 2;
    TextChar* letter = nullptr;
    bool after = false;
    // The next letter is tried before the previous one; the previous one is taken from `out`, so
    // it may already carry an earlier accent.
    if (k + 1 < chars.size() && IsLetter(chars[k + 1].codepoint) && Covers(chars[k + 1], middle)) {
      letter = &chars[k + 1];
      after = true;
    } else if (!out.empty() && IsLetter(out.back().codepoint) && Covers(out.back(), middle)) {
      letter = &out.back();
    }
    if (letter == nullptr) {
      out.push_back(c);
      continue;
    }
    const uint32_t composed = ComposeAccented(letter->codepoint, mark);
    // The accent's separator is carried to the next character written; when the letter follows,
    // that is the letter itself.
    if (after) carried = c.gapBefore;
    // The composed code point replaces the letter in place, and the accent itself is dropped.
    if (composed != 0) {
      letter->codepoint = composed;
      continue;
    }
    // No precomposed letter: the letter, then the combining mark.
    if (letter->codepoint == kDotlessI) letter->codepoint = 'i';
    if (letter->codepoint == kDotlessJ) letter->codepoint = 'j';
    TextChar combining = *letter;
    combining.codepoint = mark;
    combining.gapBefore = Gap::kNone;
    // The mark gets zero width at the letter's right edge, so it takes up no room of its own.
    combining.x0 = combining.x1;
    // A following letter is written here, ahead of its mark, with the carried separator; skipping
    // it keeps it from being written twice.
    if (after) {
      out.push_back(*letter);
      out.back().gapBefore = std::max(out.back().gapBefore, carried);
      carried = Gap::kNone;
      ++k;  // the letter is written
    }
    out.push_back(combining);
  }
  chars = std::move(out);
}

}  // namespace leaf
