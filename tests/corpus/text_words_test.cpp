// SPDX-License-Identifier: BSD-3-Clause
// No text lost or invented: for every corpus PDF with a text layer, the words
// of the converted document are compared with the words pdftotext finds in
// the PDF (tests/tools/word_match.py: NFKC, hyphenated line breaks joined).
// Conversion keeps running headers (pdftotext keeps them too), skips pictures
// (they carry no words) and never rasterises a page, so every character of
// the text layer goes through the text path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace leaf::test {
namespace {

constexpr double kFloor = 0.98;

// Files whose words differ from pdftotext's for the reasons given: mostly how
// PDFium reports their text, in two cases how lines are built from it. Each
// keeps its own floor so that a regression still shows.
struct Exception {
  double minRecall;
  double minPrecision;
  const char* reason;
};

const std::map<std::string, Exception>& Exceptions() {
  static const std::map<std::string, Exception> exceptions = {
      {"arabic-classical-text-al-jahiz.pdf",
       {0.70, 0.86,
        "pdftotext cuts the vowelled Arabic of page 1 at its vowel marks and reorders the "
        "pieces (words such as \"\xD9\x8E\xD8\xA7\xD8\xAC\" starting with a fatha), so "
        "whole words in reading order cannot match it; the Latin pages match in full"}},
      {"slides-rotated-90-dark-background.pdf",
       {0.94, 0.82,
        "PDFium's text layer holds the hidden overlay text placed outside the page, which "
        "pdftotext drops, and lacks some word spaces pdftotext infers from the gaps"}},
      {"essay-lilypond-music-engraving.pdf",
       {0.97, 0.96,
        "PDFium gives TeX accents as separate spacing characters (B\xC2\xA8" "arenreiter) and "
        "music glyphs of the examples with generated spaces that pdftotext does not make"}},
      {"cjk-korean-class-guide.pdf",
       {0.97, 0.96,
        "PDFium generates spaces and line breaks inside the XeTeX/LaTeX logos (their lowered "
        "and mirrored E); the emphasis dots over single syllables arrive as fragments that "
        "line building merges and re-spaces by distance, one syllable per word"}},
      {"paper-single-column-elsarticle-a4.pdf",
       {0.96, 0.96,
        "display formulas: sub- and superscripts sit on their own baselines and stay lines "
        "of their own, so formula words split differently from pdftotext's"}},
      {"scan-mixed-page-sizes.pdf",
       {0.0, 1.0,
        "its words are an invisible text layer over scans: the page shows the scan, which "
        "is converted as the picture it is, and pdftotext reads the hidden layer"}},
  };
  return exceptions;
}

// Documents whose fonts have no character map and write eight-bit text of
// another script: pdftotext gives it as Latin-1 letters ("\xC3\x8F\xC3\xB0\xC3\xA5"),
// so its text is read in the document's code page before words are matched.
const std::map<std::string, std::string>& ReferenceCodePages() {
  static const std::map<std::string, std::string> pages = {
      {"odd-russian-type3-garbled-text.pdf", "cp1251"},
  };
  return pages;
}

double JsonNumber(const std::string& json, const std::string& key) {
  const std::string pattern = "\"" + key + "\": ";
  const size_t at = json.find(pattern);
  if (at == std::string::npos) return -1;
  return std::strtod(json.c_str() + at + pattern.size(), nullptr);
}

class TextWordsTest : public ::testing::TestWithParam<std::string> {};

TEST_P(TextWordsTest, WordsMatchPdftotext) {
  if (!HaveProgram("pdftotext")) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  const std::string name = GetParam();
  const std::filesystem::path pdf = CorpusDir() / name;
  const std::string password =
      name.rfind("encrypted-aes256", 0) == 0 ? std::string("open-sesame") : std::string();

  TempDir dir;
  const std::filesystem::path docx = dir / "out.docx";
  std::vector<std::string> convert = {LEAF_LEAFCONV, "--keep-headers", "--no-images", "--no-scan"};
  if (!password.empty()) convert.insert(convert.end(), {"--password", password});
  convert.insert(convert.end(), {pdf.string(), docx.string()});
  const CommandResult converted = RunCommand(convert);

  std::vector<std::string> match = {"python3", LEAF_SOURCE_DIR "/tests/tools/word_match.py",
                                    docx.string(), pdf.string()};
  if (!password.empty()) match.insert(match.end(), {"--password", password});
  const auto codePage = ReferenceCodePages().find(name);
  if (codePage != ReferenceCodePages().end()) {
    match.insert(match.end(), {"--code-page", codePage->second});
  }
  if (converted.exitCode != 0) {
    // Only files that pdftotext cannot read either may fail to convert.
    const CommandResult reference = RunCommand({"pdftotext", pdf.string(), "-"});
    ASSERT_NE(reference.exitCode, 0) << name << " converts with an error that pdftotext does not have: "
                                     << converted.err;
    GTEST_SKIP() << name << ": no PDF reader opens it (" << converted.err << ")";
  }
  const CommandResult matched = RunCommand(match);
  if (matched.exitCode == 3) GTEST_SKIP() << name << ": pdftotext cannot read it, no reference";
  ASSERT_EQ(matched.exitCode, 0) << matched.err;
  const std::string& json = matched.out;
  const double referenceWords = JsonNumber(json, "reference_words");
  if (referenceWords == 0) GTEST_SKIP() << name << ": no text layer";
  const double recall = JsonNumber(json, "recall");
  const double precision = JsonNumber(json, "precision");

  std::printf("%-46s words %7.0f/%7.0f  recall %.4f  precision %.4f\n", name.c_str(),
              JsonNumber(json, "document_words"), referenceWords, recall, precision);
  RecordProperty("recall", std::to_string(recall));
  RecordProperty("precision", std::to_string(precision));

  double minRecall = kFloor;
  double minPrecision = kFloor;
  const auto exception = Exceptions().find(name);
  if (exception != Exceptions().end()) {
    minRecall = exception->second.minRecall;
    minPrecision = exception->second.minPrecision;
    std::printf("  listed exception: %s\n", exception->second.reason);
  }
  EXPECT_GE(recall, minRecall) << json;
  EXPECT_GE(precision, minPrecision) << json;
}

INSTANTIATE_TEST_SUITE_P(Corpus, TextWordsTest, ::testing::ValuesIn(CorpusPdfNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string id;
                           for (char c : info.param) {
                             id.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
                           }
                           return id;
                         });
LEAF_CORPUS_SUITE(TextWordsTest)


}  // namespace
}  // namespace leaf::test
