// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/scripts/char_classes.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>

namespace leaf {

bool IsAlphabetic(uint32_t c) { return u_isUAlphabetic(static_cast<UChar32>(c)) != 0; }

bool IsCapital(uint32_t c) {
  const int8_t type = u_charType(static_cast<UChar32>(c));
  return type == U_UPPERCASE_LETTER || type == U_TITLECASE_LETTER;
}

bool IsCombiningMark(uint32_t c) {
  // Below U+0300 nothing is a combining mark; the common case needs no lookup.
  constexpr uint32_t kFirstCombiningMark = 0x0300;
  return c >= kFirstCombiningMark && u_charType(static_cast<UChar32>(c)) == U_NON_SPACING_MARK;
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
