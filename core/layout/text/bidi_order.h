// SPDX-License-Identifier: BSD-3-Clause
// Right-to-left text in logical order. A PDF draws Arabic and Hebrew from
// left to right like any other text, so a line's characters, once in x
// order, stand in visual order; a document keeps text in the order in which
// it is read, and its reader lays it out again.
#pragma once

#include <cstdint>

#include "core/model/text.h"

namespace leaf {

// For a line holding right-to-left letters: puts its characters (in any
// order) into x order, then into logical order by the Unicode bidirectional
// algorithm run backwards (visual to logical), with the line's base
// direction right to left when it has more right-to-left letters than
// left-to-right ones. Combining marks stay behind the letter they sit on,
// mirrored characters such as brackets take their logical form, separators
// follow the characters they stood between, and every character at an odd
// level is marked right to left. Lines without right-to-left letters are
// left exactly as they are.
void ToLogicalOrder(TextLine& line);

}  // namespace leaf
