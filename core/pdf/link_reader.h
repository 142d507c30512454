// SPDX-License-Identifier: BSD-3-Clause
// A page's link annotations as raw records.
#pragma once

#include <vector>

#include "core/model/raw_structure.h"
#include "core/pdf/pdfium_api.h"

namespace leaf {

// Every link annotation of the page, in the page's order, replacing what
// `out` held; at most kMostLinksPerPage.
void ReadPageLinks(FPDF_DOCUMENT document, FPDF_PAGE page, std::vector<RawLink>& out);

// Links read per page: more than any real page has, few enough that a page
// made of nothing but link annotations stays cheap.
constexpr size_t kMostLinksPerPage = 20000;
// Quadrilaterals read per link; a link over a few lines has one per line.
constexpr int kMostQuadsPerLink = 64;

}  // namespace leaf
