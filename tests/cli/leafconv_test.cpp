// leafconv: argument parsing, the default output name, and the real program's
// streams and exit codes.
#include <gtest/gtest.h>

#include "cli/arguments.h"
#include "tests/support/pdf_writer.h"
#include "tests/support/test_support.h"

namespace leaf::cli {
namespace {

TEST(ParseArguments, OptionsPositionalsAndErrors) {
  struct Case {
    std::vector<std::string> args;
    Action action;
  } cases[] = {
      {{}, Action::Usage},
      {{"--no-images"}, Action::Usage},                       // options only
      {{"a.pdf", "b.docx", "c"}, Action::Usage},              // three positionals
      {{"a.pdf", "--bogus"}, Action::Usage},
      {{"a.pdf", "-"}, Action::Usage},                        // a lone dash is an option
      {{"a.pdf", "--dpi"}, Action::Usage},
      {{"a.pdf", "--password"}, Action::Usage},
      {{"a.pdf", "--dpi", "abc"}, Action::Usage},
      {{"a.pdf", "--dpi", "99999999999"}, Action::Usage},
      {{"-h", "--bogus"}, Action::Help},
      {{"--bogus", "-h"}, Action::Usage},
      {{"a.pdf", "--help"}, Action::Help},
      {{"a.pdf"}, Action::Convert},
      {{""}, Action::Convert},                                // an empty argument is positional
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += "[" + a + "]";
    EXPECT_EQ(ParseArguments(c.args).action, c.action) << joined;
  }
}

TEST(ParseArguments, FillsTheOptions) {
  const Arguments a = ParseArguments({"--no-images", "--page-breaks", "in.pdf", "--keep-headers",
                                      "--no-headings", "--no-scan", "--dpi", " +300x", "--password",
                                      "-secret", "out.docx", "--structure"});
  ASSERT_EQ(a.action, Action::Convert);
  EXPECT_FALSE(a.options.images);
  EXPECT_TRUE(a.options.pageBreaks);
  EXPECT_FALSE(a.options.removeHeaders);
  EXPECT_FALSE(a.options.headings);
  EXPECT_FALSE(a.options.scannedPages);
  EXPECT_TRUE(a.options.structure);
  EXPECT_EQ(a.options.dpi, 300);
  EXPECT_EQ(a.options.password, "-secret");
  EXPECT_EQ(a.input, "in.pdf");
  EXPECT_EQ(a.output, "out.docx");

  const Arguments d = ParseArguments({"in.pdf", "--password", ""});
  EXPECT_TRUE(d.options.images);
  EXPECT_FALSE(d.options.pageBreaks);
  EXPECT_TRUE(d.options.removeHeaders);
  EXPECT_TRUE(d.options.headings);
  EXPECT_TRUE(d.options.scannedPages);
  EXPECT_FALSE(d.options.structure);
  EXPECT_EQ(d.options.dpi, 150);
  EXPECT_EQ(d.options.password, "");
  EXPECT_EQ(ParseArguments({"in.pdf", "--dpi", "-5"}).options.dpi, -5);
}

TEST(DefaultOutputPath, ReplacesTheLastExtension) {
  struct Case { std::string in, out; } cases[] = {
      {"doc.pdf", "doc.docx"},         {"archive.tar.pdf", "archive.tar.docx"},
      {".hidden", ".hidden.docx"},     {"notes", "notes.docx"},
      {"dir.v2/notes", "dir.v2/notes.docx"}, {"/a/b/Report.PDF", "/a/b/Report.docx"}};
  for (const Case& c : cases) EXPECT_EQ(DefaultOutputPath(c.in).string(), c.out) << c.in;
}

class LeafconvProgram : public ::testing::Test {
 protected:
  test::CommandResult Run(std::vector<std::string> args) {
    args.insert(args.begin(), LEAF_LEAFCONV);
    return test::RunCommand(args);
  }
  test::TempDir dir;
};

TEST_F(LeafconvProgram, UsageAndHelp) {
  const std::string usage = kUsageText;
  EXPECT_EQ(usage.substr(0, usage.find('\n')), "Usage: leafconv <input.pdf> [output.docx] [options]");
  EXPECT_NE(usage.find("\n  --structure       "), std::string::npos);
  struct Case { std::vector<std::string> args; int code; } cases[] = {
      {{}, 2}, {{"--no-scan"}, 2}, {{"a", "b", "c"}, 2}, {{"x.pdf", "--dpi"}, 2},
      {{"-h", "--what"}, 0}, {{"--what", "-h"}, 2}, {{"--help"}, 0}};
  for (const Case& c : cases) {
    const test::CommandResult r = Run(c.args);
    EXPECT_EQ(r.exitCode, c.code);
    EXPECT_EQ(r.err, usage);
    EXPECT_EQ(r.out, "");
  }
}

TEST_F(LeafconvProgram, SuccessPrintsProgressThenSummary) {
  test::WriteFile(dir / "doc.pdf",
                  test::BuildPdf({{612, 792, test::TextAt(72, 700, "F1", 12, "One"), ""},
                                  {612, 792, test::TextAt(72, 700, "F1", 12, "Two"), ""}}));
  const test::CommandResult r = Run({(dir / "doc.pdf").string(), "--no-scan"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "\rPage 1/2\rPage 2/2\n");
  EXPECT_EQ(r.out.substr(0, 11), "2 pages -> ");
  EXPECT_NE(r.out.find(" paragraphs, "), std::string::npos);
  EXPECT_NE(r.out.find(" scanned pages\n"), std::string::npos);
  EXPECT_EQ(test::CheckDocx(dir / "doc.docx"), "");
}

TEST_F(LeafconvProgram, FailuresAndPasswords) {
  const test::CommandResult missing = Run({(dir / "nope.pdf").string()});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.err, "\nError: File not found or could not be opened\n");
  EXPECT_EQ(missing.out, "");

  if (!test::HaveProgram("qpdf")) GTEST_SKIP() << "qpdf not installed";
  test::WriteFile(dir / "plain.pdf", test::BuildPdf({{612, 792, test::TextAt(72, 700, "F1", 12, "Secret"), ""}}));
  ASSERT_EQ(test::RunCommand({"qpdf", "--encrypt", "pw", "owner", "256", "--", (dir / "plain.pdf").string(),
                              (dir / "locked.pdf").string()})
                .exitCode,
            0);
  const std::string locked = (dir / "locked.pdf").string();
  struct Case { std::vector<std::string> extra; int code; std::string err; } cases[] = {
      {{}, 3, "\nError: The PDF is password protected\n"},
      {{"--password", ""}, 3, "\nError: The PDF is password protected\n"},
      {{"--password", "bad"}, 3, "\nError: Wrong password\n"},
      {{"--password", "pw"}, 0, "\rPage 1/1\n"}};
  for (const Case& c : cases) {
    std::vector<std::string> args = {locked, (dir / "out.docx").string()};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const test::CommandResult r = Run(args);
    EXPECT_EQ(r.exitCode, c.code);
    EXPECT_EQ(r.err, c.err);
  }
}

}  // namespace
}  // namespace leaf::cli
