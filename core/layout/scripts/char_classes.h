// SPDX-License-Identifier: BSD-3-Clause
// Unicode character classes and composition as layout asks for them, from
// ICU: the one place where such questions are answered.
#pragma once

#include <cstdint>
#include <string>

namespace leaf {

// Alphabetic (letters, letter numbers and the marks that belong to letters).
bool IsAlphabetic(uint32_t c);
// An upper-case or title-case letter.
bool IsCapital(uint32_t c);
// A lower-case letter (of an alphabet with cases).
bool IsSmallLetter(uint32_t c);
// A non-spacing combining mark (general category Mn): a vowel sign, an
// accent set over or under the letter before it.
bool IsCombiningMark(uint32_t c);
// A right-to-left letter (bidi class R or AL: Hebrew, Arabic, Syriac,
// Thaana, N'Ko and their presentation forms).
bool IsRightToLeftLetter(uint32_t c);
// A letter of a joined script (Arabic, Syriac, N'Ko, ...) that joins the
// letters beside it in a word (Unicode joining type dual, right, left or
// causing).
bool IsJoiningLetter(uint32_t c);
// The canonical combining class of a character (0 for letters and other
// starters): marks on one letter stand in the ascending order of it (NFC).
uint8_t CombiningClass(uint32_t c);
// The letter in lower case, for comparing words whatever their case (simple
// case folding); other characters as they are.
uint32_t FoldCase(uint32_t c);
// Whether two letters are written in the same script (Latin, Cyrillic, ...).
bool SameScript(uint32_t a, uint32_t b);
// A character of the CJK blocks, where words are not separated by spaces.
bool IsCjk(uint32_t c);
// The text in Normalization Form C (canonical order, composed); the text
// itself when ICU cannot normalise it.
std::u32string ToNfc(const std::u32string& text);
// The precomposed character of `base` followed by combining `mark` (NFC);
// 0 when there is none.
uint32_t ComposePair(uint32_t base, uint32_t mark);

}  // namespace leaf
