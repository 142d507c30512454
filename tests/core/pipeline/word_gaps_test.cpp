// SPDX-License-Identifier: BSD-3-Clause
// Words set far apart on one line, with no space character between them:
// whatever the conversion options, each gap becomes a space or a tab in the
// written document, read back by Python's zipfile and XML parser
// (tests/tools/docx_paragraphs.py).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/pipeline/convert.h"
#include "tests/support/pdf_writer.h"
#include "tests/support/test_support.h"

namespace leaf::test {
namespace {

// The words of the document in order: its paragraphs' texts split at
// spaces and tabs (which the reader prints as "\t").
std::vector<std::string> DocumentWords(const std::string& pdf, const Options& options) {
  TempDir dir;
  WriteFile(dir / "in.pdf", pdf);
  const ConvertResult result = ConvertFile(dir / "in.pdf", dir / "out.docx", options);
  EXPECT_TRUE(result.ok) << result.error;
  if (!result.ok) return {};
  const CommandResult read = RunCommand(
      {"python3", LEAF_SOURCE_DIR "/tests/tools/docx_paragraphs.py", (dir / "out.docx").string()});
  EXPECT_EQ(read.exitCode, 0) << read.err;
  std::vector<std::string> words;
  std::istringstream lines(read.out);
  for (std::string line; std::getline(lines, line);) {
    // The text is the fifth of the reader's tab-separated fields.
    std::istringstream fields(line);
    std::string text;
    for (int k = 0; k < 5 && std::getline(fields, text, '\t'); ++k) {
    }
    for (size_t tab = text.find("\\t"); tab != std::string::npos; tab = text.find("\\t")) {
      text.replace(tab, 2, " ");
    }
    std::istringstream split(text);
    for (std::string word; split >> word;) words.push_back(word);
  }
  return words;
}

// An answer sheet: a header and rows of answers set apart by moves of the
// pen (kerning in a TJ array, or a new position for each word), never by a
// space character, above a paragraph of ordinary body text.
std::string AnswerSheet() {
  std::string content;
  // 3000 thousandths of an em: a gap wider than a tab's 2.5 sizes.
  content += "BT /F2 14 Tf 72 720 Td [(AMC) -3000 (SAMPLE TEST)] TJ ET\n";
  // Each word at its own place, 100 points apart: gaps of 2 to 5 sizes.
  content += "BT /F1 11 Tf 72 680 Td (Accra) Tj 100 0 Td (Addis Abeba) Tj 100 0 Td (Ankara) Tj "
             "100 0 Td (Apia) Tj ET\n";
  // 1200 thousandths: a gap wider than a word space, narrower than a tab.
  content += "BT /F1 11 Tf 72 660 Td [(Baku) -1200 (Bamako) -1200 (Bangkok) -1200 (Beirut)] TJ ET\n";
  for (int k = 0; k < 4; ++k) {
    content += TextAt(72, 600 - 14 * k, "F1", 11,
                      "Ordinary body text runs on across the whole width of the page here.");
  }
  return BuildPdf({FixturePage{612, 792, content, ""}});
}

TEST(WordGapsTest, WordsSetFarApartStayWordsInEveryMode) {
  struct Mode {
    const char* name;
    bool tables;
    bool structure;
  };
  const Mode modes[] = {{"default", true, true}, {"no tables", false, true}, {"no structure", true, false}};
  const std::string pdf = AnswerSheet();
  const std::vector<std::string> expected = {"AMC", "SAMPLE", "TEST", "Accra", "Addis", "Abeba", "Ankara",
                                             "Apia", "Baku", "Bamako", "Bangkok", "Beirut"};
  for (const Mode& mode : modes) {
    SCOPED_TRACE(mode.name);
    Options options;
    options.tables = mode.tables;
    options.structure = mode.structure;
    std::vector<std::string> words = DocumentWords(pdf, options);
    ASSERT_GE(words.size(), expected.size());
    words.resize(expected.size());
    EXPECT_EQ(words, expected);
  }
}

}  // namespace
}  // namespace leaf::test
