// SPDX-License-Identifier: BSD-3-Clause
// Accents that TeX and similar typesetters draw as a glyph of their own over
// (or under) a letter: joined with that letter into one character.
#pragma once

#include <cstdint>

#include "core/model/text.h"

namespace leaf {

// The combining mark of a spacing accent (acute, grave, diaeresis,
// circumflex, tilde, macron, breve, dot, ring, double acute, caron,
// cedilla); 0 for any other character.
uint32_t CombiningMarkFor(uint32_t spacingAccent);

// The letter and combining mark composed (NFC) into one code point; 0 when
// Unicode has no such character. A dotless i or j under an accent is
// composed as the ordinary letter.
uint32_t ComposeAccented(uint32_t letter, uint32_t combiningMark);

// Every spacing accent whose middle lies over the next or the previous
// letter of the line (in that order) is joined with it: into the composed
// letter where Unicode has one, else as the letter followed by the combining
// mark. The accent's separator goes to what follows it.
void CombineSpacingAccents(TextLine& line);

}  // namespace leaf
