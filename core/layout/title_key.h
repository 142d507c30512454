// The key under which titles are compared: an outline entry with the heading
// it names, a contents entry or a link's text with the heading it leads to.
#pragma once

#include <string>
#include <string_view>

namespace leaf {

// The title without a leading section number ("1.2", "A.3", "IV.", "B."),
// lower-cased, without spaces, punctuation and symbols, and with ligatures
// spelt out: "1.2  Running  Octave" and "Running octave." give the same key.
std::string TitleKey(std::string_view title);

}  // namespace leaf
