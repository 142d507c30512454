// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/scripts/char_classes.h"

#include <vector>

#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/unorm2.h>
#include <unicode/utf16.h>

namespace leaf {

bool IsAlphabetic(uint32_t c) { return u_isUAlphabetic(static_cast<UChar32>(c)) != 0; }

bool IsCapital(uint32_t c) {
  const int8_t type = u_charType(static_cast<UChar32>(c));
  return type == U_UPPERCASE_LETTER || type == U_TITLECASE_LETTER;
}

bool IsSmallLetter(uint32_t c) {
  return u_charType(static_cast<UChar32>(c)) == U_LOWERCASE_LETTER;
}

bool IsCombiningMark(uint32_t c) {
  // Below U+0300 nothing is a combining mark; the common case needs no lookup.
  constexpr uint32_t kFirstCombiningMark = 0x0300;
  return c >= kFirstCombiningMark && u_charType(static_cast<UChar32>(c)) == U_NON_SPACING_MARK;
}

bool IsRightToLeftLetter(uint32_t c) {
  // No code point below the Hebrew block is a right-to-left letter, so a
  // line of Latin text is passed over without a single property lookup.
  constexpr uint32_t kFirstRightToLeftCode = 0x0590;
  if (c < kFirstRightToLeftCode) return false;
  const UCharDirection d = u_charDirection(static_cast<UChar32>(c));
  return d == U_RIGHT_TO_LEFT || d == U_RIGHT_TO_LEFT_ARABIC;
}

bool IsJoiningLetter(uint32_t c) {
  // No joined script comes before the Arabic block.
  constexpr uint32_t kFirstJoiningCode = 0x0600;
  if (c < kFirstJoiningCode) return false;
  switch (u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_JOINING_TYPE)) {
    case U_JT_DUAL_JOINING:
    case U_JT_RIGHT_JOINING:
    case U_JT_LEFT_JOINING:
    case U_JT_JOIN_CAUSING:
      return true;
    default:
      return false;
  }
}

uint8_t CombiningClass(uint32_t c) {
  // The first combining marks are U+0300 and on: Latin text needs no lookup.
  constexpr uint32_t kFirstMark = 0x0300;
  if (c < kFirstMark) return 0;
  return u_getCombiningClass(static_cast<UChar32>(c));
}

uint32_t FoldCase(uint32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
  return static_cast<uint32_t>(u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT));
}

bool SameScript(uint32_t a, uint32_t b) {
  UErrorCode status = U_ZERO_ERROR;
  const UScriptCode first = uscript_getScript(static_cast<UChar32>(a), &status);
  const UScriptCode second = uscript_getScript(static_cast<UChar32>(b), &status);
  return U_FAILURE(status) || first == second;
}

bool IsCjk(uint32_t c) {
  return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x20000 && c <= 0x2FA1F);
}

std::u32string ToNfc(const std::u32string& text) {
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* nfc = unorm2_getNFCInstance(&status);
  if (U_FAILURE(status) || nfc == nullptr) return text;
  // ICU normalises UTF-16.
  std::vector<UChar> utf16;
  for (const char32_t c : text) {
    if (c > 0x10FFFF) return text;
    UChar units[U16_MAX_LENGTH];
    int32_t used = 0;
    U16_APPEND_UNSAFE(units, used, static_cast<UChar32>(c));
    utf16.insert(utf16.end(), units, units + used);
  }
  const auto length = static_cast<int32_t>(utf16.size());
  // Asked with no room first, ICU tells the length the form needs.
  const int32_t needed = unorm2_normalize(nfc, utf16.data(), length, nullptr, 0, &status);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return text;
  status = U_ZERO_ERROR;
  std::vector<UChar> normal(static_cast<size_t>(needed));
  unorm2_normalize(nfc, utf16.data(), length, normal.data(), needed, &status);
  if (U_FAILURE(status)) return text;
  std::u32string result;
  for (int32_t k = 0; k < needed;) {
    UChar32 c = 0;
    U16_NEXT(normal.data(), k, needed, c);
    result.push_back(static_cast<char32_t>(c));
  }
  return result;
}

uint32_t ComposePair(uint32_t base, uint32_t mark) {
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* nfc = unorm2_getNFCInstance(&status);
  if (U_FAILURE(status) || nfc == nullptr) return 0;
  const UChar32 composed =
      unorm2_composePair(nfc, static_cast<UChar32>(base), static_cast<UChar32>(mark));
  return composed < 0 ? 0 : static_cast<uint32_t>(composed);
}

}  // namespace leaf
