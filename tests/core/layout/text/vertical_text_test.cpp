// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/text/vertical_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/utf8.h"
#include "core/layout/scripts/presentation_forms.h"
#include "core/layout/text/line_building.h"

namespace leaf {
namespace {

// A drawn character whose box is `size` square with its top-left corner at
// (x, top).
RawChar Drawn(uint32_t code, double x, double top, double size = 20) {
  RawChar c;
  c.code = code;
  c.measured = true;
  c.originX = x;
  c.originY = top - size;
  c.boxOk = true;
  c.boxLeft = static_cast<float>(x);
  c.boxRight = static_cast<float>(x + size);
  c.boxTop = static_cast<float>(top);
  c.boxBottom = static_cast<float>(top - size);
  c.fontSize = size;
  c.matrixOk = true;
  return c;
}

std::vector<bool> Stacked(const std::vector<RawChar>& chars) {
  RawPageText raw;
  raw.chars = chars;
  std::vector<bool> stacked = StackedCharacters(raw);
  if (stacked.empty()) stacked.assign(chars.size(), false);
  return stacked;
}

TEST(StackedCharactersTest, FindsCjkCharactersStandingInColumns) {
  RawChar lineEnd;
  lineEnd.code = 10;
  lineEnd.generated = true;
  // Down a column, across a line end the text page generated, with a
  // half-width comma sitting closer.
  EXPECT_EQ(Stacked({Drawn(0x5929, 100, 700), lineEnd, Drawn(0x5730, 100, 680),
                     Drawn(0xFE10, 100, 666), Drawn(0x7384, 100, 652)}),
            (std::vector<bool>{true, false, true, true, true}));
  // Side by side, as horizontal text stands.
  EXPECT_EQ(Stacked({Drawn(0x5929, 100, 700), Drawn(0x5730, 120, 700)}),
            (std::vector<bool>{false, false}));
  // Latin letters above each other (a list of single letters) are no column.
  EXPECT_EQ(Stacked({Drawn('a', 100, 700), Drawn('b', 100, 680)}), (std::vector<bool>{false, false}));
  // The next line of a horizontal CJK paragraph starts at the left margin.
  EXPECT_EQ(Stacked({Drawn(0x5929, 400, 700), Drawn(0x5730, 100, 680)}),
            (std::vector<bool>{false, false}));
  // Turned glyphs belong to turned text, not to upright columns.
  RawChar turned = Drawn(0x5730, 100, 680);
  turned.matrixA = 0;
  turned.matrixB = 1;
  EXPECT_EQ(Stacked({Drawn(0x5929, 100, 700), turned}), (std::vector<bool>{false, false}));
  // Too far below to follow on in the column.
  EXPECT_EQ(Stacked({Drawn(0x5929, 100, 700), Drawn(0x5730, 100, 600)}),
            (std::vector<bool>{false, false}));
}

// A raw line as the scan builds it in the columns' frame: characters `size`
// wide from x on, their box from the baseline up by one size.
TextLine Fragment(const std::u32string& text, double x, double baseline, double size) {
  TextLine line;
  for (char32_t ch : text) {
    TextChar c;
    c.codepoint = ch;
    c.x0 = c.originX = x;
    c.x1 = x + size;
    c.size = size;
    line.chars.push_back(c);
    x += size;
  }
  line.x0 = line.chars.front().x0;
  line.x1 = line.chars.back().x1;
  line.baseline = baseline;
  line.bottom = baseline;
  line.top = baseline + size;
  line.fontSize = size;
  return line;
}

std::string Utf8(const std::u32string& text) {
  std::string out;
  for (char32_t ch : text) AppendUtf8(out, static_cast<uint32_t>(ch));
  return out;
}

TEST(AssembleColumnsTest, JoinsEachColumnWithItsAnnotationsInReadingOrder) {
  PageContent page;
  page.styles.resize(1);
  // Second column (lower in this frame: further left on the page) first, as
  // the text page may give it; a reading aid beside its first character.
  page.lines.push_back(Fragment(U"\u5B87\u5B99", 10, 490, 20));
  page.lines.push_back(Fragment(U"\u30CF", 12, 511, 10));
  // First column in two fragments, a reading aid beside its second
  // character, a vertical comma and a return mark on its own baseline.
  page.lines.push_back(Fragment(U"\u5929\u5730", 10, 550, 20));
  page.lines.push_back(Fragment(U"\u30CE", 32, 571, 10));
  page.lines.push_back(Fragment(U"\u7384\u9EC4\uFE10", 50, 550, 20));
  page.lines.push_back(Fragment(U"\u30EC", 112, 549.9, 10));
  // A third column with a gap wider than 2.5 sizes.
  page.lines.push_back(Fragment(U"\u65E5", 10, 430, 20));
  page.lines.push_back(Fragment(U"\u6708", 100, 430, 20));
  AssembleColumns(page);
  ASSERT_EQ(page.lines.size(), 3u);
  std::vector<std::string> texts;
  for (TextLine& line : page.lines) {
    BuildRuns(page, line);
    texts.push_back(line.text);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{
                       Utf8(U"\u5929\u5730\u30CE\u7384\u9EC4\uFF0C\u30EC"),
                       Utf8(U"\u5B87\u30CF\u5B99"), Utf8(U"\u65E5\t\u6708")}));
  // The column takes its annotations' extent and the size of its text.
  EXPECT_EQ(page.lines[0].top, 581);
  EXPECT_EQ(page.lines[0].bottom, 549.9);
  EXPECT_EQ(page.lines[0].fontSize, 20);
  EXPECT_EQ(page.lines[0].baseline, 550);
}

TEST(HorizontalFormTest, VerticalPunctuationTurnsHorizontal) {
  EXPECT_EQ(HorizontalForm(0xFE10), 0xFF0Cu);  // vertical comma: full-width comma
  EXPECT_EQ(HorizontalForm(0xFE12), 0x3002u);  // ideographic full stop
  EXPECT_EQ(HorizontalForm(0xFE41), 0x300Cu);  // corner bracket
  EXPECT_EQ(HorizontalForm(0xFE35), 0xFF08u);  // parenthesis
  EXPECT_EQ(HorizontalForm(0xFE19), 0xFE19u);  // an ellipsis of three characters stays
  EXPECT_EQ(HorizontalForm(0x3042), 0x3042u);
  EXPECT_EQ(HorizontalForm('A'), static_cast<uint32_t>('A'));
}

}  // namespace
}  // namespace leaf
