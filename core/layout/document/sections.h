// SPDX-License-Identifier: BSD-3-Clause
// The document's sections: where the paper changes, and each section's page
// size and margins.
#pragma once

#include <cstddef>
#include <vector>

#include "core/model/page.h"
#include "core/model/section.h"

namespace leaf {

// Page size and margins of a section made of all the pages: the size of the
// first page with text, the margins around the text area of all of them.
SectionGeometry ComputeSectionGeometry(const std::vector<PageContent>& pages);

// Where a section starts: at every page whose paper differs from the paper
// of the section before by kSamePaperPoints or more either way.
struct SectionStart {
  size_t firstPage = 0;
  SectionGeometry geometry;  // from the section's own pages, as above
};
std::vector<SectionStart> ComputeSections(const std::vector<PageContent>& pages);

// How far above its bottom edge the page's lowest text or picture ends, in
// points; negative when it has neither (or is a scan, one picture of itself).
double ContentEnd(const PageContent& page);

// Papers closer than this (points) both ways are the same paper.
constexpr double kSamePaperPoints = 2;

}  // namespace leaf
