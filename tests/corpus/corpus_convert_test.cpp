// SPDX-License-Identifier: BSD-3-Clause
// Every real-world PDF of the shared corpus converts to a valid package or
// fails with one of the converter's own messages, by default and under the
// off switches alike; none may crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/support/test_support.h"

namespace leaf {
namespace {

// The failures a real PDF may end in: those of loading, and no page at all.
const std::set<ErrorCode>& KnownFailures() {
  static const std::set<ErrorCode> codes = {
      ErrorCode::kCannotOpenFile,      ErrorCode::kNotPdf,          ErrorCode::kPasswordRequired,
      ErrorCode::kUnsupportedSecurity, ErrorCode::kPdfContentError, ErrorCode::kWrongPassword,
      ErrorCode::kPdfTooLarge,         ErrorCode::kPageNotLoaded};
  return codes;
}

class CorpusFile : public ::testing::TestWithParam<std::string> {};

TEST_P(CorpusFile, ConvertsOrFailsCleanly) {
  const std::string name = GetParam();
  test::TempDir dir;
  const auto out = dir / "out.docx";
  const ConvertResult r = test::ConvertFile(test::CorpusDir() / name, out);
  if (r.ok) {
    EXPECT_EQ(test::CheckDocx(out), "");
    EXPECT_GT(r.pages, 0);
  } else {
    EXPECT_TRUE(KnownFailures().count(r.error.code)) << "unexpected failure: " << r.error;
    EXPECT_FALSE(std::filesystem::exists(out));
  }
  std::filesystem::path partial = out;
  partial += ".partial";
  EXPECT_FALSE(std::filesystem::exists(partial));

  // The off switches of tables, structure and compression give the earlier
  // output: every file converts, or fails the same way, under them too.
  const auto earlier = dir / "earlier.docx";
  const ConvertResult old = test::ConvertFile(test::CorpusDir() / name, earlier, test::OffSwitches());
  EXPECT_EQ(old.ok, r.ok) << old.error;
  EXPECT_EQ(old.error, r.error);
  if (old.ok) EXPECT_EQ(test::CheckDocx(earlier), "");

  if (name == "broken-not-a-pdf-header-only.pdf") {
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(ErrorText(r.error), "Not a PDF file or the PDF is corrupted");
  } else if (name == "encrypted-aes256-user-password.pdf") {
    EXPECT_TRUE(r.passwordRequired);
    EXPECT_EQ(ErrorText(r.error), "The PDF is password protected");
    Options options;
    options.password = "open-sesame";
    const ConvertResult unlocked = test::ConvertFile(test::CorpusDir() / name, out, options);
    EXPECT_TRUE(unlocked.ok) << unlocked.error;
    EXPECT_EQ(unlocked.pages, 16);
  } else if (name != "broken-truncated-download.pdf") {
    EXPECT_TRUE(r.ok) << r.error;
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusFile, ::testing::ValuesIn(test::CorpusPdfNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string id = info.param.substr(0, info.param.size() - 4);
                           std::replace_if(id.begin(), id.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                           return id;
                         });
LEAF_CORPUS_SUITE(CorpusFile)


}  // namespace
}  // namespace leaf
