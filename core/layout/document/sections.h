// SPDX-License-Identifier: BSD-3-Clause
// The document's sections: where the paper changes, and each section's page
// size and margins.
#pragma once

#include <cstddef>
#include <vector>

#include "core/model/page.h"
#include "core/model/section.h"

namespace leaf {

// Page size and margins of a section made of all the pages, from the first
// page with text.
SectionGeometry ComputeSectionGeometry(const std::vector<PageContent>& pages);

// Where a section starts: at every page whose paper differs from the paper
// of the section before by kSamePaperPoints or more either way.
struct SectionStart {
  size_t firstPage = 0;
  SectionGeometry geometry;  // from the section's own pages, as above
};
std::vector<SectionStart> ComputeSections(const std::vector<PageContent>& pages);

// Papers closer than this (points) both ways are the same paper.
constexpr double kSamePaperPoints = 2;

}  // namespace leaf
