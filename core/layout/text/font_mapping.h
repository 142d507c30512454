// SPDX-License-Identifier: BSD-3-Clause
// PDF font names to the family names fonts go by in the document, and bold and italic from a font's
// name, descriptor flags and weight.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace leaf {

// The family a PDF font goes by in the document: the family name its embedded font program
// carries (`programFamily`; empty when none) where that names this font,
// else the PostScript name (such as "ABCDEF+Arial-BoldMT") without its
// subset tag, style part and PS/MT suffixes; either through the family
// table, which also says where a glued name splits into words ("Arial",
// "TimesNewRomanPSMT" gives "Times New Roman", "MS-Mincho" gives "MS Mincho").
std::string MapFontName(std::string_view pdfName, std::string_view programFamily = {});

// The program's family name, tidied (subset tag and outer spaces removed),
// when it is a usable name at all; empty otherwise (none, "Untitled",
// control characters or broken UTF-8, or only the PostScript name again).
std::string UsableProgramFamily(std::string_view programFamily, std::string_view pdfName);

// What decides whether a font is bold.
enum class BoldClue : uint8_t {
  kRegular,
  kBold,
  kByWeight,  // only an estimated weight: bold when clearly heavier than its family (IsClearlyHeavier)
};

// The name's own words decide when they say something (Bold, Black, Heavy,
// Semibold, Demi against Regular, Roman, Roma, Regu, Book, Medium, Light);
// else the ForceBold flag or a weight the font states; a weight that was only
// estimated leaves it to the document's other fonts of the same family.
// weight is -1 (or 0) when unknown; flags are the font descriptor's.
BoldClue BoldFromFont(std::string_view pdfName, int flags, int weight, bool weightIsEstimate);

// Whether an estimated weight is clearly heavier than the weight of the
// family's most used font in the document.
bool IsClearlyHeavier(int weight, int familyWeight);

bool IsItalicFont(int flags, std::string_view pdfName);

// Whether needle occurs in haystack, ignoring the case of ASCII letters.
bool ContainsNoCase(std::string_view haystack, std::string_view needle);

}  // namespace leaf
