// SPDX-License-Identifier: BSD-3-Clause
// The lines and fills a page draws with its glyphs instead of setting them
// in the font: a thin line under a run (underline) or through the middle of
// its small letters (strike-through), a fill behind it about the line's
// height (highlight).
#pragma once

#include "core/model/page.h"

namespace leaf {

// Gives the characters of the page's upright lines, their runs not built
// yet, the decorations drawn with them (page.decorations,
// TextChar::decoration), and takes those rules and fills out of
// page.rulings: each is drawn once, as its text's formatting. The lines
// must share the coordinates of page.rulings.
void DecorateCharacters(PageContent& page);

}  // namespace leaf
