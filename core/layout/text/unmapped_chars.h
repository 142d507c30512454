// SPDX-License-Identifier: BSD-3-Clause
// Characters whose font gives no Unicode for their code. The text page then
// hands out the code itself. For a font of one-byte codes that is the byte
// read as Latin-1, right for Latin text and read again in its code page
// otherwise (code_pages.h). For a font of wider codes (glyph or character
// ids) it is no character at all: a number that lands in any script, a
// Cyrillic or Hebrew letter inside a Devanagari word.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "core/layout/scripts/code_pages.h"
#include "core/model/raw_text.h"

namespace leaf {

// The one-byte codes of unmapped characters, per font family as the
// document names it (MapFontName), gathered over all pages.
using FontCodeBytes = std::map<std::string, CodeByteCounts>;

// Replaces by U+FFFD (which line building leaves out) every unmapped
// character of each font that has an unmapped code beyond one byte on the
// page; returns how many. Fonts whose characters are mapped stay untouched.
int64_t ReplaceUnmappedIds(RawPageText& raw);

// Adds the page's unmapped one-byte codes and mapped letters to `fonts`.
void CountUnmappedBytes(const RawPageText& raw, FontCodeBytes& fonts);

}  // namespace leaf
