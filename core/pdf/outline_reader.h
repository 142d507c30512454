// SPDX-License-Identifier: BSD-3-Clause
// The document's outline (its bookmarks) as raw records.
#pragma once

#include "core/model/raw_structure.h"
#include "core/pdf/pdf_document.h"

namespace leaf {

// Every entry of the outline in its order, each before its children. An
// outline that loops back on itself is read up to the loop; at most
// kMostOutlineEntries entries, kMostOutlineDepth levels deep, are read.
RawOutline ReadOutline(const PdfDocument& document);

constexpr size_t kMostOutlineEntries = 100000;
constexpr int32_t kMostOutlineDepth = 64;

}  // namespace leaf
