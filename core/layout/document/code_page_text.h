// SPDX-License-Identifier: BSD-3-Clause
// Fonts whose whole text in the document is eight-bit text of another code
// page that their missing character map left as Latin-1 (code_pages.h) are
// read again in that code page, on every page, once all pages are read.
#pragma once

#include <vector>

#include "core/layout/text/unmapped_chars.h"
#include "core/model/page.h"
#include "core/model/warning.h"

namespace leaf {

// Reads the lines' text of each font that GuessCodePage places in a code
// page again in it. Returns one warning per such font, for the whole
// document (page 0): how many characters, and the code page's number as the
// limit.
std::vector<Warning> ReadFontsInCodePages(std::vector<PageContent>& pages,
                                          const FontCodeBytes& fonts);

}  // namespace leaf
