// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/text/line_building.h"

#include <gtest/gtest.h>

namespace leaf {
namespace {

// Builds a TextChar from only its code point, horizontal extent, size, style and separator; every
// other field keeps its default. The style is an index into page.styles, so style 1 picks the font
// "Font1" that PageWithStyles names.
TextChar Char(uint32_t code, double x0, double x1, double size = 10, int32_t style = 0,
              Gap gap = Gap::kNone) {
  TextChar c;
  c.codepoint = code;
  c.x0 = x0;
  c.x1 = x1;
  c.size = size;
  c.style = style;
  c.gapBefore = gap;
  return c;
}

// A raw line of characters laid out from x with the given advance.
TextLine Line(const std::u32string& text, double x, double baseline, double size = 10,
              double advance = 5) {
  // Spaces in the text make no character of their own: they only move x on by one advance. For
  // example, "ab   ef" at x 100 with advance 5 gives a at 100 to 105, b at 105 to 110, e at 125 to
  // 130 and f at 130 to 135.
  TextLine line;
  for (char32_t ch : text) {
    if (ch == U' ') {
      x += advance;
      continue;
    }
    // The comparison is strict, so a character whose left edge touches the previous right edge
    // gets no separator, and only a skipped space opens a gap. The text needs at least one
    // non-space character, because front() and back() are read below.
    const Gap gap = (!line.chars.empty() && line.chars.back().x1 < x) ? Gap::kSpace : Gap::kNone;
    line.chars.push_back(Char(ch, x, x + advance, size, 0, gap));
    x += advance;
  }
  line.x0 = line.chars.front().x0;
  line.x1 = line.chars.back().x1;
  line.baseline = baseline;
  // Top sits 0.7 sizes above the baseline and bottom 0.2 sizes below it, so a merged fragment with
  // a larger top widens the host.
  line.top = baseline + 0.7 * size;
  line.bottom = baseline - 0.2 * size;
  line.fontSize = size;
  return line;
}

// Style i is named "Font" followed by i at size 10, so a run's font name shows which style index
// it came from.
PageContent PageWithStyles(size_t count) {
  PageContent page;
  for (size_t i = 0; i < count; ++i) {
    TextRun style;
    style.font = "Font" + std::to_string(i);
    style.size = 10;
    page.styles.push_back(style);
  }
  return page;
}

// The line is taken by value because BuildRuns empties its character list; the page's own line
// keeps its characters.
std::string Text(const PageContent& page, TextLine line) {
  BuildRuns(page, line);
  return line.text;
}

TEST(MergeLineFragmentsTest, MergesAFragmentInsideAnEarlierLine) {
  PageContent page = PageWithStyles(1);
  page.lines.push_back(Line(U"ab   ef", 100, 700));       // 100 to 135
  // "cd" spans 110 to 120, which is the gap left by the spaces in the first line, and its baseline
  // is 0.5 higher.
  TextLine fragment = Line(U"cd", 110, 700.5, 12);        // inside, larger size
  fragment.top = 720;
  page.lines.push_back(fragment);
  MergeLineFragments(page);
  ASSERT_EQ(page.lines.size(), 1u);
  const TextLine& line = page.lines[0];
  EXPECT_EQ(line.x0, 100);  // only top, bottom and size grow
  EXPECT_EQ(line.x1, 135);
  EXPECT_EQ(line.top, 720);
  EXPECT_EQ(line.fontSize, 12);
  // The merged characters are ordered by left edge, and e keeps the space it had before it.
  EXPECT_EQ(Text(page, line), "abcd ef");
}

TEST(MergeLineFragmentsTest, KeepsLinesSideBySideOrOnOtherBaselines) {
  PageContent page = PageWithStyles(1);
  page.lines.push_back(Line(U"ab", 100, 700));            // 100 to 110
  page.lines.push_back(Line(U"cd", 115.5, 700));          // ends at 125.5 > 110 + 5
  page.lines.push_back(Line(U"ef", 100, 696.4));          // 3.6 below: more than 0.35 sizes
  MergeLineFragments(page);
  ASSERT_EQ(page.lines.size(), 3u);
  // The fit allows half a size on either side and 0.35 sizes of baseline shift.
  PageContent near = PageWithStyles(1);
  near.lines.push_back(Line(U"abcd", 100, 700));          // 100 to 120
  // The shift of 3.5 is exactly 0.35 sizes and the left edge is exactly half a size out, so the
  // tolerances are inclusive.
  near.lines.push_back(Line(U"x", 95, 696.5));            // 95 to 100, baseline 3.5 below
  near.lines.push_back(Line(U"y", 120, 700));             // 120 to 125
  MergeLineFragments(near);
  ASSERT_EQ(near.lines.size(), 1u);
  // Each fragment takes its place in the host by left edge, so x goes in front and y goes last.
  EXPECT_EQ(Text(near, near.lines[0]), "xabcdy");
}

TEST(MergeLineFragmentsTest, SearchesBackwardsAndSkipsMergedLines) {
  PageContent page = PageWithStyles(1);
  page.lines.push_back(Line(U"aaaaaaaa", 100, 700));      // 0
  page.lines.push_back(Line(U"bbbbbbbb", 100, 600));      // 1
  page.lines.push_back(Line(U"c", 107, 700));             // 2: into line 0
  page.lines.push_back(Line(U"d", 117, 600));             // 3: into line 1
  MergeLineFragments(page);
  ASSERT_EQ(page.lines.size(), 2u);
  // c starts at 107, so it follows the a that starts at 105: two a's, then c, then the other six.
  EXPECT_EQ(Text(page, page.lines[0]), "aacaaaaaa");
  EXPECT_EQ(Text(page, page.lines[1]), "bbbbdbbbb");
}

TEST(MergeLineFragmentsTest, RepairsReorderedLines) {
  PageContent page = PageWithStyles(1);
  TextLine line;
  // The characters are stored out of order; the reordered flag makes the merge sort them and work
  // out the separators again.
  line.chars = {Char('c', 120, 125), Char('a', 100, 105), Char('b', 105, 110)};
  line.x0 = 100;
  line.x1 = 125;
  line.fontSize = 10;
  line.reordered = true;
  page.lines.push_back(line);
  MergeLineFragments(page);
  // c follows b after a gap of 10 (more than 0.18 sizes): it gains a space.
  EXPECT_EQ(Text(page, page.lines[0]), "ab c");
}

struct GapCase {
  double gap;       // distance between the two characters, in sizes
  // The separator the scan gave to the second character.
  Gap before;       // separator the scan gave the second character
  // Whether both characters are the CJK ideograph U+4E2D or both are 'a'.
  bool cjk;
  Gap expected;
};

TEST(MergeLineFragmentsTest, RespacesRepairedLinesByDistance) {
  const GapCase cases[] = {
      {0.1, Gap::kSpace, false, Gap::kSpace},   // kept: 0.1 > 0.05
      {0.03, Gap::kSpace, false, Gap::kNone},   // touching: the space goes
      {0.2, Gap::kNone, false, Gap::kSpace},    // measured: 0.2 > 0.18
      {0.15, Gap::kNone, false, Gap::kNone},
      {3.0, Gap::kNone, false, Gap::kTab},
      {0.1, Gap::kTab, false, Gap::kSpace},     // a kept separator is at most a space
      {0.5, Gap::kNone, true, Gap::kNone},      // CJK pairs never get a space
      {0.5, Gap::kSpace, true, Gap::kNone},
      {3.0, Gap::kNone, true, Gap::kTab},
  };
  for (const GapCase& c : cases) {
    PageContent page = PageWithStyles(1);
    const uint32_t code = c.cjk ? 0x4E2D : 'a';
    TextLine line;
    // The second character begins gap times 10 points after the first one ends, so at size 10 the
    // gap is counted in sizes; for example, 0.2 puts it at 112 to 122.
    line.chars = {Char(code, 100, 110), Char(code, 110 + c.gap * 10, 120 + c.gap * 10, 10, 0, c.before)};
    line.x0 = 100;
    line.x1 = line.chars[1].x1;
    line.fontSize = 10;
    line.reordered = true;
    page.lines.push_back(line);
    MergeLineFragments(page);
    EXPECT_EQ(page.lines[0].chars[1].gapBefore, c.expected)
        << "gap " << c.gap << " before " << int(c.before) << " cjk " << c.cjk;
    // The first character has nothing before it on the line, so it never gets a separator.
    EXPECT_EQ(page.lines[0].chars[0].gapBefore, Gap::kNone);
  }
}

TEST(MergeLineFragmentsTest, CombiningMarksDoNotPartTheLettersAroundThem) {
  // An accent drawn on its own inside the first letter: the next letter
  // touches the first, not the accent's right edge.
  PageContent page = PageWithStyles(1);
  TextLine line;
  // The accent is stored last, but its left edge of 102 sorts it between a and b. The gap from b
  // back to a's right edge is 0.5 points, which is 0.05 sizes and not more, so b gets no space and
  // the accent's stored space is dropped.
  line.chars = {Char('a', 100, 110), Char('b', 110.5, 120), Char(0x0301, 102, 106, 10, 0, Gap::kSpace)};
  line.x0 = 100;
  line.x1 = 120;
  line.fontSize = 10;
  line.reordered = true;
  page.lines.push_back(line);
  MergeLineFragments(page);
  EXPECT_EQ(Text(page, page.lines[0]), "a\xCC\x81" "b");
}

TEST(MergeLineFragmentsTest, LeavesUndisturbedLinesAsScanned) {
  PageContent page = PageWithStyles(1);
  TextLine line;
  // The line is not marked reordered, so the tab stays even though the gap is only 0.02 sizes.
  line.chars = {Char('a', 100, 105), Char('b', 105.2, 110, 10, 0, Gap::kTab)};
  line.x0 = 100;
  line.x1 = 110;
  line.fontSize = 10;
  page.lines.push_back(line);
  MergeLineFragments(page);
  EXPECT_EQ(page.lines[0].chars[1].gapBefore, Gap::kTab);
}

TEST(MergeLineFragmentsTest, SortsStablyByLeftEdge) {
  PageContent page = PageWithStyles(1);
  TextLine line;
  // x, y and a all start at 100; because the sort is stable they keep their stored order, and b at
  // 105 comes last.
  line.chars = {Char('b', 105, 110), Char('x', 100, 100), Char('y', 100, 100), Char('a', 100, 105)};
  line.x0 = 100;
  line.x1 = 110;
  line.fontSize = 10;
  line.reordered = true;
  page.lines.push_back(line);
  MergeLineFragments(page);
  EXPECT_EQ(Text(page, page.lines[0]), "xyab");
}

TEST(BuildRunsTest, MovesTheSeparatorToTheEndOfTheRunBefore) {
  PageContent page = PageWithStyles(2);
  TextLine line;
  // c carries the space and starts the style 1 run, so the space is written at the end of run 0.
  // BuildRuns then frees the character storage (capacity 0) and keeps only charCount.
  line.chars = {Char('a', 0, 1, 10, 0), Char('b', 1, 2, 10, 0), Char('c', 5, 6, 10, 1, Gap::kSpace),
                Char('d', 6, 7, 10, 1)};
  BuildRuns(page, line);
  ASSERT_EQ(line.runs.size(), 2u);
  EXPECT_EQ(line.runs[0].text, "ab ");
  EXPECT_EQ(line.runs[0].font, "Font0");
  EXPECT_EQ(line.runs[1].text, "cd");
  EXPECT_EQ(line.runs[1].font, "Font1");
  EXPECT_EQ(line.text, "ab cd");
  EXPECT_EQ(line.charCount, 4);
  EXPECT_TRUE(line.chars.empty());
  EXPECT_EQ(line.chars.capacity(), 0u);
}

TEST(BuildRunsTest, WritesTabsSpacesAndUtf8) {
  PageContent page = PageWithStyles(2);
  TextLine line;
  // The tab before the emoji sits at the style change, so it ends run 0. The space before U+4E2D
  // stays because the emoji is not CJK.
  line.chars = {Char('a', 0, 1), Char(0xE9, 1, 2, 10, 0, Gap::kTab), Char(0x1F600, 2, 3, 10, 1, Gap::kTab),
                Char(0x4E2D, 3, 4, 10, 1, Gap::kSpace)};
  BuildRuns(page, line);
  ASSERT_EQ(line.runs.size(), 2u);
  EXPECT_EQ(line.runs[0].text, "a\t\xC3\xA9\t");
  EXPECT_EQ(line.runs[1].text, "\xF0\x9F\x98\x80 \xE4\xB8\xAD");  // emoji is no CJK
  EXPECT_EQ(line.charCount, 4);
}

TEST(BuildRunsTest, StartsARunWhereTheDirectionChangesAndWritesBaseLetters) {
  PageContent page = PageWithStyles(1);
  TextLine line;
  // Beh isolated and the lam-alef ligature, read right to left, then "PDF".
  line.chars = {Char(0xFE8F, 0, 1), Char(0xFEFB, 1, 2), Char('P', 3, 4, 10, 0, Gap::kSpace),
                Char('D', 4, 5), Char('F', 5, 6)};
  // Direction is set on each character. The space before P, where the direction changes, goes to
  // the end of the right-to-left run, and the presentation forms are written as their base
  // letters.
  line.chars[0].rightToLeft = line.chars[1].rightToLeft = true;
  BuildRuns(page, line);
  ASSERT_EQ(line.runs.size(), 2u);
  EXPECT_TRUE(line.runs[0].rightToLeft);
  EXPECT_EQ(line.runs[0].text, "\xD8\xA8\xD9\x84\xD8\xA7 ");  // beh, lam, alef
  EXPECT_FALSE(line.runs[1].rightToLeft);
  EXPECT_EQ(line.runs[1].text, "PDF");
  EXPECT_EQ(line.charCount, 5);
  // Only the run is marked right to left; the shared style it came from is left as it was.
  EXPECT_FALSE(page.styles[0].rightToLeft);
}

TEST(BuildRunsTest, DropsSpacesBetweenCjkCharactersOnly) {
  PageContent page = PageWithStyles(2);
  TextLine line;
  // A space at a style change between two CJK characters disappears.
  line.chars = {Char(0x4E2D, 0, 1, 10, 0), Char(0x6587, 2, 3, 10, 1, Gap::kSpace),
                Char('A', 4, 5, 10, 1, Gap::kSpace), Char(0x6587, 6, 7, 10, 0, Gap::kSpace)};
  BuildRuns(page, line);
  ASSERT_EQ(line.runs.size(), 3u);
  EXPECT_EQ(line.runs[0].text, "\xE4\xB8\xAD");
  EXPECT_EQ(line.runs[1].text, "\xE6\x96\x87 A ");
  EXPECT_EQ(line.runs[2].text, "\xE6\x96\x87");
  // A tab between CJK characters stays.
  TextLine tabbed;
  tabbed.chars = {Char(0x4E2D, 0, 1), Char(0x6587, 2, 3, 10, 0, Gap::kTab)};
  BuildRuns(page, tabbed);
  EXPECT_EQ(tabbed.text, "\xE4\xB8\xAD\t\xE6\x96\x87");
}

TEST(BuildRunsTest, AStyleThatReturnsStartsANewRun) {
  PageContent page = PageWithStyles(2);
  TextLine line;
  // Runs group neighbouring characters of one style, so style 0 appearing again after style 1
  // starts a third run.
  line.chars = {Char('a', 0, 1, 10, 0), Char('b', 1, 2, 10, 1), Char('c', 2, 3, 10, 0)};
  BuildRuns(page, line);
  ASSERT_EQ(line.runs.size(), 3u);
  EXPECT_EQ(line.runs[2].text, "c");
  EXPECT_EQ(line.runs[2].font, "Font0");
}

TEST(BuildRunsTest, AnEmptyLineHasNoRuns) {
  PageContent page = PageWithStyles(1);
  TextLine line;
  BuildRuns(page, line);
  EXPECT_TRUE(line.runs.empty());
  EXPECT_TRUE(line.text.empty());
  EXPECT_EQ(line.charCount, 0);
}

}  // namespace
}  // namespace leaf
