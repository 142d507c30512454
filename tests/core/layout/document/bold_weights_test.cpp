// SPDX-License-Identifier: BSD-3-Clause
// Bold from estimated weights, decided against the family's most used font.
#include "core/layout/document/bold_weights.h"

#include <gtest/gtest.h>

namespace leaf {
namespace {

TextRun StyledRun(const std::string& text, int32_t family, int32_t weight, bool byWeight, bool bold = false) {
  TextRun run;
  run.text = text;
  run.weightFamily = family;
  run.weight = weight;
  run.boldByWeight = byWeight;
  run.bold = bold;
  return run;
}

TEST(ResolveBoldByWeightTest, HeavierThanTheFamilysBodyFontIsBold) {
  std::vector<PageContent> pages(2);
  TextLine body;
  body.runs = {StyledRun(std::string(500, 'r'), 0, 345, true),   // the family's body: roman
               StyledRun("bold extended", 0, 570, true),         // clearly heavier
               StyledRun("typewriter", 0, 345, true),
               StyledRun("named bold", 0, 345, false, true)};    // the name decided: kept
  pages[0].lines.push_back(body);
  TextLine other;
  other.runs = {StyledRun(std::string(300, 'x'), 1, 744, true),  // a family of one heavy-looking font
                StyledRun("heading", 0, 560, true),              // family 0 across pages
                StyledRun("unknown", -1, -1, false)};
  pages[1].lines.push_back(other);
  ResolveBoldByWeight(pages);
  const std::vector<TextRun>& a = pages[0].lines[0].runs;
  EXPECT_FALSE(a[0].bold);
  EXPECT_TRUE(a[1].bold);
  EXPECT_FALSE(a[2].bold);
  EXPECT_TRUE(a[3].bold);
  const std::vector<TextRun>& b = pages[1].lines[0].runs;
  EXPECT_FALSE(b[0].bold);
  EXPECT_TRUE(b[1].bold);
  EXPECT_FALSE(b[2].bold);
  for (const TextRun& run : a) EXPECT_FALSE(run.boldByWeight);
}

}  // namespace
}  // namespace leaf
