// SPDX-License-Identifier: BSD-3-Clause
// leafconv's word on its own use: a usage error names what was wrong in one
// line, the help goes to standard output, and the option rows, the help, the
// README and the manual page say the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/program_options.h"
#include "cli/usage_text.h"
#include "core/model/option_table.h"
#include "tests/support/pdf_writer.h"
#include "tests/support/test_support.h"

namespace leaf::cli {
namespace {

namespace fs = std::filesystem;

// Every row, the conversion options' and leafconv's own.
std::vector<const OptionRow*> AllRows() {
  std::vector<const OptionRow*> rows;
  for (const OptionRow& row : kOptionTable) rows.push_back(&row);
  for (const ProgramRow& program : kProgramOptions) rows.push_back(&program.row);
  return rows;
}

// "-n, --no-clobber" and "--dpi n", as the manual page heads the option.
std::string ManualHeading(const OptionRow& row) {
  std::string heading;
  if (!row.shortName.empty()) heading += std::string(row.shortName) + ", ";
  heading += row.name;
  if (row.TakesValue()) heading += " " + std::string(row.valueName);
  return heading;
}

class LeafconvUsage : public ::testing::Test {
 protected:
  test::CommandResult Run(std::vector<std::string> args) {
    args.insert(args.begin(), LEAF_LEAFCONV);
    test::CommandSetup setup;
    setup.environment.push_back("LEAFCONV_PASSWORD=");
    return test::RunCommand(args, setup);
  }
  test::TempDir dir;
};

// Each wrong command line: exit code 2, the problem in one line, the pointer
// to --help, nothing on standard output, and no file made or touched.
TEST_F(LeafconvUsage, AnErrorNamesTheProblemInOneLine) {
  const std::string in = (dir / "in.pdf").string();
  const std::string out = (dir / "out.docx").string();
  test::WriteFile(in, test::BuildPdf({{612, 792, test::TextAt(72, 700, "F1", 12, "Text"), ""}}));
  test::WriteFile(out, "an older document");
  struct Case {
    std::vector<std::string> args;
    std::string problem;
  } cases[] = {
      {{in, out, "--bogus"}, "unrecognized option '--bogus'"},
      {{"-x", in}, "unrecognized option '-x'"},
      {{"--bogus=1", in}, "unrecognized option '--bogus=1'"},
      {{"--bogus", "-h"}, "unrecognized option '--bogus'"},  // the first word decides
      {{"--bad\x1b[2J", in}, "unrecognized option '--bad?[2J'"},  // no escape reaches a terminal
      {{in, out, "--dpi"}, "option '--dpi' requires a value"},
      {{in, out, "--password"}, "option '--password' requires a value"},
      {{in, "-o"}, "option '-o' requires a value"},
      {{in, out, "--tables=yes"}, "option '--tables' takes no value"},
      {{in, out, "--dpi", "0"}, "--dpi must be a whole number from 72 to 600, not '0'"},
      {{in, out, "--dpi", "-5"}, "--dpi must be a whole number from 72 to 600, not '-5'"},
      {{in, out, "--dpi", "12abc"}, "--dpi must be a whole number from 72 to 600, not '12abc'"},
      {{in, out, "--dpi", "5000"}, "--dpi must be a whole number from 72 to 600, not '5000'"},
      {{in, out, "--dpi", " 300"}, "--dpi must be a whole number from 72 to 600, not ' 300'"},
      {{in, out, "--dpi=71"}, "--dpi must be a whole number from 72 to 600, not '71'"},
      {{in, out, "--dpi", "99999999999"},
       "--dpi must be a whole number from 72 to 600, not '99999999999'"},
      {{in, "-o", "o", "--jobs", "0"}, "--jobs must be a whole number from 1 to 256, not '0'"},
      {{in, "-o", "o", "--jobs", "257"}, "--jobs must be a whole number from 1 to 256, not '257'"},
      {{in, "-o", "o", "--jobs", "two"}, "--jobs must be a whole number from 1 to 256, not 'two'"},
      {{in, out, "third.docx"}, "too many file names (3); to convert several files use -o FOLDER"},
      {{in, out, "--password", "x", "--password-file", "f"},
       "--password and --password-file cannot be used together"},
      {{"--no-images"}, "missing the PDF to convert"},
      {{"-o", "o"}, "missing the PDFs to convert"},
      {{in, "-o", ""}, "-o needs the name of a folder"},
      {{"--from", ""}, "--from needs the name of a list file, or -"},
      // One file takes --jobs too (its pages are read in that many processes).
      {{in, out, "--jobs", "0"}, "--jobs must be a whole number from 1 to 256, not '0'"},
      {{in, "-0"}, "-0 is for the list of --from"},
      {{"-", "-o", "o"},
       "a PDF from standard input (-) has no name to give its document: convert it on its own"},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const std::string& a : c.args) joined += "[" + a + "]";
    const test::CommandResult r = Run(c.args);
    EXPECT_EQ(r.exitCode, 2) << joined;
    EXPECT_EQ(r.err, "leafconv: " + c.problem + "\nTry 'leafconv --help'.\n") << joined;
    EXPECT_EQ(r.out, "") << joined;
  }
  EXPECT_EQ(test::ReadFile(out), "an older document");
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    left.insert(entry.path().filename().string());
  }
  EXPECT_EQ(left, (std::set<std::string>{"in.pdf", "out.docx"}));
}

// Nothing at all: the forms of the command line and the pointer to --help.
TEST_F(LeafconvUsage, NoArgumentsShowTheForms) {
  const test::CommandResult r = Run({});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, ShortUsageText() + "Try 'leafconv --help'.\n");
  EXPECT_EQ(r.err.rfind("Usage: leafconv <input.pdf> [output.docx] [options]\n", 0), 0u);
}

// The help answers on standard output, so that it can be paged or searched.
TEST_F(LeafconvUsage, HelpGoesToStandardOutput) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--help"}, {"-h"}, {"-h", "--what"}, {"a.pdf", "--help"}}) {
    const test::CommandResult r = Run(args);
    EXPECT_EQ(r.exitCode, 0) << args[0];
    EXPECT_EQ(r.err, "") << args[0];
    EXPECT_EQ(r.out, UsageText()) << args[0];
  }
}

// Every row has its line in the help, with the range and default of a number,
// and no line is wider than 79 columns.
TEST(UsageText, ListsEveryRowWithinEightyColumns) {
  const std::string text = UsageText();
  EXPECT_EQ(text.rfind(ShortUsageText(), 0), 0u);
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << line;
  for (const OptionRow* row : AllRows()) {
    const std::string start = "\n  " + (row->shortName.empty() ? "" : std::string(row->shortName) + ", ") +
                              std::string(row->name);
    EXPECT_NE(text.find(start + (row->TakesValue() ? " <" : " ")), std::string::npos) << row->name;
    if (!row->defaultName.empty()) {
      EXPECT_NE(text.find("\n  " + std::string(row->defaultName) + " "), std::string::npos)
          << row->defaultName;
    }
  }
  EXPECT_NE(text.find("\n  --dpi <n>         resolution for rasterized pages (72 to 600, default 150)\n"),
            std::string::npos);
  EXPECT_NE(text.find("\n  -n, --no-clobber  keep a document"), std::string::npos);
  EXPECT_EQ(OptionHelpLines("--password-file <file>", "read the password"),
            "  --password-file <file>\n                    read the password\n");
}

TEST(UsageText, TheReadmeShowsItAsItIs) {
  const std::string readme = test::ReadFile(fs::path(LEAF_SOURCE_DIR) / "README.md");
  std::string indented;
  std::istringstream lines(UsageText());
  for (std::string line; std::getline(lines, line);) indented += "    " + line + "\n";
  EXPECT_NE(readme.find("\n\n" + indented + "\n"), std::string::npos)
      << "README.md's leafconv block differs from:\n" << indented;
}

// The manual page as groff sets it (one line a paragraph): under OPTIONS,
// each heading and the paragraph below it.
std::map<std::string, std::string> ManualOptions() {
  constexpr size_t kHeadingIndent = 7;
  constexpr size_t kParagraphIndent = 14;
  const test::CommandResult r =
      test::RunCommand({"groff", "-man", "-Tascii", "-rLL=4000n", "-P-c", "-P-b", "-P-o", "-P-u",
                        LEAF_SOURCE_DIR "/docs/man/leafconv.1"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  std::map<std::string, std::string> options;
  std::istringstream lines(r.out);
  bool inOptions = false;
  std::string heading;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line[0] != ' ') {
      inOptions = line == "OPTIONS";
      continue;
    }
    if (!inOptions || line.empty()) continue;
    const size_t indent = line.find_first_not_of(' ');
    std::string text = line.substr(indent);
    if (indent == kHeadingIndent) {
      // A heading short enough shares its line with the paragraph.
      const size_t gap = line.find("  ", indent);
      if (gap == std::string::npos || line.find_first_not_of(' ', gap) != kParagraphIndent) {
        heading = text;
        continue;
      }
      heading = line.substr(indent, gap - indent);
      text = line.substr(kParagraphIndent);
    }
    if (!heading.empty()) {
      // groff sets two spaces after a sentence; the rows have one.
      for (size_t at; (at = text.find("  ")) != std::string::npos;) text.erase(at, 1);
      std::string& paragraph = options[heading];
      paragraph += (paragraph.empty() ? "" : " ") + text;
    }
  }
  return options;
}

TEST(ManualPage, DescribesEveryOptionAsItsRowDoes) {
  if (!test::HaveProgram("groff")) GTEST_SKIP() << "groff not installed";
  const std::map<std::string, std::string> options = ManualOptions();
  size_t entries = 0;
  const auto expect = [&options, &entries](const std::string& heading, const std::string& text) {
    ++entries;
    const auto found = options.find(heading);
    ASSERT_NE(found, options.end()) << "leafconv.1 has no entry " << heading;
    EXPECT_EQ(found->second, text) << heading;
  };
  for (const OptionRow* row : AllRows()) {
    expect(ManualHeading(*row), ManualText(*row));
    if (!row->defaultName.empty()) expect(std::string(row->defaultName), DefaultSwitchManual(*row));
  }
  EXPECT_EQ(options.size(), entries) << "leafconv.1 describes an option no row has";
}

// What the programs rely on: one meaning for each name, a default that is
// not what the switch sets, a number's default within its range, a value
// for a text, and a check box only for a switch, each with an id and a settings key of its own.
TEST(OptionTable, RowsAreConsistent) {
  std::set<std::string_view> names;
  for (const OptionRow* row : AllRows()) {
    EXPECT_TRUE(names.insert(row->name).second) << row->name;
    if (!row->shortName.empty()) {
      EXPECT_TRUE(names.insert(row->shortName).second) << row->shortName;
    }
    if (!row->defaultName.empty()) {
      EXPECT_TRUE(names.insert(row->defaultName).second) << row->defaultName;
      EXPECT_NE(row->flag, nullptr) << row->defaultName << " asks for a default of what is no switch";
    }
    EXPECT_FALSE(row->help.empty() || row->manual.empty()) << row->name;
  }
  const Options defaults;
  std::set<int> ids;
  std::set<std::string> keys;
  for (const OptionRow& row : kOptionTable) {
    EXPECT_EQ((row.flag != nullptr) + (row.number != nullptr) + (row.text != nullptr), 1)
        << row.name;
    if (row.text) {
      EXPECT_TRUE(row.TakesValue() && !row.HasRange()) << row.name;
    }
    if (row.flag) {
      EXPECT_NE(defaults.*row.flag, row.sets) << row.name;
    }
    if (row.number) {
      EXPECT_TRUE(row.TakesValue() && row.HasRange()) << row.name;
      EXPECT_GE(defaults.*row.number, row.range.least) << row.name;
      EXPECT_LE(defaults.*row.number, row.range.most) << row.name;
    }
    if (row.desktop.place == DesktopPlace::kNone) continue;
    EXPECT_NE(row.flag, nullptr) << row.name;
    EXPECT_TRUE(row.desktop.label && row.desktop.settingsKey) << row.name;
    EXPECT_TRUE(ids.insert(row.desktop.controlId).second) << row.name;
    EXPECT_TRUE(keys.insert(row.desktop.settingsKey).second) << row.name;
  }
  EXPECT_EQ(FindOptionRow(&Options::dpi)->name, "--dpi");
  EXPECT_EQ(FindOptionRow(&Options::keepExisting)->shortName, "-n");
}

}  // namespace
}  // namespace leaf::cli
