// SPDX-License-Identifier: BSD-3-Clause
// A page's tagged content as raw records: the structure tree's elements that
// hold the page's content, and the marks on the content each character
// belongs to.
#pragma once

#include <vector>

#include "core/model/raw_structure.h"
#include "core/model/raw_text.h"
#include "core/pdf/pdfium_api.h"

namespace leaf {

// The part of the structure tree that holds the page's content, replacing
// what `out` held; empty for an untagged page. At most kMostElementsPerPage
// elements, kMostStructureDepth levels deep, are read.
void ReadPageStructure(FPDF_PAGE page, RawPageStructure& out);

// Fills markedContent and artifact of the characters in `chars`, which hold
// the text page's characters in its order (ReadTextPage).
void ReadCharMarks(FPDF_TEXTPAGE textPage, std::vector<RawChar>& chars);

constexpr size_t kMostElementsPerPage = 200000;
constexpr size_t kMostStructureDepth = 256;

}  // namespace leaf
