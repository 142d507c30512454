// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/text/text_decorations.h"

#include <gtest/gtest.h>

#include <string>

namespace leaf {
namespace {

// One line of 12-point characters on the baseline y = 600: "aaaa" from x = 100
// to 148, then "bbbb" from x = 160 to 208.
PageContent OneLine() {
  PageContent page;
  TextLine line;
  line.baseline = 600;
  line.fontSize = 12;
  line.top = 610;
  line.bottom = 597;
  for (double x : {100, 112, 124, 136, 160, 172, 184, 196}) {
    TextChar c;
    c.codepoint = x < 150 ? 'a' : 'b';
    c.x0 = x;
    c.x1 = x + 12;
    c.size = 12;
    line.chars.push_back(c);
  }
  line.x0 = 100;
  line.x1 = 208;
  page.lines.push_back(line);
  return page;
}

// The decoration of each character: '-' none, 'u' underline, 's' strike,
// 'h' a fill behind it.
std::string Marks(const PageContent& page) {
  std::string marks;
  for (const TextChar& c : page.lines.front().chars) {
    if (c.decoration < 0) {
      marks += '-';
      continue;
    }
    const TextDecoration& d = page.decorations.at(static_cast<size_t>(c.decoration));
    marks += d.underline ? 'u' : d.strike ? 's' : d.shaded ? 'h' : '?';
  }
  return marks;
}

TEST(TextDecorationsTest, RulesAndFillsAlongGlyphsDecorateThem) {
  struct Case {
    const char* name;
    Rule rule;          // width 0: none
    FilledArea fill;    // empty box: none
    std::string marks;  // what the characters get
    bool taken;         // the rule or fill leaves the page's rulings
  };
  const Case cases[] = {
      {"underline under the second word", {598, 160, 208, 0.8, 0}, {}, "----uuuu", true},
      {"underline under both words", {598, 100, 208, 0.8, 0}, {}, "uuuuuuuu", true},
      {"strike through the first word", {603, 100, 148, 0.6, 0}, {}, "ssss----", true},
      {"fill behind the second word", {}, {{159, 597, 209, 610}, 0xFFFF00}, "----hhhh", true},
      // What reaches far past the glyphs belongs to something else.
      {"rule running on past the text", {598, 100, 400, 0.8, 0}, {}, "--------", false},
      {"bar behind a whole heading", {}, {{60, 594, 540, 614}, 0x333366}, "--------", false},
      // Too far below, too thick, or a fill as tall as several lines.
      {"rule below the descenders", {590, 100, 208, 0.8, 0}, {}, "--------", false},
      {"thick bar under the text", {598, 100, 208, 4, 0}, {}, "--------", false},
      {"fill taller than the line", {}, {{99, 570, 209, 640}, 0xFFFF00}, "--------", false},
      // A white fill shows nothing behind the text.
      {"white fill", {}, {{159, 597, 209, 610}, 0xFFFFFF}, "--------", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageContent page = OneLine();
    if (c.rule.width > 0) page.rulings.horizontal.push_back(c.rule);
    if (!c.fill.box.Empty()) page.rulings.fills.push_back(c.fill);
    DecorateCharacters(page);
    EXPECT_EQ(Marks(page), c.marks);
    EXPECT_EQ(page.rulings.horizontal.empty() && page.rulings.fills.empty(), c.taken);
  }
}

TEST(TextDecorationsTest, UnderlineKeepsItsColourAndSharesItsEntry) {
  PageContent page = OneLine();
  page.rulings.horizontal = {{598, 100, 148, 0.8, 0xC00000}, {598.2, 160, 208, 0.8, 0xC00000}};
  DecorateCharacters(page);
  ASSERT_EQ(page.decorations.size(), 1u);
  EXPECT_TRUE(page.decorations[0].underline);
  EXPECT_EQ(page.decorations[0].underlineColor, 0xC00000u);
  EXPECT_EQ(Marks(page), "uuuuuuuu");
}

}  // namespace
}  // namespace leaf
