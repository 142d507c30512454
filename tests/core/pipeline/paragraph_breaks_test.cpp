// SPDX-License-Identifier: BSD-3-Clause
// Whole conversions of PDFs made here, read back with Python's zipfile and
// XML parser: where paragraphs start and end, on a page and across a page
// break, next to list items, short lines and titles.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/pipeline/convert.h"
#include "tests/support/pdf_writer.h"
#include "tests/support/test_support.h"

namespace leaf::test {
namespace {

// Courier (/F5) at 10 points advances 6 points per character: a line of 78
// characters fills the measure from 72 to 540 points.
constexpr double kLeft = 72;
constexpr double kAdvance = 6;
constexpr size_t kMeasureChars = 78;
constexpr double kPitch = 12;

// Words set greedily into lines of at most `chars` characters, as a
// typesetter wraps them.
std::vector<std::string> Wrap(const std::string& text, size_t chars) {
  std::vector<std::string> lines;
  std::istringstream words(text);
  std::string word;
  std::string line;
  while (words >> word) {
    if (!line.empty() && line.size() + 1 + word.size() > chars) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Lines from `x` down the page from `top`, one pitch apart; `firstIndent`
// moves the first one right. Returns the content and moves `top` below them.
std::string Lines(double x, double& top, const std::vector<std::string>& lines,
                  double firstIndent = 0) {
  std::string content;
  for (size_t i = 0; i < lines.size(); ++i) {
    content += TextAt(x + (i == 0 ? firstIndent : 0), top, "F5", 10, lines[i]);
    top -= kPitch;
  }
  return content;
}

const char* kProse =
    "Paragraphs are set line after line across the measure, and every line but the last "
    "of them reaches the right edge of the column as closely as the words allow it to, "
    "which is how a reader tells that the text runs on from one line to the next.";

// One paragraph of the written document as Python reads it.
struct Paragraph {
  std::string text;
  bool listItem = false;
  std::string alignment;  // w:jc, empty when none
  int firstLine = 0;      // w:ind firstLine in twips (hanging counts negative)
  bool bold = false;      // some run of it is bold
};

std::vector<Paragraph> ReadParagraphs(const std::filesystem::path& docx) {
  static const char* kScript = R"(
import sys, zipfile
from xml.etree import ElementTree as ET
W = '{http://schemas.openxmlformats.org/wordprocessingml/2006/main}'
root = ET.fromstring(zipfile.ZipFile(sys.argv[1]).read('word/document.xml'))
for p in root.iter(W + 'p'):
    text = ''.join(t.text or '' for t in p.iter(W + 't'))
    ppr = p.find(W + 'pPr')
    jc = ppr.find(W + 'jc') if ppr is not None else None
    ind = ppr.find(W + 'ind') if ppr is not None else None
    first = 0
    if ind is not None:
        first = int(ind.get(W + 'firstLine', '0')) - int(ind.get(W + 'hanging', '0'))
    listed = ppr is not None and ppr.find(W + 'numPr') is not None
    bold = any(b.get(W + 'val', '1') not in ('0', 'false') for b in p.iter(W + 'b'))
    print('%d\t%s\t%d\t%d\t%s' % (listed, jc.get(W + 'val') if jc is not None else '', first,
                                  bold, text))
)";
  const CommandResult run = RunCommand({"python3", "-c", kScript, docx.string()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::vector<Paragraph> paragraphs;
  std::istringstream out(run.out);
  std::string row;
  while (std::getline(out, row)) {
    std::istringstream fields(row);
    std::string listed, alignment, first, bold;
    Paragraph p;
    std::getline(fields, listed, '\t');
    std::getline(fields, p.alignment, '\t');
    std::getline(fields, first, '\t');
    std::getline(fields, bold, '\t');
    std::getline(fields, p.text);
    p.listItem = listed == "1";
    p.firstLine = std::stoi(first);
    p.bold = bold == "1";
    paragraphs.push_back(std::move(p));
  }
  return paragraphs;
}

std::vector<Paragraph> Convert(const std::vector<FixturePage>& pages) {
  TempDir dir;
  WriteFile(dir / "in.pdf", BuildPdf(pages));
  const ConvertResult result = ConvertFile(dir / "in.pdf", dir / "out.docx");
  EXPECT_TRUE(result.ok) << result.error;
  if (!result.ok) return {};
  return ReadParagraphs(dir / "out.docx");
}

std::vector<std::string> Texts(const std::vector<Paragraph>& paragraphs) {
  std::vector<std::string> texts;
  for (const Paragraph& p : paragraphs) texts.push_back(p.text);
  return texts;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : " ") + line;
  return text;
}

TEST(ParagraphBreaksTest, AParagraphAfterABulletItemIsNoPartOfIt) {
  // Items whose text hangs 18 points right of the bullet, then a paragraph
  // back at the edge right under the last item, without a gap: once after
  // an item of two lines, once after an item of one.
  const std::vector<std::string> item = Wrap(
      "The first item of the list runs long enough that its text wraps onto a second line "
      "under its own start", kMeasureChars - 3);
  ASSERT_EQ(item.size(), 2u);
  const std::vector<std::string> prose = Wrap(kProse, kMeasureChars);
  for (bool twoLines : {true, false}) {
    SCOPED_TRACE(twoLines ? "after an item of two lines" : "after an item of one line");
    FixturePage page;
    double top = 700;
    page.content = Lines(kLeft, top, prose);
    double itemTop = top;
    page.content += TextAt(kLeft, itemTop, "F5", 10, "\xB7");
    page.content += Lines(kLeft + 18, top, twoLines ? item : std::vector<std::string>{"A short item"});
    page.content += TextAt(kLeft, top, "F5", 10, "\xB7");
    page.content += Lines(kLeft + 18, top, {"The last item"});
    page.content += Lines(kLeft, top, prose);
    const std::vector<Paragraph> paragraphs = Convert({page});
    ASSERT_EQ(paragraphs.size(), 4u) << ::testing::PrintToString(Texts(paragraphs));
    EXPECT_TRUE(paragraphs[1].listItem);
    EXPECT_EQ(paragraphs[1].text, twoLines ? Joined(item) : "A short item");
    EXPECT_TRUE(paragraphs[2].listItem);
    EXPECT_EQ(paragraphs[2].text, "The last item");
    EXPECT_FALSE(paragraphs[3].listItem);
    EXPECT_EQ(paragraphs[3].text, Joined(prose));
  }
}

TEST(ParagraphBreaksTest, ShortLinesSetOneUnderAnotherStayLines) {
  // An address, set flush left and flush right, above a paragraph: each
  // line is a paragraph of its own; the prose's lines still join.
  const std::vector<std::string> address = {"Jane Doe", "12 Long Street", "Springfield 12345",
                                            "United Kingdom"};
  const std::vector<std::string> prose = Wrap(kProse, kMeasureChars);
  for (bool flushRight : {false, true}) {
    SCOPED_TRACE(flushRight ? "flush right" : "flush left");
    FixturePage page;
    double top = 700;
    for (const std::string& line : address) {
      const double x = flushRight ? 540 - kAdvance * static_cast<double>(line.size()) : kLeft;
      page.content += Lines(x, top, {line});
    }
    page.content += Lines(kLeft, top, prose);
    std::vector<std::string> expected = address;
    expected.push_back(Joined(prose));
    EXPECT_EQ(Texts(Convert({page})), expected);
  }
}

TEST(ParagraphBreaksTest, ACentredTitleStandsAboveTheParagraphUnderIt) {
  // In the body's size and weight, one pitch above the paragraph.
  FixturePage page;
  double top = 700;
  const std::string title = "On Setting Type";
  page.content = Lines(306 - kAdvance * static_cast<double>(title.size()) / 2, top, {title});
  const std::vector<std::string> prose = Wrap(kProse, kMeasureChars);
  page.content += Lines(kLeft, top, prose);
  const std::vector<Paragraph> paragraphs = Convert({page});
  ASSERT_EQ(Texts(paragraphs), (std::vector<std::string>{title, Joined(prose)}));
  EXPECT_EQ(paragraphs[0].alignment, "center");
  EXPECT_EQ(paragraphs[1].firstLine, 0);
}

TEST(ParagraphBreaksTest, AParagraphGoesOnAcrossAPageBreakOnlyWhereItsSentenceDoes) {
  // Three pages full of paragraphs with first-line indents. Page 1 ends in
  // mid-sentence and page 2 goes on with it, without an indent, in lower
  // case; page 2 ends with a full stop, and so does page 3's first line,
  // which is indented: a new paragraph. Page 3 ends without a stop, and
  // page 4 starts at the edge with a capital: no continuation either.
  const std::vector<std::string> sentence = Wrap(
      "This sentence starts near the foot of one page and runs along two full lines of it, "
      "which a reader follows to the end of the page's last line and then on over the page "
      "break to the top of the next page.",
      kMeasureChars - 4);
  ASSERT_EQ(sentence.size(), 3u);
  std::vector<FixturePage> pages(4);
  std::vector<std::string> expected;
  // Each page opens differently: lines alike at the top of every page are
  // a running header.
  const auto fill = [&](FixturePage& page, double& top) {
    static const char* kOpenings[] = {"First, ", "Then, ", "Again, ", "Lastly, "};
    const std::string opening = kOpenings[&page - pages.data()];
    for (bool first = true; top > 72 + 4 * kPitch; first = false) {
      const std::vector<std::string> lines = Wrap(first ? opening + kProse : kProse, kMeasureChars - 4);
      page.content += Lines(kLeft, top, lines, 24);
      expected.push_back(Joined(lines));
    }
  };
  double top = 720;
  fill(pages[0], top);
  pages[0].content += Lines(kLeft, top, {sentence[0], sentence[1]}, 24);
  top = 720;
  pages[1].content = Lines(kLeft, top, {sentence[2]});
  expected.push_back(Joined(sentence));
  fill(pages[1], top);
  top = 720;
  fill(pages[2], top);
  const std::string cut = Wrap(
      "A paragraph that the end of the page cuts short in the middle of its last sentence, "
      "which the next page does not go on with", kMeasureChars - 4).front();
  pages[2].content += Lines(kLeft, top, {cut}, 24);
  expected.push_back(cut);
  top = 720;
  pages[3].content = Lines(kLeft, top, {"Table 4 lists the results."});
  expected.push_back("Table 4 lists the results.");
  const std::vector<Paragraph> paragraphs = Convert(pages);
  EXPECT_EQ(Texts(paragraphs), expected);
}

TEST(ParagraphBreaksTest, ABulletItemStartingWithABoldWordStaysAnItem) {
  FixturePage page;
  double top = 700;
  page.content = Lines(kLeft, top, Wrap(kProse, kMeasureChars));
  for (const char* rest : {" is the first word set in bold.", " is set in bold as well."}) {
    page.content += TextAt(kLeft, top, "F5", 10, "\xB7");
    page.content += "BT /F2 10 Tf 90 " + std::to_string(top) + " Td (Weight) Tj /F5 10 Tf (" +
                    rest + ") Tj ET\n";
    top -= kPitch;
  }
  const std::vector<Paragraph> paragraphs = Convert({page});
  ASSERT_EQ(paragraphs.size(), 3u) << ::testing::PrintToString(Texts(paragraphs));
  for (size_t i : {1, 2}) {
    EXPECT_TRUE(paragraphs[i].listItem) << paragraphs[i].text;
    EXPECT_NE(paragraphs[i].alignment, "center");
    EXPECT_TRUE(paragraphs[i].bold);
    EXPECT_EQ(paragraphs[i].text.rfind("Weight ", 0), 0u) << paragraphs[i].text;
  }
}

TEST(ParagraphBreaksTest, ALineThatWrapsOntoADashIsNoListItem) {
  // The dash comes first on a line because the line before was full; a
  // real dash list after the paragraph stays a list.
  std::string full = "When the words of a sentence fill a line up to its last character, the dash";
  while (full.size() < kMeasureChars - 1) full.insert(full.find(','), " very");
  const std::vector<std::string> lines = {
      full, "- like this one - that follows them goes to the start of the next line, where",
      "it looks like a list's marker but is none."};
  FixturePage page;
  double top = 700;
  page.content = Lines(kLeft, top, lines);
  page.content += Lines(kLeft, top, {"- apples", "- pears"});
  const std::vector<Paragraph> paragraphs = Convert({page});
  ASSERT_EQ(paragraphs.size(), 3u) << ::testing::PrintToString(Texts(paragraphs));
  EXPECT_EQ(paragraphs[0].text, Joined(lines));
  EXPECT_FALSE(paragraphs[0].listItem);
  EXPECT_TRUE(paragraphs[1].listItem);
  EXPECT_TRUE(paragraphs[2].listItem);
}

}  // namespace
}  // namespace leaf::test
