// SPDX-License-Identifier: BSD-3-Clause
// A document read in runs of pages elsewhere and joined again makes the same
// package as one read whole: the runs' bytes carry every field of a page's
// records exactly, damaged bytes are refused, and runs that arrive in any
// order, number their font families their own way or do not cover the
// document are handled as a single reading would be, or fail plainly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/pipeline/convert.h"
#include "core/pipeline/front_end.h"
#include "core/pipeline/page_pipeline.h"
#include "core/pipeline/page_record_format.h"
#include "core/pipeline/page_runs.h"
#include "tests/support/image_fixtures.h"
#include "tests/support/pdf_writer.h"
#include "tests/support/structure_fixtures.h"
#include "tests/support/test_support.h"

namespace leaf {
namespace {

// Four pages whose fonts come in a different order on each (so that runs
// read apart number the families differently): bold and plain text, a
// ruled table, an underlined word, a picture beside form fields (a text box
// and a ticked box), a page without text.
std::string MixedPagesPdf() {
  test::PdfWriter writer;
  const int image = test::AddRgbImage(writer, 48, 32, test::ToRgb(test::PhotoPixels(48, 32)));
  std::vector<test::FixturePage> pages(4);
  pages[0].content = test::TextAt(72, 720, "F3", 18, "Times title first") +
                     test::TextAt(72, 690, "F2", 11, "Bold Helvetica words") +
                     test::TextAt(72, 670, "F1", 11, "and plain Helvetica words after them.") +
                     "0.5 w 72 662 m 160 662 l S\n";
  std::string table;
  for (int row = 0; row <= 3; ++row) {
    table += "0.8 w 72 " + std::to_string(600 - row * 20) + " m 372 " +
             std::to_string(600 - row * 20) + " l S\n";
  }
  for (int col = 0; col <= 3; ++col) {
    table += "0.8 w " + std::to_string(72 + col * 100) + " 600 m " +
             std::to_string(72 + col * 100) + " 540 l S\n";
  }
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      table += test::TextAt(78 + col * 100, 586 - row * 20, col == 0 ? "F2" : "F1", 10,
                            "cell " + std::to_string(row) + std::to_string(col));
    }
  }
  pages[1].content = test::TextAt(72, 720, "F1", 11, "Helvetica comes first here.") + table +
                     test::TextAt(72, 500, "F4", 11, "Italic Times closes the page.");
  pages[2].content = test::TextAt(72, 720, "F5", 11, "Courier text beside a picture.") +
                     test::TextAt(72, 680, "F5", 11, "Name:") + test::TextAt(72, 660, "F5", 11, "Agree") +
                     test::DrawImage("Im1", 72, 400, 240, 160);
  const std::string widget = "/Type /Annot /Subtype /Widget /F 4 /P {page:2} ";
  const int name = writer.Add("<< " + widget + "/FT /Tx /T (name) /V (Ann Lee) /Rect [120 676 240 692] >>");
  const int look = writer.AddStream("/Type /XObject /Subtype /Form /BBox [0 0 10 10]", "");
  const std::string looks = std::to_string(look) + " 0 R";
  const int tick = writer.Add("<< " + widget + "/FT /Btn /T (agree) /V /Yes /AS /Yes /Rect [120 657 130 667] "
                              "/AP << /N << /Yes " + looks + " /Off " + looks + " >> >> >>");
  const std::string fields = std::to_string(name) + " 0 R " + std::to_string(tick) + " 0 R";
  pages[2].extraResources = "/XObject << /Im1 " + std::to_string(image) + " 0 R >>";
  pages[3].content = "0 0 1 rg 100 100 200 200 re f\n";
  return test::BuildPdfWith(pages, writer, "", "/AcroForm << /Fields [" + fields + "] >>",
                            {"", "", "/Annots [" + fields + "]"});
}

// Reads the document in runs of `runPages` pages with a reader of its own
// and the conversion's options (as a page worker does), handing the runs
// over last one first.
PagesElsewhere RunsOf(const std::filesystem::path& pdf, const Options& options, int runPages,
                      int* runsRead = nullptr) {
  PagesElsewhere elsewhere;
  elsewhere.read = [pdf, options, runPages, runsRead](int count, const std::string& password,
                                             const ProgressCallback&, const TakeRunBytes& take,
                                             ConversionError& error) {
    PageRunReader reader;
    if (!reader.Open(pdf, password, error)) return false;
    std::vector<std::vector<uint8_t>> runs;
    for (int first = 0; first < count; first += runPages) {
      runs.emplace_back();
      if (!reader.Read(first, std::min(runPages, count - first), options, {}, EncodeImage,
                       runs.back())) {
        return false;
      }
    }
    if (runsRead) *runsRead = static_cast<int>(runs.size());
    std::reverse(runs.begin(), runs.end());
    for (const auto& bytes : runs) {
      if (!take(bytes)) return false;
    }
    return true;
  };
  return elsewhere;
}

TEST(PageRuns, BytesReadBackToTheSameRecords) {
  test::TempDir dir;
  test::WriteFile(dir / "mixed.pdf", MixedPagesPdf());
  PdfLibrary library;
  PageRunReader reader;
  ConversionError error;
  ASSERT_TRUE(reader.Open(dir / "mixed.pdf", "", error));
  Options options;
  options.structure = true;
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(reader.Read(1, 3, options, {}, EncodeImage, bytes));

  PageRun run;
  ASSERT_TRUE(DecodePageRun(bytes, run));
  EXPECT_EQ(run.first, 1);
  ASSERT_EQ(run.pages.size(), 3u);
  // What the pages hold came through: the table's rules, the picture's file,
  // the page of nothing but a fill.
  EXPECT_FALSE(run.pages[0].content.lines.empty());
  EXPECT_FALSE(run.pages[0].content.rulings.horizontal.empty());
  ASSERT_EQ(run.pages[1].content.pictures.size(), 1u);
  const auto control = [](const PageContent& page) {
    return std::count_if(page.styles.begin(), page.styles.end(),
                         [](const TextRun& style) { return style.control != nullptr; });
  };
  EXPECT_EQ(control(run.pages[1].content), 2);
  EXPECT_FALSE(run.pages[1].content.pictures[0].encoded.data.empty());
  EXPECT_TRUE(run.pages[2].loaded);
  // Written again, the records give the very same bytes: nothing was lost
  // or changed on the way, numbers included.
  std::vector<uint8_t> again;
  EncodePageRun(run, again);
  EXPECT_EQ(again, bytes);

  // Damaged bytes are refused, never half read.
  struct Damage {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  std::vector<Damage> damages;
  damages.push_back({"empty", {}});
  damages.push_back({"cut in the middle", {bytes.begin(), bytes.begin() + bytes.size() / 2}});
  damages.push_back({"last byte missing", {bytes.begin(), bytes.end() - 1}});
  std::vector<uint8_t> longer = bytes;
  longer.push_back(0);
  damages.push_back({"a byte too many", longer});
  std::vector<uint8_t> otherVersion = bytes;
  otherVersion[4] = static_cast<uint8_t>(kPageRecordVersion + 1);
  damages.push_back({"another version", otherVersion});
  std::vector<uint8_t> hugeCount = bytes;
  // The page count, after the mark, the version and the first page.
  std::fill(hugeCount.begin() + 10, hugeCount.begin() + 14, uint8_t{0xFF});
  damages.push_back({"a count past the bytes", hugeCount});
  for (const Damage& damage : damages) {
    PageRun read;
    EXPECT_FALSE(DecodePageRun(damage.bytes, read)) << damage.name;
  }
  // Every shorter prefix is refused too.
  for (size_t size = 0; size < bytes.size(); size += 97) {
    PageRun read;
    EXPECT_FALSE(DecodePageRun({bytes.data(), size}, read)) << size;
  }
}

TEST(PageRuns, JoinedRunsMakeTheSamePackageAsOneReading) {
  test::TempDir dir;
  struct Document {
    const char* name;
    std::string pdf;
  } documents[] = {{"mixed", MixedPagesPdf()},
                   {"outlined", test::OutlinedReportPdf()},
                   {"tagged", test::TaggedPdf()},
                   {"footnotes", test::FootnotesPdf()}};
  struct OptionSet {
    const char* name;
    Options options;
  };
  std::vector<OptionSet> sets(4);
  sets[0].name = "defaults";
  sets[1].name = "off switches";
  sets[1].options = test::OffSwitches();
  sets[2].name = "no structure";
  sets[2].options.structure = false;
  sets[3].name = "no tables";
  sets[3].options.tables = false;
  PdfLibrary library;
  for (const Document& document : documents) {
    const std::filesystem::path pdf = dir / (std::string(document.name) + ".pdf");
    test::WriteFile(pdf, document.pdf);
    for (const OptionSet& set : sets) {
      for (int runPages : {1, 2}) {
        SCOPED_TRACE(std::string(document.name) + ", " + set.name + ", runs of " +
                     std::to_string(runPages));
        const std::filesystem::path whole = dir / "whole.docx";
        const std::filesystem::path joined = dir / "joined.docx";
        const ConvertResult one = Convert(pdf, whole, set.options, {}, EncodeImage);
        ASSERT_TRUE(one.ok);
        int runs = 0;
        PagesElsewhere elsewhere = RunsOf(pdf, set.options, runPages, &runs);
        const ConvertResult many = ConvertWithPagesElsewhere(
            PdfInput::File(pdf), CommitTo(joined), set.options, {}, EncodeImage, elsewhere);
        ASSERT_TRUE(many.ok) << static_cast<int>(many.error.code) << many.error.detail;
        EXPECT_GT(runs, 0);
        EXPECT_EQ(test::ZipMemberDigests(joined), test::ZipMemberDigests(whole));
        EXPECT_EQ(many.warnings, one.warnings);
        EXPECT_EQ(many.paragraphs, one.paragraphs);
        EXPECT_EQ(many.images, one.images);
      }
    }
  }
}

TEST(PageRuns, RunsThatDoNotFitTheDocumentFailWithoutAFile) {
  test::TempDir dir;
  const std::filesystem::path pdf = dir / "mixed.pdf";
  test::WriteFile(pdf, MixedPagesPdf());
  PdfLibrary library;
  // One run read, then something goes wrong with the rest.
  struct Case {
    const char* name;
    bool sendTwice;      // the first run handed over twice
    bool sendDamaged;    // bytes that are no run
    bool stopEarly;      // the reader gives up after the first run, saying why
  } cases[] = {{"a page twice", true, false, false},
               {"damaged bytes", false, true, false},
               {"pages missing", false, false, false},
               {"reader gives up", false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PagesElsewhere elsewhere;
    elsewhere.read = [&](int, const std::string& password, const ProgressCallback&,
                         const TakeRunBytes& take, ConversionError& error) {
      PageRunReader reader;
      if (!reader.Open(pdf, password, error)) return false;
      std::vector<uint8_t> bytes;
      if (!reader.Read(0, 1, Options{}, {}, EncodeImage, bytes)) return false;
      if (!take(bytes)) return false;
      if (c.sendTwice && !take(bytes)) return false;
      if (c.sendDamaged && !take(std::vector<uint8_t>{1, 2, 3})) return false;
      if (c.stopEarly) {
        error = ConversionError{ErrorCode::kOther, 0, 0, "worker gone"};
        return false;
      }
      return true;
    };
    const std::filesystem::path out = dir / "out.docx";
    const ConvertResult r = ConvertWithPagesElsewhere(PdfInput::File(pdf), CommitTo(out),
                                                      Options{}, {}, EncodeImage, elsewhere);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.failed());
    if (c.stopEarly) {
      EXPECT_EQ(r.error.detail, "worker gone");
    }
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_FALSE(std::filesystem::exists(dir / "out.docx.partial"));
  }
}

}  // namespace
}  // namespace leaf
