// SPDX-License-Identifier: BSD-3-Clause
// Reading a text page's characters into raw records.
#pragma once

#include <cstdint>
#include <vector>

#include "core/model/raw_text.h"
#include "core/pdf/pdfium_api.h"

namespace leaf {

// Reads the characters of a loaded text page into out.chars (replacing what
// was there) in the text page's order, measuring the characters that
// MeasuredCode allows and that the text page did not generate; their fonts go
// to out.fonts. Only the first `mostChars` are read; out.charsLeftOut counts
// the rest. nameBuffer is storage for font names that grows as needed and
// serves every page.
void ReadTextPage(FPDF_TEXTPAGE textPage, RawPageText& out, std::vector<uint8_t>& nameBuffer,
                  size_t mostChars);

}  // namespace leaf
