// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/scripts/presentation_forms.h"

#include <unicode/unorm2.h>

#include "core/base/utf8.h"

namespace leaf {
namespace {

// The longest NFKC form of a presentation form is 18 code units (U+FDFA);
// a longer result is not expected and leaves the character as it is.
constexpr int32_t kMostPresentedUnits = 32;
// Printable ASCII other than the space has full-width forms, U+FF01 to
// U+FF5E, at this distance.
constexpr uint32_t kFirstWideAscii = 0x21;
constexpr uint32_t kLastWideAscii = 0x7E;
constexpr uint32_t kToFullWidth = 0xFEE0;

// The code units of the NFKC form of one BMP code point; 0 when ICU fails.
int32_t NfkcUnits(uint32_t codepoint, UChar (&out)[kMostPresentedUnits]) {
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* nfkc = unorm2_getNFKCInstance(&status);
  if (U_FAILURE(status)) return 0;
  const UChar in = static_cast<UChar>(codepoint);
  const int32_t length = unorm2_normalize(nfkc, &in, 1, out, kMostPresentedUnits, &status);
  return U_FAILURE(status) ? 0 : length;
}

}  // namespace

bool IsVerticalForm(uint32_t cp) {
  return (cp >= 0xFE10 && cp <= 0xFE19) || (cp >= 0xFE30 && cp <= 0xFE44) || cp == 0xFE47 ||
         cp == 0xFE48;
}

bool IsArabicPresentationForm(uint32_t cp) {
  return (cp >= 0xFB50 && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFF);
}

void AppendPresentedLetters(std::string& out, uint32_t codepoint) {
  UChar units[kMostPresentedUnits];
  const int32_t length = IsArabicPresentationForm(codepoint) ? NfkcUnits(codepoint, units) : 0;
  if (length <= 0) {
    AppendUtf8(out, codepoint);
    return;
  }
  for (int32_t k = 0; k < length; ++k) {
    uint32_t unit = units[k];
    if (IsHighSurrogate(unit) && k + 1 < length && IsLowSurrogate(units[k + 1])) {
      unit = JoinSurrogates(unit, units[++k]);
    }
    AppendUtf8(out, unit);
  }
}

uint32_t HorizontalForm(uint32_t codepoint) {
  if (!IsVerticalForm(codepoint)) return codepoint;
  UChar units[kMostPresentedUnits];
  if (NfkcUnits(codepoint, units) != 1) return codepoint;
  // NFKC folds the vertical comma, colon and brackets to ASCII; CJK text
  // keeps them full width.
  const uint32_t horizontal = units[0];
  const bool ascii = horizontal >= kFirstWideAscii && horizontal <= kLastWideAscii;
  return ascii ? horizontal + kToFullWidth : horizontal;
}

}  // namespace leaf
