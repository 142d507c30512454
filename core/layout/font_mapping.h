// PDF font names to Word font names, and bold and italic from a font's
// weight, descriptor flags and name.
#pragma once

#include <string>
#include <string_view>

namespace leaf {

// Word family name for a PDF font name such as "ABCDEF+Arial-BoldMT" ("Arial").
std::string MapFontName(std::string_view pdfName);

// weight is -1 when unknown; flags are the font descriptor flags; pdfName is
// the raw name, subset tag and style part included.
bool IsBoldFont(int weight, int flags, std::string_view pdfName);
bool IsItalicFont(int flags, std::string_view pdfName);

// Whether needle occurs in haystack, ignoring the case of ASCII letters.
bool ContainsNoCase(std::string_view haystack, std::string_view needle);

}  // namespace leaf
