// SPDX-License-Identifier: BSD-3-Clause
// Ukrainian and Belarusian і read as a Latin i: some fonts map their і to
// U+0069 in the text PDFium extracts although their own ToUnicode map says
// U+0456, and the map is out of the public API's reach.
#pragma once

#include <cstdint>

#include "core/model/text.h"

namespace leaf {

// In every word of the line (letters without a separator between them)
// whose other letters are all Cyrillic, a Latin i or I becomes і or І.
// Latin words, a lone i and words of mixed scripts stay as they are.
void CyrillicIInCyrillicWords(TextLine& line);

}  // namespace leaf
