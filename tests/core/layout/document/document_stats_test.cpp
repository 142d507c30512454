// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/document/document_stats.h"

#include <gtest/gtest.h>

namespace leaf {
namespace {

// Joins the runs' texts into the line's text, so the line's text and its runs always agree.
TextLine LineOfRuns(std::vector<TextRun> runs) {
  TextLine line;
  line.runs = std::move(runs);
  for (const TextRun& run : line.runs) line.text += run.text;
  return line;
}

// The text is `bytes` copies of 'x', so each run's share of the text is exactly `bytes` bytes.
TextRun MakeRun(size_t bytes, double size, const std::string& font) {
  TextRun run;
  run.text.assign(bytes, 'x');
  run.size = size;
  run.font = font;
  return run;
}

// Having no pages and having pages with no lines both give body size 11 and an empty default font.
TEST(DocumentStatsTest, WithoutTextUsesTheDefaults) {
  const DocumentStats empty = ComputeDocumentStats({});
  EXPECT_EQ(empty.bodySize, 11);
  EXPECT_EQ(empty.defaultFont, "");
  std::vector<PageContent> pages(2);
  const DocumentStats blank = ComputeDocumentStats(pages);
  EXPECT_EQ(blank.bodySize, 11);
  EXPECT_EQ(blank.defaultFont, "");
}

// Bytes are summed over all pages: size 10 has 100 + 250 = 350 and size 12 has 300. For fonts,
// Arial has 300 + 100 = 400 and Times New Roman has 350, so Arial wins even though its 20 pt run
// is not body text.
TEST(DocumentStatsTest, TakesTheSizeAndFontCarryingTheMostText) {
  std::vector<PageContent> pages(2);
  pages[0].lines.push_back(LineOfRuns({MakeRun(300, 12, "Arial"), MakeRun(100, 10, "Times New Roman")}));
  pages[1].lines.push_back(LineOfRuns({MakeRun(250, 10, "Times New Roman")}));
  pages[1].lines.push_back(LineOfRuns({MakeRun(100, 20, "Arial")}));
  const DocumentStats stats = ComputeDocumentStats(pages);
  EXPECT_EQ(stats.bodySize, 10);          // 350 bytes at 10 against 300 at 12
  EXPECT_EQ(stats.defaultFont, "Arial");  // 400 bytes against 350
}

// Arial wins the 500-to-500 tie even though it comes after Zapf in the line, so the tie is settled
// by name order, not by where the run appears.
TEST(DocumentStatsTest, TiesGoToTheSmallerSizeAndTheFirstName) {
  std::vector<PageContent> pages(1);
  pages[0].lines.push_back(LineOfRuns({MakeRun(500, 12, "Zapf"), MakeRun(500, 10, "Arial")}));
  const DocumentStats stats = ComputeDocumentStats(pages);
  EXPECT_EQ(stats.bodySize, 10);
  EXPECT_EQ(stats.defaultFont, "Arial");
}

// The 900 unnamed bytes decide the size but never the font, so Arial wins with only 10 bytes. Once
// the Arial run is popped, no named run is left and the default font is empty.
TEST(DocumentStatsTest, EmptyFontNamesCountForSizesOnly) {
  std::vector<PageContent> pages(1);
  pages[0].lines.push_back(LineOfRuns({MakeRun(900, 9, ""), MakeRun(10, 14, "Arial")}));
  DocumentStats stats = ComputeDocumentStats(pages);
  EXPECT_EQ(stats.bodySize, 9);
  EXPECT_EQ(stats.defaultFont, "Arial");
  pages[0].lines[0].runs.pop_back();
  stats = ComputeDocumentStats(pages);
  EXPECT_EQ(stats.defaultFont, "");
}

// SimSun has two characters and Arial has five, but 6 bytes beat 5 (the tab counts), so the count
// is in bytes and separators are included.
TEST(DocumentStatsTest, CountsUtf8BytesWithSeparators) {
  std::vector<PageContent> pages(1);
  TextRun cjk = MakeRun(0, 10, "SimSun");
  cjk.text = "\xE4\xB8\xAD\xE6\x96\x87";  // two characters, six bytes
  TextRun latin = MakeRun(0, 12, "Arial");
  latin.text = "ab\tcd";  // five bytes
  pages[0].lines.push_back(LineOfRuns({cjk, latin}));
  const DocumentStats stats = ComputeDocumentStats(pages);
  EXPECT_EQ(stats.bodySize, 10);
  EXPECT_EQ(stats.defaultFont, "SimSun");
}

struct HeadingCase {
  double avgSize;
  size_t textBytes;
  size_t lineCount;
  int32_t level;
};

// With body size 10, 16 pt gives level 1, 12 and 15.9 give level 2, and 11.9 and 10 give none. 199
// bytes over 3 lines still gives a heading, but 200 bytes or 4 lines do not.
TEST(HeadingLevelTest, ShortLargeParagraphsBecomeHeadings) {
  DocumentStats stats;
  stats.bodySize = 10;
  const HeadingCase cases[] = {
      {16, 20, 1, 1},  {12, 20, 1, 2},  {11.9, 20, 1, 0}, {20, 20, 4, 0},
      {20, 200, 1, 0}, {20, 199, 3, 1}, {15.9, 20, 1, 2}, {10, 20, 1, 0},
  };
  for (const HeadingCase& c : cases) {
    EXPECT_EQ(HeadingLevel(c.avgSize, c.textBytes, c.lineCount, stats), c.level)
        << c.avgSize << " " << c.textBytes << " " << c.lineCount;
  }
}

}  // namespace
}  // namespace leaf
