// SPDX-License-Identifier: BSD-3-Clause
// Ukrainian and Belarusian і read as a Latin i: some fonts map their і to
// U+0069 in the text PDFium extracts although their own ToUnicode map says
// U+0456, and the map is out of the public API's reach.
#pragma once

#include <cstdint>
#include <vector>

#include "core/model/text.h"

namespace leaf {

// In every word of the line (letters without a separator between them)
// whose other letters are all Cyrillic, and wherever it stands between two
// Cyrillic letters of a word, a Latin i or I becomes і or І. Latin words
// and a lone i stay as they are.
void CyrillicIInCyrillicWords(TextLine& line);

// The one-letter word і ("and") on a page written in Ukrainian or
// Belarusian, after CyrillicIInCyrillicWords has run on its lines: a lone i
// in the type of the Cyrillic words beside it becomes і after a Cyrillic
// word (perhaps with a comma between) and before another, before
// punctuation or at the line's end, and at a line's start before a Cyrillic
// word. A lone I becomes І between two words in capitals, or after the end
// of a sentence and before a word in lower case: elsewhere a capital I
// beside Cyrillic words is a Roman numeral ("Петро I"). Pages in other
// languages (Russian, whose text can have a variable i between its words)
// are left alone.
void CyrillicIAsWord(std::vector<TextLine>& lines);

}  // namespace leaf
