// SPDX-License-Identifier: BSD-3-Clause
// The running heads taken from the pages, made into the rows of Word's page
// header and footer: what most odd and most even pages show, the first
// page's own where it differs, and the page number as a field.
#pragma once

#include <vector>

#include "core/model/page.h"
#include "core/model/running_heads.h"

namespace leaf {

// `taken[p]` holds the running lines removed from pages[p]
// (RemoveRunningHeaders); the pages give their sizes.
RunningHeads BuildRunningHeads(const std::vector<std::vector<TextLine>>& taken,
                               const std::vector<PageContent>& pages);

}  // namespace leaf
