// Page geometry decisions: the section's page size and margins, and where a
// picture sits across its page.
#pragma once

#include <vector>

#include "core/model/body.h"
#include "core/model/page.h"
#include "core/model/section.h"

namespace leaf {

// Page size and margins of the single section, from the first page with text.
SectionGeometry ComputeSectionGeometry(const std::vector<PageContent>& pages);

// Horizontal alignment of a picture paragraph from the picture's place on its page.
Alignment PictureAlignment(const PageContent& page, double left, double right);

}  // namespace leaf
