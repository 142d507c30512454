// A page's paragraphs and pictures in reading order.
#pragma once

#include <cstdint>
#include <vector>

#include "core/layout/doc_stats.h"
#include "core/pdf/page_content.h"

namespace leaf {

struct TextBlock {
  std::vector<TextRun> runs;
  int32_t alignment = 0;  // 0 left, 1 centred, 2 right, 3 justified
  int32_t headingLevel = 0;
  double leftIndent = 0;
  double firstLineIndent = 0;
  double spaceAfter = 0;
  bool pageBreakBefore = false;
};

struct BodyItem {
  bool isPicture = false;
  TextBlock block;
  const PageImage* picture = nullptr;  // not owning; points into the page's images
};

std::vector<BodyItem> BuildBlocks(const PageContent& page, const DocumentStats& stats,
                                  const Options& options);

}  // namespace leaf
