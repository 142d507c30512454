// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/paragraphs/paragraph_building.h"

#include <gtest/gtest.h>

namespace leaf {
namespace {

// Builds one run. The default font "Body" is the same as Stats().defaultFont, so a run made
// without naming a font counts as being in the document's default font.
TextRun MakeRun(const std::string& text, bool bold = false, double size = 12,
            const std::string& font = "Body") {
  TextRun run;
  run.text = text;
  run.font = font;
  run.size = size;
  run.bold = bold;
  return run;
}

// A finished line: one run, baseline at `baseline`, text height 0.9 sizes.
TextLine Line(const std::string& text, double x0, double x1, double baseline, double size = 12,
              bool bold = false) {
  TextLine line;
  line.runs.push_back(MakeRun(text, bold, size));
  line.text = text;
  line.x0 = x0;
  line.x1 = x1;
  line.baseline = baseline;
  // For size 12 and baseline 0, top is 8.4 and bottom is -2.4. All that AppendLineToBlock uses
  // here is the runs, so the x and baseline arguments are placeholders.
  line.top = baseline + 0.7 * size;
  line.bottom = baseline - 0.2 * size;
  line.fontSize = size;
  // This counts bytes, not characters, so a multi-byte UTF-8 line reports more characters than it
  // shows.
  line.charCount = static_cast<int32_t>(text.size());
  return line;
}

// Body size 12 matches the default size in MakeRun and Line. That makes the runs in these tests
// plain body text unless a case says otherwise.
DocumentStats Stats() {
  DocumentStats stats;
  stats.bodySize = 12;
  stats.defaultFont = "Body";
  return stats;
}

// Closing quotes, brackets and trailing whitespace are skipped before the last mark is read. '.',
// '?', '!', ':' and ';' end a sentence. A comma or a letter, as in "3," and "e.g", does not.
TEST(EndsSentenceTest, LooksAtTheLastMarkBeforeClosers) {
  const std::pair<const char*, bool> cases[] = {
      {"Done.", true},      {"Really?", true},     {"Wow!", true},
      {"Note:", true},      {"a; ", true},         {"He said \"so.\"", true},
      {"(see above.)", true}, {"it's 'done.' \t", true},
      {"closing \xE2\x80\x9D" "done.\xE2\x80\x9D", true},  // U+201D after the stop
      {"word", false},      {"", false},           {"  \t", false},
      {"\"')", false},      {"3,", false},         {"e.g", false},
      {"\xE2\x80\x9C", false},  // U+201C: its last byte 0x9C is not skipped
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(EndsSentence(text), expected) << text;
}

TEST(IsListItemTest, RecognisesBulletsAndLabels) {
  // A dash-like bullet or '-' needs a space after it, which is why "-item" is rejected. Numeric
  // labels take up to four digits, and "12345." fails. A single letter also works as a label. A
  // '.' or ')' label needs something after it, so "1." is false and "1. " is true.
  const std::pair<const char*, bool> cases[] = {
      {"\xE2\x80\xA2 item", true},      {"\xE2\x80\xA2item", true},
      {"\xE2\x97\x8F item", true},      {"\xE2\x96\xAA item", true},
      {"\xE2\x97\xA6 item", true},      {"\xEF\x82\xB7 item", true},
      {"\xE2\x80\x93 item", true},      {"\xE2\x80\x93item", false},
      {"\xE2\x96\xA0 item", true},      {"- item", true},
      {"-item", false},                 {"* item", true},
      {"\xC2\xB7 item", true},          {"1. First", true},
      {"12. Twelfth", true},            {"1234) x", true},
      {"12345. x", false},              {"b) second", true},
      {"B. second", true},              {"ab. no", false},
      {"1a. no", false},                {"1.5 mm", false},
      {"1.", false},                    {"1. ", true},
      {"1.  x", true},                  {"", false},
      {"Word", false},                  {"(a) x", false},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(IsListItem(text), expected) << text;
}

TEST(IsAllBoldTest, IgnoresRegularRunsOfSpaces) {
  TextLine line;
  // A line with no runs is not all bold.
  EXPECT_FALSE(IsAllBold(line));
  line.runs = {MakeRun("Title", true), MakeRun("  "), MakeRun("", false)};
  EXPECT_TRUE(IsAllBold(line));
  line.runs.push_back(MakeRun("\t"));
  // Only runs made of spaces or of nothing may be regular. The tab run fails the check.
  EXPECT_FALSE(IsAllBold(line));  // a tab counts as text
  line.runs = {MakeRun("Bold", true), MakeRun(" plain")};
  EXPECT_FALSE(IsAllBold(line));
}

// The fourth argument is true on each block's first call and false on the ones after it. A word is
// joined only where a letter comes before the hyphen and a lowercase letter starts the next line.
// Otherwise the hyphen stays and a space is added.
TEST(AppendLineToBlockTest, JoinsHyphenatedWords) {
  std::vector<TextRun> runs;
  const DocumentStats stats = Stats();
  AppendLineToBlock(runs, Line("a word-", 0, 1, 0), stats, true);
  AppendLineToBlock(runs, Line("ing here", 0, 1, 0), stats, false);
  // Both lines are plain runs in the default font, so they merge into one run.
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "a wording here");

  std::vector<TextRun> upper;
  AppendLineToBlock(upper, Line("word-", 0, 1, 0), stats, true);
  AppendLineToBlock(upper, Line("Ing", 0, 1, 0), stats, false);
  EXPECT_EQ(upper[0].text, "word- Ing");

  std::vector<TextRun> digit;
  AppendLineToBlock(digit, Line("page 3-", 0, 1, 0), stats, true);
  AppendLineToBlock(digit, Line("five", 0, 1, 0), stats, false);
  EXPECT_EQ(digit[0].text, "page 3- five");

  std::vector<TextRun> lone;
  AppendLineToBlock(lone, Line("-", 0, 1, 0), stats, true);
  AppendLineToBlock(lone, Line("x", 0, 1, 0), stats, false);
  EXPECT_EQ(lone[0].text, "- x");
}

// The same rule in every alphabet: a letter and "-" at the line end, a letter
// that is no capital at the next line's start.
TEST(IsBrokenWordTest, JoinsWordsOfEveryAlphabet) {
  // The first string is the end of one line and the second is the start of the next. An empty
  // start or a capital start never joins.
  struct Case { const char* end; const char* start; bool broken; } cases[] = {
      {"word-", "ing", true},
      {"\xD0\xBA\xD0\xBE\xD1\x80\xD0\xB8-", "\xD1\x81\xD0\xBD\xD0\xB8\xD0\xBC", true},  // кори- сним
      {"\xCE\xBB\xCE\xAD-", "\xCE\xBE\xCE\xB7", true},                                // λέ- ξη
      {"\xC3\xA9t\xC3\xA9-", "\xC3\xA9t\xC3\xA9", true},                               // été- été
      {"word-", "Ing", false},
      {"\xD0\xBA\xD0\xBE\xD1\x80\xD0\xB8-", "\xD0\xA1\xD0\xBD", false},            // a Cyrillic capital
      {"page 3-", "five", false},
      {"2019-", "2020", false},
      {"-", "x", false},
      {"word", "ing", false},
      {"word-", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsBrokenWord(c.end, c.start), c.broken) << c.end << c.start;
}

// Two CJK ideographs are joined with no space. A CJK character followed by a Latin letter gets one
// space. When the line already ends in a space or a tab, nothing more is added: "end " followed by
// "next" gives "end next".
TEST(AppendLineToBlockTest, JoinsCjkWithoutSpaceAndOthersWithOne) {
  const DocumentStats stats = Stats();
  std::vector<TextRun> cjk;
  AppendLineToBlock(cjk, Line("\xE4\xB8\xAD", 0, 1, 0), stats, true);
  AppendLineToBlock(cjk, Line("\xE6\x96\x87", 0, 1, 0), stats, false);
  EXPECT_EQ(cjk[0].text, "\xE4\xB8\xAD\xE6\x96\x87");

  std::vector<TextRun> mixed;
  AppendLineToBlock(mixed, Line("\xE4\xB8\xAD", 0, 1, 0), stats, true);
  AppendLineToBlock(mixed, Line("A", 0, 1, 0), stats, false);
  EXPECT_EQ(mixed[0].text, "\xE4\xB8\xAD A");

  std::vector<TextRun> spaced;
  AppendLineToBlock(spaced, Line("end ", 0, 1, 0), stats, true);
  AppendLineToBlock(spaced, Line("next", 0, 1, 0), stats, false);
  AppendLineToBlock(spaced, Line("tab\t", 0, 1, 0), stats, false);
  AppendLineToBlock(spaced, Line("last", 0, 1, 0), stats, false);
  EXPECT_EQ(spaced[0].text, "end next tab\tlast");
}

TEST(AppendLineToBlockTest, LeavesTheDefaultFontOutAndMergesEqualRuns) {
  const DocumentStats stats = Stats();
  std::vector<TextRun> runs;
  TextLine first = Line("a", 0, 1, 0);
  first.runs = {MakeRun("plain "), MakeRun("bold", true), MakeRun(" other", false, 12, "Mono")};
  AppendLineToBlock(runs, first, stats, true);
  TextLine second = Line("b", 0, 1, 0);
  second.runs = {MakeRun("more", false, 12, "Mono"), MakeRun(" size", false, 12.5, "Mono")};
  AppendLineToBlock(runs, second, stats, false);
  // "plain " and "bold" differ in bold, so they stay two runs. " other" and "more" share Mono at
  // size 12 and merge across the line break. " size" is 12.5, so it starts a fourth run.
  ASSERT_EQ(runs.size(), 4u);
  // Runs in the default font store an empty font name.
  EXPECT_EQ(runs[0].font, "");
  EXPECT_EQ(runs[1].font, "");
  EXPECT_TRUE(runs[1].bold);
  EXPECT_EQ(runs[2].text, " other more");
  EXPECT_EQ(runs[2].font, "Mono");
  EXPECT_EQ(runs[3].text, " size");
}

}  // namespace
}  // namespace leaf
