// SPDX-License-Identifier: BSD-3-Clause
// Every conversion option of the option table reaches the conversion by
// every way into leafconv: one file, a batch with -o, a list with --from,
// and standard input. Each way's package is the one-file package with the
// option (the same members, compressed alike, with the same bytes, as
// Python's zipfile reads them), and that differs from the package without
// it; so an option that a way drops shows. Then --no-clobber by each way.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "core/model/option_table.h"
#include "tests/support/image_fixtures.h"
#include "tests/support/pdf_writer.h"
#include "tests/support/test_support.h"

namespace leaf::cli {
namespace {

namespace fs = std::filesystem;
using test::TextAt;

// A language list no data is installed for.
constexpr char kUninstalledLanguage[] = "zzz";

// The command-line words that change a row's member from its default: the
// switch, the number with the least value of its range, or a language no
// data is installed for.
std::vector<std::string> ChangingArguments(const OptionRow& row) {
  if (row.flag) return {std::string(row.name)};
  if (row.text) return {std::string(row.name), kUninstalledLanguage};
  return {std::string(row.name), std::to_string(row.range.least)};
}

// A worker gets the batch's options through OptionArguments: each row,
// changed alone and all together, parses back to the whole Options.
TEST(OptionArguments, ParseBackToTheSameOptions) {
  std::vector<Options> cases = {Options{}};
  Options all;
  for (const OptionRow& row : kOptionTable) {
    Options one;
    std::vector<std::string> args = ChangingArguments(row);
    args.push_back("in.pdf");
    one = ParseArguments(args).options;
    ASSERT_FALSE(one == Options{}) << row.name << " changes nothing";
    cases.push_back(one);
    if (row.flag) all.*row.flag = one.*row.flag;
    if (row.number) all.*row.number = one.*row.number;
    if (row.text) all.*row.text = one.*row.text;
  }
  cases.push_back(all);
  for (const Options& options : cases) {
    std::vector<std::string> args = {kWorkerOption};
    const std::vector<std::string> optionArgs = OptionArguments(options);
    args.insert(args.end(), optionArgs.begin(), optionArgs.end());
    args.insert(args.end(), {"--", "in.pdf", "out.docx"});
    const Arguments back = ParseArguments(args);
    ASSERT_EQ(back.action, Action::Worker) << back.error;
    EXPECT_TRUE(back.options == options) << testing::PrintToString(optionArgs);
  }
  EXPECT_EQ(OptionArguments(Options{}), std::vector<std::string>{});
}

// Lines of 10 pt Courier (6 points a character), 12 points apart, all as wide.
std::string CourierLines(const std::string& word, double x, double top, int count, size_t chars) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    std::string text;
    while (text.size() < chars) text += word + " ";
    text.resize(chars - 1);
    text += i + 1 == count ? "." : "x";
    out += TextAt(x, top - 12 * i, "F5", 10, text);
  }
  return out;
}

std::string Rule(double x0, double y0, double x1, double y1) {
  return std::to_string(x0) + " " + std::to_string(y0) + " m " + std::to_string(x1) + " " +
         std::to_string(y1) + " l S\n";
}

// A document on which every conversion option changes the package: a
// running header and page numbers, a heading, a picture and a web link on
// the first page, two columns on the second, a ruled table on the third, a
// scan of a photograph (a picture over the whole page, no text) and a scan
// of a few words in large type that OCR reads.
std::string EveryOptionPdf() {
  test::PdfWriter writer;
  const int picture = test::AddRgbImage(writer, 48, 48, test::ToRgb(test::PhotoPixels(48, 48)));
  const int link = writer.Add(
      "<< /Type /Annot /Subtype /Link /Rect [70 396 260 412] /Border [0 0 0] "
      "/A << /S /URI /URI (https://example.org/notes) >> >>");
  std::vector<test::FixturePage> pages(5);
  for (int i = 0; i < 3; ++i) {
    pages[i].content = TextAt(72, 760, "F1", 9, "Field Notes Quarterly") +
                       TextAt(300, 36, "F1", 9, std::to_string(i + 1));
  }
  pages[0].content += TextAt(72, 700, "F2", 24, "Introduction") +
                      TextAt(72, 670, "F3", 11, "The notes of this quarter cover three field trips") +
                      TextAt(72, 656, "F3", 11, "and the plans for the next one, with a map and a") +
                      TextAt(72, 642, "F3", 11, "table of the birds that were counted on each trip.") +
                      test::DrawImage("Im1", 72, 450, 144, 144) +
                      TextAt(72, 400, "F3", 11, "Visit the project site for more.");
  pages[0].extraResources = "/XObject << /Im1 " + std::to_string(picture) + " 0 R >>";
  pages[1].content += CourierLines("left", 72, 700, 22, 35) + CourierLines("right", 330, 700, 20, 35);
  std::string grid = "0 0 0 RG 0.5 w\n";
  for (double y : {700.0, 680.0, 660.0, 640.0}) grid += Rule(100, y, 460, y);
  for (double x : {100.0, 220.0, 340.0, 460.0}) grid += Rule(x, 640, x, 700);
  const char* cells[3][3] = {{"Bird", "Trip one", "Trip two"},
                             {"Heron", "4", "7"},
                             {"Plover", "12", "9"}};
  for (int r = 0; r < 3; ++r) {
    for (int k = 0; k < 3; ++k) grid += TextAt(104 + 120 * k, 686 - 20 * r, "F1", 10, cells[r][k]);
  }
  pages[2].content += grid;
  pages[3].content = test::DrawImage("Im1", 0, 0, 612, 792);
  pages[3].extraResources = pages[0].extraResources;
  // A coarse scan of large type, quick to read.
  test::FixturePage map;
  map.content = TextAt(72, 600, "F2", 48, "Map of the marsh");
  const int scan = test::AddRenderedPage(writer, test::BuildPdf({map}), 72);
  pages[4].content = test::DrawImage("Im2", 0, 0, 612, 792);
  pages[4].extraResources = "/XObject << /Im2 " + std::to_string(scan) + " 0 R >>";
  return test::BuildPdfWith(pages, writer, "(Field Notes)", "", {"/Annots [" + std::to_string(link) + " 0 R]"});
}

class EveryWayIn : public ::testing::Test {
 protected:
  void SetUp() override {
    pdf_ = dir / "notes.pdf";
    test::WriteFile(pdf_, EveryOptionPdf());
    test::WriteFile(dir / "list.txt", pdf_.string() + "\n");
  }
  test::CommandResult Run(std::vector<std::string> args, const fs::path& stdinFile = "/dev/null") {
    args.insert(args.begin(), LEAF_LEAFCONV);
    test::CommandSetup setup;
    setup.stdinFile = stdinFile;
    setup.environment.push_back("LEAFCONV_PASSWORD=");
    return test::RunCommand(args, setup);
  }
  // Converts the fixture one way with `options`; the package it wrote.
  fs::path Convert(const std::string& way, const std::vector<std::string>& options, const fs::path& folder) {
    fs::create_directories(folder);
    std::vector<std::string> args;
    fs::path stdinFile = "/dev/null";
    fs::path package = folder / "notes.docx";
    if (way == "one file") {
      args = {pdf_.string(), package.string()};
    } else if (way == "-o") {
      args = {pdf_.string(), "-o", folder.string(), "--jobs", "1"};
    } else if (way == "--from") {
      args = {"--from", (dir / "list.txt").string(), "-o", folder.string()};
    } else {
      args = {"-", package.string()};
      stdinFile = pdf_;
    }
    args.insert(args.end(), options.begin(), options.end());
    const test::CommandResult r = Run(args, stdinFile);
    EXPECT_EQ(r.exitCode, 0) << way << ": " << r.err;
    return package;
  }
  test::TempDir dir;
  fs::path pdf_;
};

// For each pair of packages: empty when both have the same members in the
// same order, each compressed the same way and with the same bytes; else
// what differs. (One Python for all pairs: it takes long to start.)
std::vector<std::string> PackageDifferences(const std::vector<std::pair<fs::path, fs::path>>& pairs) {
  std::vector<std::string> args = {
      "python3", "-c",
      "import sys, zipfile\n"
      "def members(path):\n"
      "    with zipfile.ZipFile(path) as z:\n"
      "        return [(i.filename, i.compress_type, z.read(i)) for i in z.infolist()]\n"
      "for a, b in zip(sys.argv[1::2], sys.argv[2::2]):\n"
      "    a, b = members(a), members(b)\n"
      "    if [m[:2] for m in a] != [m[:2] for m in b]: print('members differ')\n"
      "    else: print(' '.join(x[0] for x, y in zip(a, b) if x != y))\n"};
  for (const auto& [a, b] : pairs) {
    args.push_back(a.string());
    args.push_back(b.string());
  }
  const test::CommandResult r = test::RunCommand(args);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  std::vector<std::string> lines;
  std::istringstream out(r.out);
  for (std::string line; std::getline(out, line);) lines.push_back(line);
  lines.resize(pairs.size(), "no answer");
  return lines;
}

TEST_F(EveryWayIn, EachOptionArrivesByEachWay) {
  const fs::path plain = Convert("one file", {}, dir / "plain");
  std::vector<std::pair<fs::path, fs::path>> pairs;
  std::vector<std::string> expected, labels;
  int index = 0;
  for (const OptionRow& row : kOptionTable) {
    // It changes whether a document is written, not what the document is.
    if (row.flag == &Options::keepExisting) continue;
    const std::vector<std::string> options = ChangingArguments(row);
    const fs::path base = dir / std::to_string(index++);
    const fs::path single = Convert("one file", options, base / "one");
    for (const char* way : {"-o", "--from", "standard input"}) {
      pairs.emplace_back(Convert(way, options, base / way), single);
      expected.push_back("");
      labels.push_back(std::string(row.name) + " by " + way);
    }
    pairs.emplace_back(single, plain);
    expected.push_back("changes");
    labels.push_back(std::string(row.name) + " changes nothing in the fixture: give it what the option acts on");
  }
  const std::vector<std::string> differences = PackageDifferences(pairs);
  for (size_t i = 0; i < pairs.size(); ++i) {
    if (expected[i].empty()) {
      EXPECT_EQ(differences[i], "") << labels[i];
    } else {
      EXPECT_NE(differences[i], "") << labels[i];
    }
  }
  EXPECT_EQ(test::CheckDocx(plain), "");
}

// --no-clobber keeps an existing document by every way in (a dangling link
// counts as one: it is not followed), says so on standard error, counts it
// in a batch's total, and is no failure; a missing document is written.
TEST_F(EveryWayIn, NoClobberKeepsWhatExists) {
  const fs::path out = dir / "out";
  fs::create_directories(out);
  test::WriteFile(out / "notes.docx", "the older document");
  const std::string kept = "not replacing existing '" + (out / "notes.docx").string() + "'\n";

  const test::CommandResult single = Run({"-n", pdf_.string(), (out / "notes.docx").string()});
  EXPECT_EQ(single.exitCode, 0);
  EXPECT_EQ(single.err, "leafconv: " + kept);
  EXPECT_EQ(single.out, "");
  const test::CommandResult piped = Run({"--no-clobber", "-", (out / "notes.docx").string()}, pdf_);
  EXPECT_EQ(piped.exitCode, 0);
  EXPECT_EQ(piped.err, "leafconv: " + kept);

  test::WriteFile(dir / "second.pdf", EveryOptionPdf());
  fs::create_symlink(dir / "nowhere.docx", out / "second.docx");
  test::WriteFile(dir / "two.txt", pdf_.string() + "\n" + (dir / "second.pdf").string() + "\n");
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {pdf_.string(), (dir / "second.pdf").string(), "-o", out.string(), "-n"},
           {"--from", (dir / "two.txt").string(), "-o", out.string(), "-n"}}) {
    const test::CommandResult batch = Run(args);
    EXPECT_EQ(batch.exitCode, 0) << batch.err;
    EXPECT_EQ(batch.out, "2 files: 0 written, 2 kept, 0 failed\n");
    EXPECT_NE(batch.err.find(pdf_.string() + ": " + kept), std::string::npos) << batch.err;
  }
  EXPECT_EQ(test::ReadFile(out / "notes.docx"), "the older document");
  EXPECT_TRUE(fs::is_symlink(out / "second.docx"));
  EXPECT_FALSE(fs::exists(dir / "nowhere.docx"));

  fs::remove(out / "second.docx");
  const test::CommandResult one = Run({pdf_.string(), (dir / "second.pdf").string(), "-o", out.string(), "-n"});
  EXPECT_EQ(one.exitCode, 0) << one.err;
  EXPECT_EQ(one.out.substr(one.out.rfind('\n', one.out.size() - 2) + 1),
            "2 files: 1 written, 1 kept, 0 failed\n");
  EXPECT_EQ(test::CheckDocx(out / "second.docx"), "");
}

}  // namespace
}  // namespace leaf::cli
