// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/text/bidi_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/base/utf8.h"

namespace leaf {
namespace {

// A raw line in visual order: each character 5 points wide, a space leaves
// a gap of 5 points, a tab one of 40; U+064E (fatha) is drawn on the letter
// before it, sharing its box.
TextLine Visual(const std::u32string& text) {
  TextLine line;
  double x = 100;
  Gap gap = Gap::kNone;
  for (char32_t ch : text) {
    if (ch == U' ' || ch == U'\t') {
      x += ch == U' ' ? 5 : 40;
      gap = ch == U' ' ? Gap::kSpace : Gap::kTab;
      continue;
    }
    TextChar c;
    c.codepoint = ch;
    c.size = 10;
    if (ch == 0x064E && !line.chars.empty()) {
      c.x0 = line.chars.back().x0;
      c.x1 = line.chars.back().x1;
      c.originX = line.chars.back().originX;
    } else {
      c.x0 = c.originX = x;
      c.x1 = x + 5;
      x += 5;
    }
    c.gapBefore = line.chars.empty() ? Gap::kNone : gap;
    gap = Gap::kNone;
    line.chars.push_back(c);
  }
  line.x0 = 100;
  line.x1 = x;
  return line;
}

// The line's text with separators, and which characters read right to left.
std::string Text(const TextLine& line) {
  std::string text;
  for (const TextChar& c : line.chars) {
    if (c.gapBefore == Gap::kSpace) text += ' ';
    if (c.gapBefore == Gap::kTab) text += '\t';
    AppendUtf8(text, c.codepoint);
  }
  return text;
}

std::string Directions(const TextLine& line) {
  std::string mask;
  for (const TextChar& c : line.chars) mask += c.rightToLeft ? 'R' : 'L';
  return mask;
}

std::string Utf8(const std::u32string& text) {
  std::string out;
  for (char32_t ch : text) AppendUtf8(out, static_cast<uint32_t>(ch));
  return out;
}

struct Case {
  const char* what;
  std::u32string visual;
  std::u32string logical;
  bool rightToLeft;       // the line's base direction
  const char* directions;  // of the characters in logical order
};

TEST(ToLogicalOrderTest, ReadsVisualLinesInLogicalOrder) {
  const Case cases[] = {
      {"Hebrew word", U"\u05DD\u05D5\u05DC\u05E9", U"\u05E9\u05DC\u05D5\u05DD", true, "RRRR"},
      {"number and Latin word inside Hebrew", U"\u05E9\u05D3\u05D7 PDF 12 \u05E8\u05E4\u05E1",
       U"\u05E1\u05E4\u05E8 12 PDF \u05D7\u05D3\u05E9", true, "RRRLLLLLRRR"},
      {"Hebrew word inside a Latin line", U"see \u05DD\u05D5\u05DC\u05E9 now",
       U"see \u05E9\u05DC\u05D5\u05DD now", false, "LLLRRRRLLL"},
      {"brackets drawn mirrored", U"(\u05DD\u05D5\u05DC\u05E9)", U"(\u05E9\u05DC\u05D5\u05DD)",
       true, "RRRRRR"},
      {"Arabic-Indic digits", U"\u0661\u0662 \u0628\u0627\u062A\u0643",
       U"\u0643\u062A\u0627\u0628 \u0661\u0662", true, "RRRRLL"},
      {"vowel marks stay behind their letters", U"\u062A\u064E\u0643\u064E",
       U"\u0643\u064E\u062A\u064E", true, "RRRR"},
      {"a tab between two words", U"\u05D1\u05D0\t\u05D3\u05D2", U"\u05D2\u05D3\t\u05D0\u05D1",
       true, "RRRR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextLine line = Visual(c.visual);
    ToLogicalOrder(line);
    EXPECT_EQ(Text(line), Utf8(c.logical));
    EXPECT_EQ(line.rightToLeft, c.rightToLeft);
    EXPECT_EQ(Directions(line), c.directions);
  }
}

TEST(ToLogicalOrderTest, PutsLinesDrawnInReadingOrderIntoPlaceFirst) {
  // Drawn right to left, glyph by glyph: the x positions decide.
  TextLine line = Visual(U"\u05DD\u05D5\u05DC \u05E9\u05D0");
  std::reverse(line.chars.begin(), line.chars.end());
  for (TextChar& c : line.chars) c.gapBefore = Gap::kNone;
  ToLogicalOrder(line);
  EXPECT_EQ(Text(line), Utf8(U"\u05D0\u05E9 \u05DC\u05D5\u05DD"));
}

TEST(ToLogicalOrderTest, KeepsALigatureSplitIntoLettersInReadingOrder) {
  // The text page gives the lam-alef ligature as lam and alef sharing its box.
  TextLine line = Visual(U"\u0627 \u0628\u0643");
  line.chars[0].codepoint = 0x0644;
  TextChar alef = line.chars[0];
  alef.codepoint = 0x0627;
  line.chars.insert(line.chars.begin() + 1, alef);
  ToLogicalOrder(line);
  EXPECT_EQ(Text(line), Utf8(U"\u0643\u0628 \u0644\u0627"));
}

TEST(ToLogicalOrderTest, AMarkBelongsToTheLetterItIsCentredOn) {
  // A kasra drawn on its own, reaching a little left of its letter: x order
  // puts it first, yet it follows the letter it sits on.
  TextLine line = Visual(U"\u064A\u0641");
  TextChar kasra = line.chars[1];
  kasra.codepoint = 0x0650;
  kasra.x0 = kasra.originX = line.chars[1].x0 - 1;
  kasra.x1 = line.chars[1].x1;
  line.chars.insert(line.chars.begin() + 1, kasra);
  ToLogicalOrder(line);
  EXPECT_EQ(Text(line), Utf8(U"\u0641\u0650\u064A"));
}

TEST(ToLogicalOrderTest, LeavesLinesWithoutRightToLeftLettersAlone) {
  TextLine line = Visual(U"abc (12) d\u00E9j\u00E0");
  line.chars[2].x0 = 300;  // out of order, yet not touched here
  const TextLine before = line;
  ToLogicalOrder(line);
  EXPECT_FALSE(line.rightToLeft);
  EXPECT_EQ(Text(line), Text(before));
  EXPECT_EQ(line.chars[2].x0, 300);
  EXPECT_EQ(Directions(line), std::string(before.chars.size(), 'L'));
}

}  // namespace
}  // namespace leaf
