// SPDX-License-Identifier: BSD-3-Clause
// How a PDF draws glyphs other than the font makes them: stretched or
// squeezed across (horizontal scaling) and set apart or together
// (character spacing).
#pragma once

#include <cstdint>
#include <vector>

#include "core/model/raw_text.h"

namespace leaf {

// The width of the character's glyph against its font's, in percent: the
// length of its matrix's writing direction over its height across it; 100
// when the matrix is unknown or the two differ by less than kLeastScaleChange.
int32_t WidthPercent(const RawChar& c);
constexpr int32_t kLeastScaleChange = 2;

// For every text object of the page (by RawChar::textObject; entry 0 for
// characters of no known object): the room its characters have after them
// beyond their advance, in points. Measured between neighbouring upright
// characters of the object and taken where most pairs agree, so that the
// kerning of a few pairs is no spacing; 0 where there is none to tell.
std::vector<double> LetterSpacingByObject(const RawPageText& raw);

}  // namespace leaf
