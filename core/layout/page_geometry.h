// SPDX-License-Identifier: BSD-3-Clause
// Page geometry decisions: the section's page size and margins, and where a
// picture sits across its page.
#pragma once

#include <vector>

#include "core/model/body.h"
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

// Horizontal alignment of a picture paragraph from the picture's place on its page.
Alignment PictureAlignment(const PageContent& page, double left, double right);

// Whether text lies on the picture (a letterhead logo, a background, a
// watermark): some line of the page has half its box or more on it.
bool PictureUnderText(const PageContent& page, const PageImage& image);

}  // namespace leaf
