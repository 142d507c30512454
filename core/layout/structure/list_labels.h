// SPDX-License-Identifier: BSD-3-Clause
// The label a list item's text starts with: a bullet, or a number or letter
// in one of the usual frames (1.  1)  (1)  a.  a)  (a)  iv.  A.  IV) ...).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/model/structure.h"

namespace leaf {

struct ListLabel {
  ListKind kind;
  int32_t value = 0;  // the number shown; 0 for bullets
  // A single letter that is also a roman numeral ("i", "v", "x", ...) reads
  // both ways; the list it continues decides.
  bool hasAlternative = false;
  ListKind alternativeKind;
  int32_t alternativeValue = 0;
  size_t length = 0;  // bytes of the label and the blanks after it
  bool blankAfter = false;  // the label is followed by a space or tab
};

// The label at the start of `text`, when there is one and text follows it.
// Numbers have at most kLongestNumberLabel digits (so that years and
// quantities are not taken for labels); letters are single letters or
// roman numerals up to kLargestRomanLabel.
bool ParseListLabel(std::string_view text, ListLabel& label);
constexpr size_t kLongestNumberLabel = 3;
constexpr int32_t kLargestRomanLabel = 39;

// Whether `next` continues a list of kind `kind` whose next number is
// `expected` (bullets: the same bullet); the number of the matching reading
// of `next` goes to `value`.
bool ContinuesList(const ListLabel& next, const ListKind& kind, int32_t expected,
                   int32_t& value);

}  // namespace leaf
