// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <cstdint>
#include <vector>

#include "core/docx/docx_document.h"

namespace leaf {

// Assembles the Word package (a store-only ZIP) from the document; the body
// and the media data are released as they are stored.
void BuildPackage(DocxDocument& document, std::vector<uint8_t>& out);

}  // namespace leaf
