// SPDX-License-Identifier: BSD-3-Clause
// Whole conversions of fixture PDFs that draw lines and fills with their
// text: underlines, strike-through and highlights as thin rules and filled
// rectangles, bars and boxes behind or around paragraphs, rules between
// paragraphs. The written formatting is read back by
// tests/tools/docx_decorations.py (Python's zipfile and XML parser).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/pipeline/convert.h"
#include "tests/support/pdf_writer.h"
#include "tests/support/test_support.h"

namespace leaf {
namespace {

using test::FixturePage;

// Courier is 0.6 of its size wide per character: a word's place on the line
// is known without measuring.
constexpr double kCourierAdvance = 0.6;
constexpr double kSize = 12;
constexpr double kLeft = 72;

// The x where character `index` of a Courier line at kLeft starts.
double At(size_t index) { return kLeft + kCourierAdvance * kSize * static_cast<double>(index); }
double WidthOf(const std::string& word) { return kCourierAdvance * kSize * static_cast<double>(word.size()); }

std::string Num(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// A line of Courier text at kLeft.
std::string CourierLine(double baseline, const std::string& text) {
  return test::TextAt(kLeft, baseline, "F5", kSize, text);
}

std::string Rect(double x, double y, double w, double h) {
  return Num(x) + " " + Num(y) + " " + Num(w) + " " + Num(h) + " re";
}

// Body text around the case, so that the page has a text width of its own.
std::string Surroundings() {
  return CourierLine(740, "An opening line of ordinary body text, long enough.") +
         CourierLine(120, "A closing line of ordinary body text, long enough too.");
}

struct Case {
  const char* name;
  std::string content;
  // Lines of docx_decorations.py's output that must be there, and lines
  // that must not (any line containing the text).
  std::vector<std::string> expected;
  std::vector<std::string> absent;
};

const std::string kLine = "Plain and underlined here";  // "underlined" at character 10
const std::string kWord = "underlined";

std::vector<Case> Cases() {
  std::vector<Case> cases;
  const double base = 600;
  const double x = At(10);
  const double w = WidthOf(kWord);
  // A thin filled bar just under the baseline, in red.
  cases.push_back({"underline",
                   "1 0 0 rg " + Rect(x, base - 1.8, w, 0.8) + " f 0 g\n" + CourierLine(base, kLine),
                   {"R u=FF0000 | underlined"},
                   {"R u=FF0000 | underlined ", "R u=FF0000 | Plain"}});
  // A stroked line through the middle of the small letters.
  cases.push_back({"strike",
                   CourierLine(base, kLine) + "0.6 w " + Num(x) + " " + Num(base + 3) + " m " +
                       Num(x + w) + " " + Num(base + 3) + " l S\n",
                   {"R strike | underlined"},
                   {"R strike | Plain"}});
  // A yellow fill behind the word, drawn before it: one of Word's highlights.
  cases.push_back({"highlight",
                   "1 1 0 rg " + Rect(x, base - 3, w, 13) + " f 0 g\n" + CourierLine(base, kLine),
                   {"R highlight=yellow | underlined"},
                   {"P shd="}});
  // A light blue fill is no highlight colour: the run is shaded.
  cases.push_back({"shading",
                   "0.8 1 0.8 rg " + Rect(x - 1, base - 3, w + 2, 13) + " f 0 g\n" + CourierLine(base, kLine),
                   {"R shd=CCFFCC | underlined"},
                   {"highlight", "P shd="}});
  // White heading text on a dark bar across the text width.
  cases.push_back({"heading bar",
                   "0.2 0.2 0.4 rg " + Rect(66, base - 8, 480, 26) + " f\n1 g\n" +
                       test::TextAt(kLeft, base, "F2", 16, "Results at a glance") + "0 g\n",
                   {"P shd=333366 | Results at a glance", "color=FFFFFF | Results at a glance"},
                   {"R shd="}});
  // A tinted call-out box with two lines of text.
  cases.push_back({"call-out",
                   "0.8 0.8 1 rg " + Rect(66, base - 30, 480, 56) + " f 0 g\n" +
                       CourierLine(base, "Note: the tinted box holds this call-out") +
                       CourierLine(base - 14, "and the line that follows it here."),
                   {"P shd=CCCCFF | Note: the tinted box holds this call-out"},
                   {"R shd="}});
  // A box stroked around a paragraph.
  cases.push_back({"stroked box",
                   "0 0 1 RG 1 w " + Rect(66, base - 22, 480, 40) + " S\n" +
                       CourierLine(base, "A boxed paragraph of text inside a frame") +
                       CourierLine(base - 14, "with a second line that ends it."),
                   {"P top=8:0000FF left=8:0000FF bottom=8:0000FF right=8:0000FF | A boxed"},
                   {}});
  // A long rule between two paragraphs, far wider than any word above it.
  cases.push_back({"rule between paragraphs",
                   CourierLine(base, "The paragraph above the rule.") + "0 0.6 0 RG 1.5 w " +
                       Num(kLeft) + " " + Num(base - 12) + " m " + Num(kLeft + 400) + " " +
                       Num(base - 12) + " l S\n" + CourierLine(base - 26, "The paragraph below the rule."),
                   {"=12:009900"},
                   {"u=", "strike"}});
  return cases;
}

struct OptionSet {
  const char* name;
  Options options;
};

std::vector<OptionSet> OptionSets() {
  Options plain;
  plain.images = false;
  Options tables;
  tables.tables = true;
  Options structure;
  structure.structure = true;
  structure.columns = true;
  return {{"default", Options{}}, {"no images", plain}, {"tables", tables}, {"structure", structure}};
}

class DecorationsInDocx : public ::testing::Test {
 protected:
  std::string Convert(const std::string& content, const Options& options) {
    FixturePage page;
    page.content = Surroundings() + content;
    test::WriteFile(dir_ / "in.pdf", test::BuildPdf({page}));
    const ConvertResult result = test::ConvertFile(dir_ / "in.pdf", dir_ / "out.docx", options);
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(test::CheckDocx(dir_ / "out.docx"), "");
    return test::RunCommand({"python3", LEAF_SOURCE_DIR "/tests/tools/docx_decorations.py",
                             (dir_ / "out.docx").string()})
        .out;
  }
  test::TempDir dir_;
};

TEST_F(DecorationsInDocx, DrawnDecorationsBecomeFormattingUnderEveryOption) {
  for (const OptionSet& set : OptionSets()) {
    for (const Case& c : Cases()) {
      SCOPED_TRACE(std::string(c.name) + ", " + set.name);
      const std::string out = Convert(c.content, set.options);
      for (const std::string& line : c.expected) {
        EXPECT_NE(out.find(line), std::string::npos) << "missing " << line << " in\n" << out;
      }
      for (const std::string& line : c.absent) {
        EXPECT_EQ(out.find(line), std::string::npos) << "unwanted " << line << " in\n" << out;
      }
    }
  }
}

// A page without decorations writes none.
TEST_F(DecorationsInDocx, PlainTextGetsNoDecoration) {
  const std::string out = Convert(CourierLine(600, kLine), Options{});
  for (const char* mark : {"u=", "strike", "highlight", "shd=", "top=", "bottom="}) {
    EXPECT_EQ(out.find(mark), std::string::npos) << mark << " in\n" << out;
  }
}

}  // namespace
}  // namespace leaf
