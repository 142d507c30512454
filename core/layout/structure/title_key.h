// SPDX-License-Identifier: BSD-3-Clause
// The key under which titles are compared: an outline entry with the heading
// it names, a contents entry or a link's text with the heading it leads to.
#pragma once

#include <string>
#include <string_view>

namespace leaf {

// The title without a leading section number ("1.2", "A.3", "IV.", "B."),
// in lower case (Latin, Greek and Cyrillic letters), without spaces,
// punctuation and symbols, and with ligatures spelt out:
// "1.2  Running  Octave" and "Running octave." give the same key.
std::string TitleKey(std::string_view title);

// Whether two keys name the same title: equal, or equal but for a leading
// label word ("chapter", "appendix", "part", ...) with its number or letter
// in one of them, as in "Appendix A External Code" and "A External Code".
bool SameTitle(std::string_view a, std::string_view b);

}  // namespace leaf
