// SPDX-License-Identifier: BSD-3-Clause
// Combining marks (vowel signs, accents drawn as glyphs of their own) and
// the letters they sit on. A document needs a mark right behind its letter; in a
// PDF the two are separate glyphs whose boxes overlap their neighbours, so
// the text page's order is the better witness: a shaped run of glyphs draws
// a mark next to its letter, before it when right-to-left text is drawn
// from left to right and after it otherwise.
#pragma once

#include <cstdint>
#include <vector>

#include "core/layout/scripts/char_classes.h"
#include "core/layout/text/text_scan.h"
#include "core/model/page.h"
#include "core/model/raw_text.h"

namespace leaf {

// For every raw character, the index of the letter a combining mark sits on
// when the text page's order tells it: the nearest letter before or after
// the mark (other marks and punctuation passed over) measured and drawn by the same
// text object. Of two such letters, the one after the mark when the run is
// drawn from left to right and that letter is right-to-left, otherwise the
// one before. -1 for every other character and for marks drawn on their own.
// Empty when the page has no combining mark.
std::vector<int32_t> MarkLetters(const RawPageText& raw);

// Gives a mark the place of its letter (origin, left and right box edges),
// so that a raised mark does not start a line of its own and putting
// characters in x order keeps the two together.
void PlaceOnLetter(MeasuredChar& mark, const RawChar& letter);

// A raw line made of combining marks alone (marks drawn apart from their
// letters, a little too high or low to share their line) goes into the line
// of letters it sits on: the line whose extent holds the marks' centre and
// whose baseline is nearest, within one font size. The host is marked as
// reordered, so that line repair puts the marks among its letters.
void AttachLoneMarks(PageContent& page);

// Normalises each letter of a finished line with the marks behind it
// (NFC): the marks in their canonical order (a fatha before the shadda it
// sits with), composed with the letter where Unicode has one character for
// both. Marks stay behind their letter; nothing moves across a separator,
// and a letter without marks is left as it is.
void NormaliseMarks(TextLine& line);

}  // namespace leaf
