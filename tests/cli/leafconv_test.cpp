// SPDX-License-Identifier: BSD-3-Clause
// leafconv: argument parsing, the default output name, and the real program's
// streams and exit codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "cli/arguments.h"
#include "tests/support/leafconv_runs.h"
#include "tests/support/pdf_writer.h"
#include "tests/support/test_support.h"

namespace leaf::cli {
namespace {

// Each row pairs an argument list with the action ParseArguments must pick. Help and version win
// only when met before an error: "-h" then "--bogus" gives Help, but "--bogus" then "-h" gives
// Usage. A version or help option after a positional still wins. A value-taking option left
// without its value, or with a value that is not a number or is too large, gives Usage.
TEST(ParseArguments, OptionsPositionalsAndErrors) {
  struct Case {
    std::vector<std::string> args;
    Action action;
  } cases[] = {
      {{}, Action::Usage},
      {{"--no-images"}, Action::Usage},                       // options only
      {{"a.pdf", "b.docx", "c"}, Action::Usage},              // three positionals
      {{"a.pdf", "--bogus"}, Action::Usage},
      {{"a.pdf", "-"}, Action::Convert},                      // a lone dash is a stream
      {{"-", "-"}, Action::Convert},
      {{"-x"}, Action::Usage},
      {{"a.pdf", "--password-file"}, Action::Usage},
      {{"a.pdf", "--password", "x", "--password-file", "f"}, Action::Usage},  // two sources
      {{"-V", "--bogus"}, Action::Version},
      {{"a.pdf", "--version"}, Action::Version},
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
    // The brackets make an empty argument show as "[]" in a failure message, where a plain join
    // would show nothing.
    for (const auto& a : c.args) joined += "[" + a + "]";
    EXPECT_EQ(ParseArguments(c.args).action, c.action) << joined;
  }
}

// The first call sets every option away from its default, with options before, between and after
// the two positionals. The value after --password is taken as it is, even when it starts with a
// dash.
TEST(ParseArguments, FillsTheOptions) {
  const Arguments a = ParseArguments({"--no-images", "--page-breaks", "in.pdf", "--keep-headers",
                                      "--no-headings", "--no-scan", "--no-tables", "--dpi", "300",
                                      "--password", "-secret", "out.docx", "--no-structure",
                                      "--columns", "--no-compress"});
  ASSERT_EQ(a.action, Action::Convert);
  EXPECT_FALSE(a.options.images);
  EXPECT_TRUE(a.options.pageBreaks);
  EXPECT_FALSE(a.options.removeHeaders);
  EXPECT_FALSE(a.options.headings);
  EXPECT_FALSE(a.options.scannedPages);
  EXPECT_FALSE(a.options.tables);
  EXPECT_FALSE(a.options.structure);
  EXPECT_FALSE(a.options.compress);
  EXPECT_TRUE(a.options.columns);
  EXPECT_EQ(a.options.dpi, 300);
  EXPECT_EQ(a.options.password, "-secret");
  EXPECT_EQ(a.input, "in.pdf");
  EXPECT_EQ(a.output, "out.docx");

  // With only an input, every member keeps its default, so this half pins them down (dpi 150,
  // images and header removal on, columns off). An empty --password value is accepted as a value.
  const Arguments d = ParseArguments({"in.pdf", "--password", ""});
  EXPECT_TRUE(d.options.images);
  EXPECT_FALSE(d.options.pageBreaks);
  EXPECT_TRUE(d.options.removeHeaders);
  EXPECT_TRUE(d.options.headings);
  EXPECT_TRUE(d.options.scannedPages);
  EXPECT_TRUE(d.options.tables);
  EXPECT_TRUE(d.options.structure);
  EXPECT_TRUE(d.options.compress);
  EXPECT_FALSE(d.options.columns);
  EXPECT_EQ(d.options.dpi, 150);
  EXPECT_EQ(d.options.password, "");
  // A negative dpi is refused like a non-number, so dpi is a positive count.
  EXPECT_EQ(ParseArguments({"in.pdf", "--dpi", "-5"}).action, Action::Usage);
}

// The switches that asked for tables, structure and compression when they
// were off by default still read, as the default; the last word on a member
// decides.
TEST(ParseArguments, TheFormerSwitchesAskForTheDefault) {
  // The three expected values after every argument is read. In the third row --compress comes
  // first and --no-compress last, so compress ends false while the others keep their default true.
  struct Case {
    std::vector<std::string> args;
    bool tables, structure, compress;
  } cases[] = {
      {{"in.pdf", "--tables", "--structure", "--compress"}, true, true, true},
      {{"in.pdf", "--no-tables", "--tables"}, true, true, true},
      {{"in.pdf", "--compress", "--no-compress", "--structure"}, true, true, false},
      {{"in.pdf", "--no-structure", "--no-tables"}, false, false, true},
  };
  for (const Case& c : cases) {
    const Arguments a = ParseArguments(c.args);
    // a.error is streamed only on failure, so a surprise Usage shows the parser's own message.
    ASSERT_EQ(a.action, Action::Convert) << a.error;
    EXPECT_EQ(a.options.tables, c.tables) << testing::PrintToString(c.args);
    EXPECT_EQ(a.options.structure, c.structure) << testing::PrintToString(c.args);
    EXPECT_EQ(a.options.compress, c.compress) << testing::PrintToString(c.args);
  }
}

// A lone "-" as the input sets inputIsStdin and leaves input empty; as the output it sets
// outputIsStdout. A named input with no output gets its output from DefaultOutputPath, e.g.
// "in.pdf" gives "in.docx".
TEST(ParseArguments, StandardStreams) {
  struct Case {
    std::vector<std::string> args;
    bool stdinInput, stdoutOutput;
    std::string input, output;
  } cases[] = {
      {{"-"}, true, true, "", ""},  // a piped PDF has no name to derive an output from
      {{"-", "out.docx"}, true, false, "", "out.docx"},
      {{"in.pdf", "-"}, false, true, "in.pdf", ""},
      {{"in.pdf"}, false, false, "in.pdf", "in.docx"},
      {{"--password", "-", "in.pdf"}, false, false, "in.pdf", "in.docx"},  // a value, not a stream
  };
  for (const Case& c : cases) {
    const Arguments a = ParseArguments(c.args);
    ASSERT_EQ(a.action, Action::Convert);
    EXPECT_EQ(a.inputIsStdin, c.stdinInput) << c.args[0];
    EXPECT_EQ(a.outputIsStdout, c.stdoutOutput) << c.args[0];
    EXPECT_EQ(a.input.string(), c.input);
    EXPECT_EQ(a.output.string(), c.output);
  }
  // --password-file takes a dash-led name as its value. passwordGiven stays false because the
  // password itself is only read from the file later.
  const Arguments f = ParseArguments({"in.pdf", "--password-file", "-secret.txt"});
  ASSERT_TRUE(f.passwordFile.has_value());
  EXPECT_EQ(f.passwordFile->string(), "-secret.txt");
  EXPECT_FALSE(f.passwordGiven);
}

// -o or --from turns the run into a Batch, whose inputs keep the positionals in order; after "--"
// even "--no-scan" is a file. --jobs with one input and one output stays a Convert. A piped input
// is refused in a batch because it has no name to derive an output from, and -0 is refused without
// --from.
TEST(ParseArguments, BatchesListsAndWorkers) {
  struct Case {
    std::vector<std::string> args;
    Action action;
    std::vector<std::string> inputs;
  } cases[] = {
      {{"a.pdf", "b.pdf", "-o", "out"}, Action::Batch, {"a.pdf", "b.pdf"}},
      {{"a.pdf", "-o", "out", "--jobs", "2", "--compress"}, Action::Batch, {"a.pdf"}},
      {{"--from", "-", "-0"}, Action::Batch, {}},
      {{"--from", "list.txt", "a.pdf"}, Action::Batch, {"a.pdf"}},
      {{"--from", "-", "-o", "out", "--", "-x.pdf", "--no-scan"}, Action::Batch, {"-x.pdf", "--no-scan"}},
      {{"-o", "out"}, Action::Usage, {}},                      // nothing to convert
      {{"a.pdf", "-o"}, Action::Usage, {}},
      {{"a.pdf", "-o", ""}, Action::Usage, {}},
      {{"a.pdf", "-o", "out", "--jobs", "0"}, Action::Usage, {}},
      {{"a.pdf", "-o", "out", "--jobs", "two"}, Action::Usage, {}},
      {{"a.pdf", "-o", "out", "--jobs"}, Action::Usage, {}},
      {{"-", "-o", "out"}, Action::Usage, {}},                 // a piped PDF has no name
      {{"--from"}, Action::Usage, {}},
      {{"a.pdf", "b.docx", "--jobs", "2"}, Action::Convert, {}},  // its pages in two processes
      {{"--page-worker", "--", "a.pdf"}, Action::PageWorker, {}},
      {{"--page-worker", "a.pdf", "b.docx"}, Action::Usage, {}},
      {{"a.pdf", "-0"}, Action::Usage, {}},                    // no list to separate
      {{"--worker", "a.pdf"}, Action::Usage, {}},
      {{"--worker", "a.pdf", "b.docx", "-o", "out"}, Action::Usage, {}},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += "[" + a + "]";
    const Arguments a = ParseArguments(c.args);
    EXPECT_EQ(a.action, c.action) << joined;
    // Only a Batch fills inputs, so other actions are checked by their action alone.
    if (a.action != Action::Batch) continue;
    std::vector<std::string> inputs;
    for (const auto& input : a.inputs) inputs.push_back(input.string());
    EXPECT_EQ(inputs, c.inputs) << joined;
  }
  // The -o value fills outputFolder, the --from value fills listFile, -0 sets listNulSeparated and
  // --jobs sets jobs. Both optionals are dereferenced, so this form must fill them.
  const Arguments batch = ParseArguments({"a.pdf", "-o", "out", "--jobs", "3", "--from", "l", "-0"});
  EXPECT_EQ(batch.outputFolder->string(), "out");
  EXPECT_EQ(batch.listFile->string(), "l");
  EXPECT_TRUE(batch.listNulSeparated);
  EXPECT_EQ(batch.jobs, 3);

  // After "--" every argument is a file, in the single form too; a worker
  // takes its two paths as they are, a lone dash included.
  const Arguments dashed = ParseArguments({"--", "-x.pdf"});
  ASSERT_EQ(dashed.action, Action::Convert);
  EXPECT_EQ(dashed.input, "-x.pdf");
  EXPECT_EQ(dashed.output, "-x.docx");
  // In the kWorkerOption form, input holds the dash itself, and options before "--" are still
  // read.
  const Arguments worker = ParseArguments({kWorkerOption, "--compress", "--", "-", "o.docx"});
  ASSERT_EQ(worker.action, Action::Worker);
  EXPECT_EQ(worker.input, "-");
  EXPECT_EQ(worker.output, "o.docx");
  EXPECT_TRUE(worker.options.compress);
}

// Only the last extension is replaced, whatever its case ("Report.PDF" gives "Report.docx"). A dot
// in a folder name is no extension. ".hidden" counts as a stem with no extension, so ".docx" is
// appended to it.
TEST(DefaultOutputPath, ReplacesTheLastExtension) {
  struct Case { std::string in, out; } cases[] = {
      {"doc.pdf", "doc.docx"},         {"archive.tar.pdf", "archive.tar.docx"},
      {".hidden", ".hidden.docx"},     {"notes", "notes.docx"},
      {"dir.v2/notes", "dir.v2/notes.docx"}, {"/a/b/Report.PDF", "/a/b/Report.docx"}};
  for (const Case& c : cases) EXPECT_EQ(DefaultOutputPath(c.in).string(), c.out) << c.in;
}

// Each test gets a fresh dir. Run forwards to RunLeafconv, and LockedPdf builds a protected PDF in
// dir; its result is empty when it cannot, and callers skip on that.
class LeafconvProgram : public ::testing::Test {
 protected:
  test::CommandResult Run(std::vector<std::string> args, test::CommandSetup setup = {}) {
    return test::RunLeafconv(std::move(args), std::move(setup));
  }
  std::string LockedPdf() { return test::LockedPdf(dir.path()); }
  test::TempDir dir;
};

// The members of two packages (names, order, contents) as Python's zipfile
// reads them; empty when equal. Their times may differ.
std::string CompareMembers(const std::filesystem::path& a, const std::filesystem::path& b) {
  // The Python script prints nothing when the two packages hold the same member names in the same
  // order with the same uncompressed bytes. Timestamps and compression method are ignored, which
  // lets a stored package be compared with a deflated one. On a nonzero exit, for example a file
  // that is no zip, the error output is returned, so the failure message carries the reason.
  const test::CommandResult r = test::RunCommand(
      {"python3", "-c",
       "import sys, zipfile\n"
       "a, b = ([(i.filename, z.read(i)) for i in z.infolist()] for z in map(zipfile.ZipFile, sys.argv[1:]))\n"
       "if [n for n, _ in a] != [n for n, _ in b]: print('names differ', end='')\n"
       "elif a != b: print('contents differ', end='')",
       a.string(), b.string()});
  return r.exitCode == 0 ? r.out : r.err;
}

// Standard error is no terminal here: no progress line, only the summary.
TEST_F(LeafconvProgram, SuccessPrintsProgressThenSummary) {
  // A two-page PDF with one line of text per page; --no-scan keeps scanned-page handling off.
  test::WriteFile(dir / "doc.pdf",
                  test::BuildPdf({{612, 792, test::TextAt(72, 700, "F1", 12, "One"), ""},
                                  {612, 792, test::TextAt(72, 700, "F1", 12, "Two"), ""}}));
  const test::CommandResult r = Run({(dir / "doc.pdf").string(), "--no-scan"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "");
  // "2 pages -> " is exactly 11 characters, so the summary must start with the page count.
  EXPECT_EQ(r.out.substr(0, 11), "2 pages -> ");
  EXPECT_NE(r.out.find(" paragraphs, "), std::string::npos);
  EXPECT_NE(r.out.find(" scanned pages\n"), std::string::npos);
  EXPECT_EQ(test::CheckDocx(dir / "doc.docx"), "");
}

TEST_F(LeafconvProgram, VersionNamesProgramAndPdfium) {
  for (const char* option : {"--version", "-V"}) {
    const test::CommandResult r = Run({option});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    // rfind with position 0 is a starts-with test: the version line comes first, then a PDFium
    // line, and the output ends with a newline.
    EXPECT_EQ(r.out.rfind(std::string("leafconv ") + LEAF_VERSION + "\nPDFium: ", 0), 0u) << r.out;
    EXPECT_EQ(r.out.back(), '\n');
  }
}

TEST_F(LeafconvProgram, PipesGiveTheSamePackageAsFiles) {
  const std::filesystem::path sample = std::filesystem::path(LEAF_SOURCE_DIR) / "examples/sample.pdf";
  // The conversion from a named file is the reference package that both stream runs are compared
  // against.
  const test::CommandResult file = Run({sample.string(), (dir / "file.docx").string()});
  ASSERT_EQ(file.exitCode, 0) << file.err;

  // Standard input redirected from the file, then a real pipe: the document
  // alone on standard output, the summary with the progress.
  test::CommandSetup fromFile;
  fromFile.stdinFile = sample;
  // With "-" as the output, standard output carries the package alone, so the summary goes to
  // standard error; its "2 pages " prefix shows the sample has two pages.
  const test::CommandResult redirected = Run({"-", "-"}, fromFile);
  EXPECT_EQ(redirected.exitCode, 0) << redirected.err;
  EXPECT_EQ(redirected.err.substr(0, 8), "2 pages ");
  // The captured standard output is saved as a file so CompareMembers can open it as a zip.
  test::WriteFile(dir / "redirected.docx", redirected.out);
  EXPECT_EQ(CompareMembers(dir / "file.docx", dir / "redirected.docx"), "");

  // The paths are passed as sh's positional arguments ($0 is "sh"), so spaces in them are not
  // split. LEAFCONV_PASSWORD is set empty for leafconv alone, so a value in the test's own
  // environment does not reach it.
  const test::CommandResult piped = test::RunCommand(
      {"sh", "-c", "cat \"$1\" | LEAFCONV_PASSWORD= \"$2\" - \"$3\"", "sh", sample.string(),
       LEAF_LEAFCONV, (dir / "piped.docx").string()});
  EXPECT_EQ(piped.exitCode, 0) << piped.err;
  EXPECT_EQ(piped.out.substr(0, 8), "2 pages ");  // a named output keeps the summary on stdout
  EXPECT_EQ(CompareMembers(dir / "file.docx", dir / "piped.docx"), "");
}

// Every stream failure exits 1 with nothing on standard output, so a broken pipe never delivers a
// partial package.
TEST_F(LeafconvProgram, PipeFailuresWriteNothing) {
  test::WriteFile(dir / "text.txt", "not a PDF\n");
  test::WriteFile(dir / "empty.pdf", "");
  // One byte over the largest PDF, as a sparse file: refused before reading.
  test::WriteFile(dir / "huge.pdf", "");
  // 0x100000000 is 4,294,967,296 bytes; the sparse file takes no disk space, yet its size alone
  // must be refused.
  std::filesystem::resize_file(dir / "huge.pdf", 0x100000000ull);
  struct Case { std::filesystem::path in; std::string err; } cases[] = {
      {dir / "text.txt", "Error: Not a PDF file or the PDF is corrupted\n"},
      {dir / "empty.pdf", "Error: Not a PDF file or the PDF is corrupted\n"},
      {dir / "huge.pdf", "Error: Files larger than 4 GB are not supported\n"},
  };
  for (const Case& c : cases) {
    test::CommandSetup setup;
    setup.stdinFile = c.in;
    const test::CommandResult r = Run({"-", "-"}, setup);
    EXPECT_EQ(r.exitCode, 1) << c.in;
    EXPECT_EQ(r.out, "") << c.in;
    EXPECT_EQ(r.err, c.err) << c.in;
  }

  const std::string locked = LockedPdf();
  // An empty result means no locked PDF could be built, so the password half is skipped.
  if (locked.empty()) GTEST_SKIP() << "qpdf not installed";
  test::CommandSetup setup;
  setup.stdinFile = locked;
  const test::CommandResult r = Run({"-", "-"}, setup);
  // A protected PDF read from a pipe exits 3, the code used for password problems, with nothing on
  // standard output.
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "Error: The PDF is password protected\n");
}

// The cases show that only the first line of a password file is used, with its CR LF stripped or
// no line end at all. Both --password and --password-file win over LEAFCONV_PASSWORD. A missing
// file or a 5,000-byte first line exits 1 with the file's name, while a wrong password exits 3.
TEST_F(LeafconvProgram, PasswordFromFileOrEnvironment) {
  const std::string locked = LockedPdf();
  if (locked.empty()) GTEST_SKIP() << "qpdf not installed";
  const std::string out = (dir / "out.docx").string();
  test::WriteFile(dir / "crlf.txt", "pw\r\nsecond line\n");
  test::WriteFile(dir / "bare.txt", "pw");
  test::WriteFile(dir / "wrong.txt", "not-it\n");
  test::WriteFile(dir / "long.txt", std::string(5000, 'x'));
  struct Case {
    std::vector<std::string> args;
    std::string environment;
    int code;
    std::string err;
  } cases[] = {
      {{"--password-file", (dir / "crlf.txt").string()}, "", 0, ""},
      {{"--password-file", (dir / "bare.txt").string()}, "", 0, ""},
      {{}, "LEAFCONV_PASSWORD=pw", 0, ""},
      {{"--password", "pw"}, "LEAFCONV_PASSWORD=not-it", 0, ""},  // the option wins
      {{"--password-file", (dir / "bare.txt").string()}, "LEAFCONV_PASSWORD=not-it", 0, ""},
      {{"--password-file", (dir / "wrong.txt").string()}, "", 3, "Error: Wrong password\n"},
      {{}, "LEAFCONV_PASSWORD=not-it", 3, "Error: Wrong password\n"},
      {{"--password-file", (dir / "none.txt").string()}, "", 1,
       "Error: Cannot read the password file " + (dir / "none.txt").string() + "\n"},
      {{"--password-file", (dir / "long.txt").string()}, "", 1,
       "Error: The first line of the password file " + (dir / "long.txt").string() +
           " is too long for a password\n"},
  };
  for (const Case& c : cases) {
    // The locked PDF and the output come first; the case's own arguments are appended after them.
    std::vector<std::string> args = {locked, out};
    args.insert(args.end(), c.args.begin(), c.args.end());
    test::CommandSetup setup;
    // An empty environment string means the case adds no variable.
    if (!c.environment.empty()) setup.environment.push_back(c.environment);
    const test::CommandResult r = Run(args, setup);
    EXPECT_EQ(r.exitCode, c.code) << c.environment << " " << (c.args.empty() ? "" : c.args.back());
    EXPECT_EQ(r.err, c.err);
    // The password file's contents are "pw"; this checks that it never shows up in an error line.
    EXPECT_EQ(r.err.find("pw\n"), std::string::npos);  // never echoed
  }
}

// A missing input exits 1 with the path and the system's reason, and prints nothing on standard
// output.
TEST_F(LeafconvProgram, FailuresAndPasswords) {
  const test::CommandResult missing = Run({(dir / "nope.pdf").string()});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.err, "Error: cannot open '" + (dir / "nope.pdf").string() + "': No such file or directory\n");
  EXPECT_EQ(missing.out, "");

  const std::string locked = LockedPdf();
  if (locked.empty()) GTEST_SKIP() << "qpdf not installed";
  struct Case { std::vector<std::string> extra; int code; std::string err; } cases[] = {
      {{}, 3, "Error: The PDF is password protected\n"},
      {{"--password", ""}, 3, "Error: The PDF is password protected\n"},
      {{"--password", "bad"}, 3, "Error: Wrong password\n"},
      {{"--password", "pw"}, 0, ""}};
  for (const Case& c : cases) {
    std::vector<std::string> args = {locked, (dir / "out.docx").string()};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const test::CommandResult r = Run(args);
    EXPECT_EQ(r.exitCode, c.code);
    EXPECT_EQ(r.err, c.err);
  }
}

// The same two pages as in SuccessPrintsProgressThenSummary, so each of its conversions reports "2
// pages".
std::string TwoPagePdf() {
  return test::BuildPdf({{612, 792, test::TextAt(72, 700, "F1", 12, "One"), ""},
                         {612, 792, test::TextAt(72, 700, "F1", 12, "Two"), ""}});
}

// Several files into a folder that does not exist yet: one line per file,
// a failing file does not stop the others, a name that looks like an
// option is a file after all, and each document is the one a single
// conversion with the same options writes.
TEST_F(LeafconvProgram, BatchConvertsEveryFileAndTotals) {
  const auto in = dir / "in";
  std::filesystem::create_directories(in);
  test::WriteFile(in / "one.pdf", TwoPagePdf());
  test::WriteFile(in / "-two words.pdf", test::BuildPdf({{612, 792, test::TextAt(72, 700, "F1", 12, "Hi"), ""}}));
  test::WriteFile(in / "broken.pdf", "not a PDF");
  // out/new does not exist yet, so the batch must create both folder levels.
  const auto out = dir / "out" / "new";
  const test::CommandResult r =
      Run({(in / "one.pdf").string(), (in / "-two words.pdf").string(), (in / "broken.pdf").string(),
           "-o", out.string(), "--jobs", "2", "--no-scan", "--page-breaks"});
  // One failed file makes the whole batch exit 1, though the other two are written.
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find((in / "one.pdf").string() + " -> " + (out / "one.docx").string() + ": 2 pages -> "),
            std::string::npos) << r.out;
  EXPECT_NE(r.out.find((in / "-two words.pdf").string() + " -> " + (out / "-two words.docx").string() +
                       ": 1 pages -> "),
            std::string::npos) << r.out;
  // Searching back from size()-2 skips the final newline, so the substring is the last line alone,
  // e.g. "...\n3 files: 2 written, 1 failed\n".
  EXPECT_EQ(r.out.substr(r.out.rfind('\n', r.out.size() - 2) + 1), "3 files: 2 written, 1 failed\n");
  // The failing file's error goes to standard error, prefixed with its path; the two successes
  // have their lines on standard output.
  EXPECT_EQ(r.err, (in / "broken.pdf").string() + ": Error: Not a PDF file or the PDF is corrupted\n");
  EXPECT_EQ(test::FilesIn(out), (std::vector<std::string>{"-two words.docx", "one.docx"}));

  // The same options in single form must give a package with identical members.
  const test::CommandResult single =
      Run({(in / "one.pdf").string(), (dir / "single.docx").string(), "--no-scan", "--page-breaks"});
  ASSERT_EQ(single.exitCode, 0);
  EXPECT_EQ(CompareMembers(out / "one.docx", dir / "single.docx"), "");
  EXPECT_EQ(test::CheckDocx(out / "-two words.docx"), "");
}

// --from - reads the list from standard input: NUL-separated with -0 (a
// line end is then part of a name), else one path per line with blank
// lines skipped. Without -o each document goes beside its PDF.
TEST_F(LeafconvProgram, BatchReadsItsListFromStandardInput) {
  test::WriteFile(dir / "a.pdf", TwoPagePdf());
  // The file name holds a newline, which only the NUL-separated list can carry.
  test::WriteFile(dir / "odd\nname.pdf", TwoPagePdf());
  test::WriteFile(dir / "nul-list", (dir / "a.pdf").string() + '\0' + (dir / "odd\nname.pdf").string() + '\0');
  test::CommandSetup nul;
  nul.stdinFile = dir / "nul-list";
  const test::CommandResult r = Run({"--from", "-", "-0", "--jobs", "1"}, nul);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // The newline is printed as '?' in the progress line, while the file on disk keeps the real
  // newline.
  EXPECT_NE(r.out.find((dir / "odd?name.pdf").string() + " -> "), std::string::npos) << r.out;
  EXPECT_EQ(r.out.substr(r.out.rfind('\n', r.out.size() - 2) + 1), "2 files: 2 written, 0 failed\n");
  EXPECT_EQ(test::CheckDocx(dir / "a.docx"), "");
  EXPECT_EQ(test::CheckDocx(dir / "odd\nname.docx"), "");

  // A blank line before and after the one path: blank lines are skipped, so exactly one document
  // is written.
  test::WriteFile(dir / "lines", "\n" + (dir / "a.pdf").string() + "\n\n");
  test::CommandSetup lines;
  lines.stdinFile = dir / "lines";
  const test::CommandResult l = Run({"--from", "-", "-o", (dir / "out").string()}, lines);
  EXPECT_EQ(l.exitCode, 0) << l.err;
  EXPECT_EQ(test::FilesIn(dir / "out"), std::vector<std::string>{"a.docx"});

  // An empty list is no error: there is nothing to do.
  const test::CommandResult empty = Run({"--from", "-", "-o", (dir / "none").string()});
  EXPECT_EQ(empty.exitCode, 0);
  EXPECT_EQ(empty.out, "0 files: 0 written, 0 failed\n");
}

// Two PDFs that would write one document are refused before anything is
// converted; one PDF named by two paths is converted once; -o must name
// something that is or can be a folder.
TEST_F(LeafconvProgram, BatchRefusesClashingNamesAndBadFolders) {
  std::filesystem::create_directories(dir / "a");
  std::filesystem::create_directories(dir / "b");
  test::WriteFile(dir / "a/x.pdf", TwoPagePdf());
  test::WriteFile(dir / "b/x.pdf", TwoPagePdf());
  const auto out = dir / "out";
  // Both PDFs map to out/x.docx. The refusal exits 2 and prints nothing on standard output.
  const test::CommandResult clash = Run({(dir / "a/x.pdf").string(), (dir / "b/x.pdf").string(), "-o", out.string()});
  EXPECT_EQ(clash.exitCode, 2);
  EXPECT_EQ(clash.out, "");
  EXPECT_EQ(clash.err, "Error: " + (dir / "a/x.pdf").string() + " and " + (dir / "b/x.pdf").string() +
                           " would both be written to " + (out / "x.docx").string() + "\n");
  // The output folder is not even created, so the clash is found before any work starts.
  EXPECT_FALSE(std::filesystem::exists(out));

  const test::CommandResult twice =
      Run({(dir / "a/x.pdf").string(), (dir / "b/../a/x.pdf").string(), "-o", out.string()});
  EXPECT_EQ(twice.exitCode, 0) << twice.err;
  EXPECT_EQ(twice.out.substr(twice.out.rfind('\n', twice.out.size() - 2) + 1), "1 file: 1 written, 0 failed\n");

  test::WriteFile(dir / "plain", "a file");
  // -o naming an existing plain file, or a name ending in .docx, is refused with exit 1.
  struct Case { std::string folder, err; } cases[] = {
      {(dir / "plain").string(), "Error: The output folder " + (dir / "plain").string() + " is not a folder\n"},
      {(dir / "x.docx").string(), "Error: -o names a folder for the documents, not a document: " +
                                      (dir / "x.docx").string() + "\n"},
  };
  for (const Case& c : cases) {
    const test::CommandResult r = Run({(dir / "a/x.pdf").string(), "-o", c.folder});
    EXPECT_EQ(r.exitCode, 1) << c.folder;
    EXPECT_EQ(r.err, c.err);
  }
}

// No question in a batch: a protected file fails with exit code 3 unless a
// password is given, which reaches the workers (never on their command line).
TEST_F(LeafconvProgram, BatchPasswords) {
  const std::string locked = LockedPdf();
  if (locked.empty()) GTEST_SKIP() << "qpdf not installed";
  const std::string plain = (dir / "plain.pdf").string();
  const auto out = dir / "out";
  // No password is given, so the protected file fails with exit 3 and its path prefixes the error.
  const test::CommandResult none = Run({locked, plain, "-o", out.string()});
  EXPECT_EQ(none.exitCode, 3);
  EXPECT_EQ(none.err, locked + ": Error: The PDF is password protected\n");
  test::WriteFile(dir / "pw.txt", "pw\n");
  const test::CommandResult file = Run({locked, plain, "-o", out.string(), "--password-file", (dir / "pw.txt").string()});
  EXPECT_EQ(file.exitCode, 0) << file.err;
  test::CommandSetup environment;
  environment.environment.push_back("LEAFCONV_PASSWORD=wrong");
  // A wrong password from the environment also exits 3; the package the password-file run wrote
  // before must still be whole afterwards.
  const test::CommandResult wrong = Run({locked, "-o", out.string()}, environment);
  EXPECT_EQ(wrong.exitCode, 3);
  EXPECT_EQ(wrong.err, locked + ": Error: Wrong password\n");
  EXPECT_EQ(test::CheckDocx(out / "locked.docx"), "");
}

// The parts are deflated by default; Python's zipfile checks every CRC and
// reads the same members the package --no-compress stores.
TEST_F(LeafconvProgram, CompressDeflatesTheSameMembers) {
  const std::filesystem::path sample = std::filesystem::path(LEAF_SOURCE_DIR) / "examples/sample.pdf";
  // The --no-compress run stores the parts; the default run deflates them.
  ASSERT_EQ(Run({sample.string(), (dir / "stored.docx").string(), "--no-compress"}).exitCode, 0);
  ASSERT_EQ(Run({sample.string(), (dir / "deflated.docx").string()}).exitCode, 0);
  // Equal members show that compression changes only how the bytes are stored.
  EXPECT_EQ(CompareMembers(dir / "stored.docx", dir / "deflated.docx"), "");
  // In Python's zipfile, testzip returns None when every member's CRC matches, and compress_type 8
  // is ZIP_DEFLATED.
  const test::CommandResult r = test::RunCommand(
      {"python3", "-c",
       "import sys, zipfile\n"
       "z = zipfile.ZipFile(sys.argv[1])\n"
       "print(z.testzip(), z.getinfo('word/document.xml').compress_type,\n"
       "      z.getinfo('word/styles.xml').compress_type, end='')",
       (dir / "deflated.docx").string()});
  EXPECT_EQ(r.out, "None 8 8") << r.err;
  // The deflated package must be strictly smaller than the stored one.
  EXPECT_LT(std::filesystem::file_size(dir / "deflated.docx"), std::filesystem::file_size(dir / "stored.docx"));
  EXPECT_EQ(test::CheckDocx(dir / "deflated.docx"), "");
}

}  // namespace
}  // namespace leaf::cli
