// SPDX-License-Identifier: BSD-3-Clause
// A stamp set across the pages at an angle ("DRAFT", "CONFIDENTIAL"): the
// same diagonal text on many pages is the document's watermark, shown once
// from the page header behind every page's text, never in the body.
#pragma once

#include <vector>

#include "core/model/page.h"
#include "core/model/running_heads.h"

namespace leaf {

// Takes the watermark's lines out of the pages and returns it; its text is
// empty (and the pages untouched) when no diagonal text repeats enough.
Watermark TakeWatermark(std::vector<PageContent>& pages);

}  // namespace leaf
