// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <cstdint>
#include <vector>

#include "core/docx/docx_document.h"
#include "core/docx/zip_writer.h"

namespace leaf {

// Assembles the Word package (a ZIP archive, its members stored unless
// `compression` asks for deflate) from the document; the body and the media
// data are released as they are stored.
void BuildPackage(DocxDocument& document, std::vector<uint8_t>& out,
                  ZipCompression compression = ZipCompression::kStore);

}  // namespace leaf
