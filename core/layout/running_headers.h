#pragma once

#include <vector>

#include "core/pdf/page_content.h"

namespace leaf {

// Removes running headers, footers, page numbers and band pictures over the whole document.
void RemoveRunningHeaders(std::vector<PageContent>& pages);

}  // namespace leaf
