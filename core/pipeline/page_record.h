// SPDX-License-Identifier: BSD-3-Clause
// What reading a run of pages hands to the document-wide stages: each page's
// content and what it lost, and what the run learnt about the document's
// fonts. One process reads all pages as one run; page workers read the
// document in several, which the parent joins in page order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/layout/text/unmapped_chars.h"
#include "core/model/page.h"
#include "core/model/warning.h"

namespace leaf {

struct PageRecord {
  PageContent content;
  // What the page lost, in the order they are told: what its reading cut
  // short, then its pictures' losses, then its not being loaded at all.
  std::vector<Warning> warnings;
  bool loaded = false;  // PDFium could load it
  bool blank = false;   // it loaded with nothing on it
};

// Pages [first, first + pages.size()) of a document.
struct PageRun {
  int32_t first = 0;
  std::vector<PageRecord> pages;
  // The one-byte codes of unmapped characters per font over these pages.
  FontCodeBytes unmappedBytes;
  // The font families the pages' runs number (TextRun::weightFamily), by
  // number: a run read elsewhere is numbered again by name.
  std::vector<std::string> weightFamilies;
};

}  // namespace leaf
