// SPDX-License-Identifier: BSD-3-Clause
// Whole conversions of pages set in columns, with and without the columns
// option, checked through word/document.xml as Python reads it
// (tests/tools/docx_sections.py).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/pdf_writer.h"
#include "tests/support/test_support.h"

namespace leaf::test {
namespace {

// One section of the written document as tests/tools/docx_sections.py reports it.
struct Section {
  std::string type;
  int columns = 1;
  std::string widths;
  int paragraphs = 0;
  std::string firstText;
};

std::vector<Section> ConvertAndReadSections(const std::string& pdf, const Options& options) {
  TempDir dir;
  WriteFile(dir / "in.pdf", pdf);
  const ConvertResult result = ConvertFile(dir / "in.pdf", dir / "out.docx", options);
  EXPECT_TRUE(result.ok) << result.error;
  if (!result.ok) return {};
  EXPECT_EQ(CheckDocx(dir / "out.docx"), "");
  const CommandResult read = RunCommand(
      {"python3", LEAF_SOURCE_DIR "/tests/tools/docx_sections.py", (dir / "out.docx").string()});
  EXPECT_EQ(read.exitCode, 0) << read.err;
  std::vector<Section> sections;
  std::istringstream lines(read.out);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> f;
    std::istringstream fields(line);
    for (std::string field; std::getline(fields, field, '\t');) f.push_back(field);
    f.resize(5);
    sections.push_back({f[0], std::stoi(f[1]), f[2], std::stoi(f[3]), f[4]});
  }
  return sections;
}

// `count` lines of 10 pt Courier (6 points a character) from (x, top) down,
// 12 points apart, each `chars` characters long, the last ending its
// sentence: the same width whatever the word.
std::string ColumnText(const std::string& word, double x, double top, int count, size_t chars) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    std::string text;
    while (text.size() < chars) text += word + " ";
    text.resize(chars - 1);
    text += i + 1 == count ? "." : "x";
    out += TextAt(x, top - 12 * i, "F5", 10, text);
  }
  return out;
}

// Page 1: a title and an introduction across the page, then two columns;
// page 2: the same two columns; page 3: one column across the page.
std::string TwoColumnPdf() {
  std::vector<FixturePage> pages(3);
  pages[0].content = TextAt(72, 740, "F2", 16, "Title") +
                     ColumnText("intro", 72, 710, 3, 78) +
                     ColumnText("left", 72, 650, 20, 35) +
                     ColumnText("right", 330, 650, 18, 35);
  pages[1].content = ColumnText("more", 72, 740, 25, 35) + ColumnText("again", 330, 740, 22, 35);
  pages[2].content = ColumnText("after", 72, 740, 6, 78);
  return BuildPdf(pages);
}

TEST(ColumnsInDocxTest, ColumnsBecomeOneSectionBetweenContinuousBreaks) {
  Options options;
  options.columns = true;
  const std::vector<Section> sections = ConvertAndReadSections(TwoColumnPdf(), options);
  std::string all;
  for (const Section& s : sections) {
    all += s.type + " " + std::to_string(s.columns) + " [" + s.widths + "] " +
           std::to_string(s.paragraphs) + " " + s.firstText.substr(0, 10) + "\n";
  }
  ASSERT_EQ(sections.size(), 3u) << all;
  EXPECT_EQ(sections[0].type, "nextPage");
  EXPECT_EQ(sections[0].columns, 1);
  EXPECT_EQ(sections[0].firstText, "Title");
  // Both pages' columns in one section, as wide as the page shows them and
  // as far apart; it starts and ends without a new page.
  EXPECT_EQ(sections[1].type, "continuous");
  EXPECT_EQ(sections[1].columns, 2);
  EXPECT_EQ(sections[1].firstText.substr(0, 4), "left");
  // Columns of 210 points 48 apart, across the introduction's 468 points,
  // scaled to the text area's 470 (2 points of room at the right).
  EXPECT_EQ(sections[1].widths, "4218+964 4218");
  EXPECT_EQ(sections[2].type, "continuous");
  EXPECT_EQ(sections[2].columns, 1);
  EXPECT_EQ(sections[2].firstText.substr(0, 5), "after");
}

TEST(ColumnsInDocxTest, WithoutTheOptionTheDocumentHasOneSectionOfOneColumn) {
  const std::vector<Section> sections = ConvertAndReadSections(TwoColumnPdf(), Options());
  ASSERT_EQ(sections.size(), 1u);
  EXPECT_EQ(sections[0].type, "nextPage");
  EXPECT_EQ(sections[0].columns, 1);
  EXPECT_EQ(sections[0].widths, "");
}

}  // namespace
}  // namespace leaf::test
