// SPDX-License-Identifier: BSD-3-Clause
// Bold that only a font's estimated weight can tell, decided once the whole
// document is read: against the other fonts of the same family.
#pragma once

#include <vector>

#include "core/model/page.h"

namespace leaf {

// Every run whose bold is left to its weight becomes bold when its weight is
// clearly heavier than that of its family's most used font in the document
// (by text, over all pages' lines).
void ResolveBoldByWeight(std::vector<PageContent>& pages);

}  // namespace leaf
