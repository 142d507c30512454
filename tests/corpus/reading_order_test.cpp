// SPDX-License-Identifier: BSD-3-Clause
// Reading order of the corpus documents written in other directions than
// left to right, checked by tests/tools/reading_order.py without our own
// code: the Hebrew line of the multilingual sample word by word against
// pdftotext, the vertical kanbun page column by column against the places
// PDFium gives its characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace leaf::test {
namespace {

// Converts the corpus file `pdf` and runs reading_order.py on the result:
// check[0] is its mode, the rest its arguments after the two files.
CommandResult ConvertAndCheck(const std::filesystem::path& pdf, std::vector<std::string> check) {
  TempDir dir;
  const std::filesystem::path docx = dir / "out.docx";
  const CommandResult converted =
      RunCommand({LEAF_LEAFCONV, "--no-images", "--no-scan", pdf.string(), docx.string()});
  if (converted.exitCode != 0) return converted;
  std::vector<std::string> command = {"python3", LEAF_SOURCE_DIR "/tests/tools/reading_order.py",
                                      check.front(), docx.string(), pdf.string()};
  command.insert(command.end(), check.begin() + 1, check.end());
  return RunCommand(command);
}

TEST(ReadingOrderTest, HebrewLineReadsAsPdftotextReadsIt) {
  if (!HaveProgram("pdftotext")) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  const auto pdf = CorpusDir() / "libreoffice-writer-two-column-multilingual.pdf";
  if (!std::filesystem::exists(pdf)) GTEST_SKIP() << pdf << " is missing";
  const CommandResult r = ConvertAndCheck(pdf, {"rtl"});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
}

TEST(ReadingOrderTest, VerticalKanbunReadsColumnByColumnWithoutHeadings) {
  const auto pdf = CorpusDir() / "cjk-japanese-vertical-kanbun.pdf";
  if (!std::filesystem::exists(pdf)) GTEST_SKIP() << pdf << " is missing";
  const CommandResult r = ConvertAndCheck(pdf, {"columns", LEAF_PDFIUM_LIBRARY});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
}

}  // namespace
}  // namespace leaf::test
