// SPDX-License-Identifier: BSD-3-Clause
// Characters that stand for the shape a letter takes in one place or one
// writing direction, written as the letters they present.
#pragma once

#include <cstdint>
#include <string>

namespace leaf {

// Arabic presentation forms (U+FB50 to U+FDFF, U+FE70 to U+FEFF): the initial,
// medial, final and isolated shapes and ligatures some PDFs map their glyphs
// to. A document's reader shapes Arabic itself and joins only base letters.
bool IsArabicPresentationForm(uint32_t codepoint);

// Appends the letters an Arabic presentation form stands for (its NFKC form,
// a ligature as several letters in logical order) as UTF-8; any other code
// point is appended unchanged.
void AppendPresentedLetters(std::string& out, uint32_t codepoint);

// CJK vertical presentation forms (U+FE10 to U+FE19, U+FE30 to U+FE44,
// U+FE47, U+FE48): commas, stops, brackets and dashes shaped for vertical text.
bool IsVerticalForm(uint32_t codepoint);

// The horizontal counterpart of a vertical presentation form when it is a
// single character: its NFKC form, in full width where that is ASCII (the
// vertical comma becomes U+FF0C); any other code point unchanged.
// Vertical text is written out horizontally, where the vertical shapes no
// longer belong.
uint32_t HorizontalForm(uint32_t codepoint);

}  // namespace leaf
