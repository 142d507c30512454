#pragma once

#include <string>

#include "core/pdf/page_content.h"

namespace leaf {

// Fills `page` from PDF page `index` (0-based): size, text lines, pictures or
// the rendering of a text-less page. False only when the page cannot be loaded.
bool ExtractPage(PageExtractionContext& context, int index, PageContent& page,
                 std::string& message);

}  // namespace leaf
