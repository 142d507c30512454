// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <string>
#include <vector>

#include "core/layout/document/document_words.h"
#include "core/model/page.h"

namespace leaf {

struct DocumentStats {
  double bodySize = 11;
  std::string defaultFont;
  DocumentWords words;  // the words the document uses, for line-end hyphens
};

// Body size and default font: the size and the font carrying the most text;
// and the words of all pages.
DocumentStats ComputeDocumentStats(const std::vector<PageContent>& pages);

// 0, 1 or 2: heading level of a paragraph by its size against the body size.
int32_t HeadingLevel(double avgSize, size_t textBytes, size_t lineCount, const DocumentStats& stats);

}  // namespace leaf
