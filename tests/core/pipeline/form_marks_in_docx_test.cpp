// SPDX-License-Identifier: BSD-3-Clause
// Whole conversions of an exam sheet whose tick boxes and radio buttons are
// small drawn paths: each answer keeps its mark, as a character, and its
// own paragraph, and the marks become no picture. Read back with
// tests/tools/docx_paragraphs.py (Python's zipfile and XML parser).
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

constexpr double kSize = 11;
constexpr double kBoxLeft = 90;
constexpr double kSide = 8;
constexpr double kAnswerLeft = 104;

const std::string kBox = "\xE2\x98\x90";
const std::string kCrossed = "\xE2\x98\x92";
const std::string kCircle = "\xE2\x97\x8B";
const std::string kDotted = "\xE2\x97\x89";

std::string Num(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

std::string Text(double x, double baseline, const std::string& text) {
  return test::TextAt(x, baseline, "F1", kSize, text);
}

// A stroked square sitting on the baseline, crossed when asked.
std::string Square(double x, double baseline, bool crossed) {
  const double y = baseline - 0.5;
  std::string out = "0.6 w " + Num(x) + " " + Num(y) + " " + Num(kSide) + " " + Num(kSide) + " re S\n";
  if (crossed) {
    out += Num(x + 1.5) + " " + Num(y + 1.5) + " m " + Num(x + kSide - 1.5) + " " +
           Num(y + kSide - 1.5) + " l " + Num(x + 1.5) + " " + Num(y + kSide - 1.5) + " m " +
           Num(x + kSide - 1.5) + " " + Num(y + 1.5) + " l S\n";
  }
  return out;
}

// A circle of radius r drawn with four curves, closed; filled or stroked.
std::string CirclePath(double cx, double cy, double r, const char* paint) {
  const double k = 0.5523 * r;
  auto p = [](double x, double y) { return Num(x) + " " + Num(y) + " "; };
  return p(cx + r, cy) + "m " + p(cx + r, cy + k) + p(cx + k, cy + r) + p(cx, cy + r) + "c " +
         p(cx - k, cy + r) + p(cx - r, cy + k) + p(cx - r, cy) + "c " + p(cx - r, cy - k) +
         p(cx - k, cy - r) + p(cx, cy - r) + "c " + p(cx + k, cy - r) + p(cx + r, cy - k) +
         p(cx + r, cy) + "c h " + paint + "\n";
}

// A radio button on the baseline, with a dot in it when chosen.
std::string Radio(double x, double baseline, bool chosen) {
  const double cx = x + kSide / 2;
  const double cy = baseline - 0.5 + kSide / 2;
  std::string out = "0.6 w " + CirclePath(cx, cy, kSide / 2, "S");
  if (chosen) out += CirclePath(cx, cy, kSide / 4, "f");
  return out;
}

std::string ExamSheet() {
  std::string c = Text(72, 720, "Which is the capital of Venezuela?");
  const char* cities[] = {"Cayenne", "Caracas", "Cairo", "Conakry", "Chisinau"};
  double y = 700;
  for (const char* city : cities) {
    const std::string name = city;
    // Boxes drawn as producers do: stroked, white-filled first, filled dark.
    if (name == "Conakry") c += "1 g " + Num(kBoxLeft) + " " + Num(y - 0.5) + " 8 8 re f 0 g\n";
    if (name == "Chisinau") {
      c += "0.6 w 0.2 g " + Num(kBoxLeft) + " " + Num(y - 0.5) + " 8 8 re B 0 g\n";
    } else {
      c += Square(kBoxLeft, y, name == "Caracas");
    }
    c += Text(kAnswerLeft, y, city);
    y -= 14;
  }
  c += Text(72, 610, "Which river flows through Cairo?");
  const char* rivers[] = {"Nile", "Danube", "Amazon"};
  y = 590;
  for (const char* river : rivers) {
    c += Radio(kBoxLeft, y, std::string(river) == "Nile") + Text(kAnswerLeft, y, river);
    y -= 14;
  }
  // Two choices on one line stay on it, the second before its word.
  c += Text(72, 530, "Would you sit the paper again?");
  c += Square(kBoxLeft, 510, false) + Text(kAnswerLeft, 510, "Yes") + Square(150, 510, false) +
       Text(164, 510, "No");
  return c;
}

std::vector<std::string> ParagraphTexts(const std::string& content, const Options& options,
                                        std::string* members = nullptr) {
  test::TempDir dir;
  FixturePage page;
  page.content = content;
  test::WriteFile(dir / "in.pdf", test::BuildPdf({page}));
  const ConvertResult result = test::ConvertFile(dir / "in.pdf", dir / "out.docx", options);
  EXPECT_TRUE(result.ok) << result.error;
  if (!result.ok) return {};
  EXPECT_EQ(test::CheckDocx(dir / "out.docx"), "");
  if (members != nullptr) *members = test::ZipMemberNames(dir / "out.docx");
  const test::CommandResult read = test::RunCommand(
      {"python3", LEAF_SOURCE_DIR "/tests/tools/docx_paragraphs.py", (dir / "out.docx").string()});
  EXPECT_EQ(read.exitCode, 0) << read.err;
  std::vector<std::string> texts;
  std::istringstream lines(read.out);
  for (std::string line; std::getline(lines, line);) {
    // Fields: bidi, jc, style, indent, text, rtl-runs.
    size_t start = 0;
    for (int field = 0; field < 4; ++field) start = line.find('\t', start) + 1;
    texts.push_back(line.substr(start, line.find('\t', start) - start));
  }
  return texts;
}

std::string Joined(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& t : texts) out += t + "\n";
  return out;
}

struct OptionSet {
  const char* name;
  Options options;
};

std::vector<OptionSet> OptionSets() {
  Options tables;
  tables.tables = true;
  Options structure;
  structure.structure = true;
  structure.columns = true;
  return {{"default", Options{}}, {"tables", tables}, {"structure", structure}};
}

TEST(FormMarksInDocx, AnswersKeepTheirMarksAndLines) {
  const std::vector<std::string> expected = {
      "Which is the capital of Venezuela?",
      kBox + " Cayenne", kCrossed + " Caracas", kBox + " Cairo", kBox + " Conakry", kCrossed + " Chisinau",
      "Which river flows through Cairo?",
      kDotted + " Nile", kCircle + " Danube", kCircle + " Amazon",
      "Would you sit the paper again?",
      kBox + " Yes " + kBox + " No"};
  for (const OptionSet& set : OptionSets()) {
    SCOPED_TRACE(set.name);
    std::string members;
    const std::vector<std::string> texts = ParagraphTexts(ExamSheet(), set.options, &members);
    EXPECT_EQ(Joined(texts), Joined(expected));
    // The boxes are text now, not a figure.
    EXPECT_EQ(members.find("word/media/"), std::string::npos) << members;
    EXPECT_EQ(members.find("word/footnotes"), std::string::npos) << members;
  }
}

// Shapes beside text that are no form marks keep the text as it was.
TEST(FormMarksInDocx, OtherShapesBesideTextAreNoMarks) {
  struct Case {
    const char* name;
    std::string shape;
  };
  const double y = 600;
  const std::vector<Case> cases = {
      {"far larger than the text", "0.6 w 60 590 36 36 re S\n"},
      {"far smaller than the text", "0.3 w 98 602 2 2 re S\n"},
      {"a frame around a letter", "0.6 w 103 597.5 9 9 re S\n"},
      {"filled, not stroked (a bullet)", "90 599.5 8 8 re f\n"},
      {"a diamond", "0.6 w 94 599 m 98 603.5 l 94 608 l 90 603.5 l h S\n"},
      {"open", "0.6 w 90 599.5 m 98 599.5 l 98 607.5 l 90 607.5 l S\n"},
      {"far from the next word", "0.6 w 40 599.5 8 8 re S\n"},
      {"filled with a colour (a chart's key)", "0.6 w 1 0 0 rg 90 599.5 8 8 re B 0 g\n"},
      {"one of a stack of touching squares", "0.6 w 90 599.5 8 8 re S 90 607.5 8 8 re S\n"},
      {"a wide box (an input field)", "0.6 w 90 599.5 8 8 re S 160 597 120 12 re S\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string content = Text(72, 640, "Ordinary body text above the shape.") + c.shape +
                                Text(kAnswerLeft, y, "Answer") + Text(72, 560, "And below it.");
    const std::string text = Joined(ParagraphTexts(content, Options{}));
    if (std::string(c.name).starts_with("a wide box")) {
      // The small box before the word is one; the field after it is not.
      EXPECT_NE(text.find(kBox + " Answer\n"), std::string::npos) << text;
      continue;
    }
    for (const std::string& mark : {kBox, kCrossed, kCircle, kDotted}) {
      EXPECT_EQ(text.find(mark), std::string::npos) << text;
    }
    EXPECT_NE(text.find("Answer"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace leaf
