// SPDX-License-Identifier: BSD-3-Clause
// The conversion driver: outcomes, messages, counters, progress, and the
// commit of the output file.
#include "core/pipeline/convert.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <stdexcept>

#include "core/image/encode_image.h"
#include "tests/support/image_fixtures.h"
#include "tests/support/package_xml_check.h"
#include "tests/support/pdf_writer.h"
#include "tests/support/test_support.h"

namespace leaf {
namespace {

using test::TempDir;

// Builds a two-page PDF: a 612 by 792 page and a 595 by 842 page, each with one line of F1 text; a
// non-empty title is written as the document's /Title.
std::string TwoPagePdf(const std::string& title = "") {
  return test::BuildPdf({{612, 792, test::TextAt(72, 700, "F1", 12, "First page text here"), ""},
                         {595, 842, test::TextAt(72, 700, "F1", 12, "Second page text here"), ""}},
                        title);
}

// Checks that no file named like the output plus ".partial" is left beside it, whatever the
// outcome.
void ExpectNoPartial(const std::filesystem::path& out) {
  std::filesystem::path partial = out;
  partial += ".partial";
  EXPECT_FALSE(std::filesystem::exists(partial)) << partial;
}

TEST(Convert, WritesAValidPackageAndReportsProgress) {
  TempDir dir;
  test::WriteFile(dir / "in.pdf", TwoPagePdf());
  std::vector<std::pair<int, int>> calls;
  // Convert takes input, output, options, a progress callback whose return value says whether to
  // go on, and the image encoder.
  const ConvertResult r = Convert(dir / "in.pdf", dir / "out.docx", Options{},
                                  [&](int page, int count) {
                                    calls.emplace_back(page, count);
                                    return true;
                                  },
                                  EncodeImage);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(ErrorText(r.error), "");
  EXPECT_FALSE(r.cancelled);
  EXPECT_FALSE(r.passwordRequired);
  EXPECT_EQ(r.pages, 2);
  // The callback sees each page once, numbered from 1, with the page count: {1,2} then {2,2}.
  EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
  EXPECT_EQ(test::CheckDocx(dir / "out.docx"), "");
  // After success no partial remains; the check below reads the first page's 612 by 792 points as
  // 12240 by 15840 twips, twenty to the point.
  ExpectNoPartial(dir / "out.docx");
  // The section takes the first page's size.
  EXPECT_NE(test::ReadZipMember(dir / "out.docx", "word/document.xml").find("<w:pgSz w:w=\"12240\" w:h=\"15840\"/>"),
            std::string::npos);
}

TEST(Convert, ZeroPagesGiveAnEmptyDocument) {
  TempDir dir;
  test::WriteFile(dir / "in.pdf", test::BuildPdf({}));
  const ConvertResult r = test::ConvertFile(dir / "in.pdf", dir / "out.docx");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.pages, 0);
  EXPECT_EQ(r.paragraphs + r.images + r.scannedPages, 0);
  const std::string xml = test::ReadZipMember(dir / "out.docx", "word/document.xml");
  // An empty PDF still gives a body with one empty paragraph and a 12240 by 15840 twip page whose
  // margins are 360 twips, that is 18 points a side.
  EXPECT_NE(xml.find("<w:body><w:p/><w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"360\" "
                     "w:right=\"360\" w:bottom=\"360\" w:left=\"360\""),
            std::string::npos)
      << xml;
}

TEST(Convert, TitleComesFromMetadataElseTheFileStem) {
  // The core properties keep the first 1024 characters of a longer title,
  // never half a character.
  std::string utf16 = "<FEFF";
  // 1023 'a' code units, then a surrogate pair, then 'b': 1025 characters, so the 1024 limit falls
  // just after the pair, which must be kept whole.
  for (int k = 0; k < 1023; ++k) utf16 += "0061";
  utf16 += "D83DDE000062>";  // U+1F600, then "b" beyond the limit
  // Each case gives a file name, the raw /Title as written in the PDF (empty for none) and the
  // escaped text expected in dc:title: without a title the stem is used, so "report.final.pdf"
  // keeps its inner dot and ".hidden" stays whole; "&" and "<" are escaped; a hex UTF-16 title
  // comes out as UTF-8; and a title of 1 << 20 characters is cut to 1024.
  struct Case { std::string file; std::string infoTitle; std::string title; } cases[] = {
      {"report.final.pdf", "", "report.final"},
      {".hidden", "", ".hidden"},
      {"plain.pdf", "(R&D < Plan)", "R&amp;D &lt; Plan"},
      {"x.pdf", "<FEFF00E9>", "\xC3\xA9"},
      {"long.pdf", "(" + std::string(1 << 20, 'x') + ")", std::string(1024, 'x')},
      {"wide.pdf", utf16, std::string(1023, 'a') + "\xF0\x9F\x98\x80"}};
  for (const Case& c : cases) {
    TempDir dir;
    test::WriteFile(dir / c.file, TwoPagePdf(c.infoTitle));
    ASSERT_TRUE(test::ConvertFile(dir / c.file, dir / "out.docx").ok);
    EXPECT_NE(test::ReadZipMember(dir / "out.docx", "docProps/core.xml").find("<dc:title>" + c.title + "</dc:title>"),
              std::string::npos)
        << c.file;
  }
}

// Control bytes, lone surrogates and broken UTF-8 from the PDF never make a
// part that an XML parser refuses.
TEST(Convert, HostileTitlesAndFontNamesStillGiveWellFormedParts) {
  // Each case pairs a raw /Title with the text expected in dc:title: the \001 byte is dropped, a
  // lone surrogate, high or low, becomes the bytes shown, and a tab is written as a character
  // reference.
  struct Case { std::string infoTitle; std::string title; } cases[] = {
      {"(A\\001B)", "AB"},
      {"<FEFF0041D8000042>", "A\xEF\xBF\xBD" "B"},  // a lone high surrogate
      {"<FEFF0041DC00>", "A\xEF\xBF\xBD"},          // a lone low surrogate at the end
      {"(tab\there)", "tab&#9;here"}};
  for (const Case& c : cases) {
    TempDir dir;
    test::PdfWriter w;
    // The font's /BaseFont name holds #-escaped bytes, and the parts written from this document
    // must still be well-formed.
    const int font = w.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Evil#01Name#0A#FF /Encoding /WinAnsiEncoding >>");
    const std::string pdf = test::BuildPdfWith(
        {{612, 792, test::TextAt(72, 700, "F7", 12, "Text in a font with a hostile name"),
          "/Font << /F7 " + std::to_string(font) + " 0 R >>"}},
        w, c.infoTitle);
    test::WriteFile(dir / "in.pdf", pdf);
    ASSERT_TRUE(test::ConvertFile(dir / "in.pdf", dir / "out.docx").ok) << c.infoTitle;
    const std::string bytes = test::ReadFile(dir / "out.docx");
    // CheckPackageXml scans the raw package bytes, a check made alongside CheckDocx.
    EXPECT_EQ(test::CheckPackageXml(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), "")
        << c.infoTitle;
    EXPECT_EQ(test::CheckDocx(dir / "out.docx"), "") << c.infoTitle;
    EXPECT_NE(test::ReadZipMember(dir / "out.docx", "docProps/core.xml").find("<dc:title>" + c.title + "</dc:title>"),
              std::string::npos)
        << c.infoTitle;
  }
}

TEST(Convert, CancellingAtTheLastPageWritesNothing) {
  TempDir dir;
  test::WriteFile(dir / "in.pdf", TwoPagePdf());
  test::WriteFile(dir / "out.docx", "OLD");
  const ConvertResult r = Convert(dir / "in.pdf", dir / "out.docx", Options{},
                                  [](int page, int count) { return page < count; }, EncodeImage);
  // The callback returns false only when page equals count, so the run stops at the last page:
  // pages is still 2, yet the old target stays and no partial remains.
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.cancelled);
  EXPECT_EQ(ErrorText(r.error), "Cancelled");
  EXPECT_EQ(r.pages, 2);
  EXPECT_EQ(test::ReadFile(dir / "out.docx"), "OLD");
  ExpectNoPartial(dir / "out.docx");
}

// Pages are read on one thread and built on another: a page that looks like
// text to the reader (many characters) but has none once its lines are built
// (all of them beside the page) still becomes a picture of the page, and so
// does a page with almost no characters.
// A page is a scan when its text leaves too few characters and pictures
// cover most of it, whether its text was few from the start or only its
// lines show it (its text lies beside the page); a few characters with a
// drawing and no picture stay text.
TEST(Convert, PagesThatTurnOutTextlessAreTakenWhole) {
  test::PdfWriter writer;
  // A flat 60 by 80 picture drawn over the whole 612 by 792 page covers it, as a scan would.
  const int image = test::AddRgbImage(writer, 60, 80, test::ToRgb(test::FlatPixels(60, 80)));
  const std::string resources = "/XObject << /Im " + std::to_string(image) + " 0 R >>";
  const std::string scan = test::DrawImage("Im", 0, 0, 612, 792);
  // Its text sits at x -400, beside the page, with a pale rectangle and the full-page picture.
  const std::string offPage = test::TextAt(-400, 700, "F1", 12, "Thirty characters beside it") +
                              "0.95 0.95 0.95 rg 100 100 200 200 re f\n" + scan;
  const std::string fewChars = test::TextAt(72, 700, "F1", 12, "Fig") + scan;
  // Three characters and a stroked line but no picture: this page stays text.
  const std::string drawnFew = test::TextAt(72, 700, "F1", 12, "Fig") + "0 0 1 RG 100 100 m 300 200 l S\n";
  TempDir dir;
  test::WriteFile(dir / "in.pdf",
                  test::BuildPdfWith({{612, 792, test::TextAt(72, 700, "F1", 12, "Body text of the page"), ""},
                                      {612, 792, offPage, resources},
                                      {612, 792, fewChars, resources},
                                      {612, 792, drawnFew, ""}},
                                     writer));
  // Both settings of the images option give the same split: pages 2 and 3 become page pictures,
  // and pages 1 and 4 give one paragraph each.
  for (const bool images : {true, false}) {
    SCOPED_TRACE(images ? "with pictures" : "without pictures");
    Options options;
    options.images = images;
    const ConvertResult r = Convert(dir / "in.pdf", dir / "out.docx", options, {}, EncodeImage);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.scannedPages, 2);
    EXPECT_EQ(r.paragraphs, 2);
    // A PNG file's bytes 1 to 3 read "PNG", so word/media/image2.png holds PNG data even with
    // pictures turned off.
    EXPECT_EQ(test::ReadZipMember(dir / "out.docx", "word/media/image2.png").substr(1, 3), "PNG");
  }
}

// Cancelling stops both threads at once; an exception thrown on the second
// thread (here by the image encoder) ends the conversion with its message.
TEST(Convert, CancellingOrFailingMidwayStopsBothThreads) {
  std::vector<test::FixturePage> pages(40);
  for (test::FixturePage& page : pages) {
    // Forty pages, each with one line of text and a one-point filled square.
    page.content = test::TextAt(72, 700, "F1", 12, "Some text of a page") + "0 0 0 rg 0 0 1 1 re f\n";
  }
  TempDir dir;
  test::WriteFile(dir / "in.pdf", test::BuildPdf(pages));
  test::WriteFile(dir / "out.docx", "OLD");
  int calls = 0;
  ConvertResult r = Convert(dir / "in.pdf", dir / "out.docx", Options{},
                            [&calls](int page, int) { ++calls; return page < 3; }, EncodeImage);
  EXPECT_TRUE(r.cancelled);
  // Returning false at page 3 cancels: the callback is not asked again, so it ran three times out
  // of forty pages.
  EXPECT_EQ(calls, 3);

  // Pages of text with a picture each: the pictures are encoded on the
  // second thread.
  test::PdfWriter writer;
  const int image = test::AddRgbImage(writer, 24, 12, test::ToRgb(test::FlatPixels(24, 12)));
  for (test::FixturePage& page : pages) {
    page.content = test::TextAt(72, 700, "F1", 12, "Some text of a page") +
                   test::DrawImage("Im", 100, 300, 240, 120);
    page.extraResources = "/XObject << /Im " + std::to_string(image) + " 0 R >>";
  }
  test::WriteFile(dir / "pictures.pdf", test::BuildPdfWith(pages, writer));
  // Every picture that reaches this encoder throws; the exception's message must become the
  // result's error.
  const ImageEncoder throwing = [](const uint8_t*, int, int, int, bool, EncodedImage&) -> bool {
    throw std::runtime_error("encoder failed");
  };
  r = Convert(dir / "pictures.pdf", dir / "out.docx", Options{}, {}, throwing);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(ErrorText(r.error), "encoder failed");
  EXPECT_EQ(test::ReadFile(dir / "out.docx"), "OLD");
  ExpectNoPartial(dir / "out.docx");
  // The same file with the real encoder converts, one picture per page.
  r = Convert(dir / "pictures.pdf", dir / "out.docx", Options{}, {}, EncodeImage);
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.images, 40);
}

// Every failure keeps an existing target byte for byte and leaves no partial file.
TEST(Convert, BadInputFailsWithItsMessageAndLosesNothing) {
  TempDir dir;
  const std::string pdf = TwoPagePdf();
  test::WriteFile(dir / "empty.pdf", "");
  test::WriteFile(dir / "text.pdf", "hello, I am not a PDF\n");
  test::WriteFile(dir / "truncated.pdf", pdf.substr(0, 40));
  test::WriteFile(dir / "good.pdf", pdf);
  test::WriteFile(dir / "a-file", "x");
  std::filesystem::create_directory(dir / "existing-folder");
  // qpdf encrypts good.pdf with user password "pw" and owner password "owner" at 256 bits; without
  // qpdf the locked.pdf cases are skipped.
  const bool haveQpdf = test::HaveProgram("qpdf");
  if (haveQpdf) {
    ASSERT_EQ(test::RunCommand({"qpdf", "--encrypt", "pw", "owner", "256", "--", (dir / "good.pdf").string(),
                                (dir / "locked.pdf").string()})
                  .exitCode,
              0);
  }
  // Each case gives the input name within dir, the output path, the password given, the expected
  // message, and whether a password is reported as required.
  struct Case {
    std::string input;
    std::filesystem::path output;
    std::string password;
    std::string error;
    bool passwordRequired;
  } cases[] = {
      {"missing.pdf", dir / "out.docx", "", "File not found or could not be opened", false},
      {"empty.pdf", dir / "out.docx", "", "Not a PDF file or the PDF is corrupted", false},
      {"text.pdf", dir / "out.docx", "", "Not a PDF file or the PDF is corrupted", false},
      {"truncated.pdf", dir / "out.docx", "", "Not a PDF file or the PDF is corrupted", false},
      {"locked.pdf", dir / "out.docx", "", "The PDF is password protected", true},
      {"locked.pdf", dir / "out.docx", "nope", "Wrong password", true},
      {"good.pdf", dir / "no-such-folder" / "out.docx", "", "Cannot write output file: No such file or directory", false},
      {"good.pdf", dir / "a-file" / "out.docx", "", "Cannot write output file: Not a directory", false},
      {"good.pdf", dir / "existing-folder", "", "Cannot replace output file (is it open in Word?)", false},
  };
  for (const Case& c : cases) {
    if (c.input == "locked.pdf" && !haveQpdf) continue;
    SCOPED_TRACE(c.input + " -> " + c.output.string());
    // Only outputs at out.docx are given old content and checked to be unchanged; the others lie
    // under a missing folder, under a plain file, or are a folder.
    const bool targetIsFile = c.output == dir / "out.docx";
    if (targetIsFile) test::WriteFile(c.output, "OLD CONTENT");
    Options options;
    options.password = c.password;
    const ConvertResult r = test::ConvertFile(dir / c.input, c.output, options);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(ErrorText(r.error), c.error);
    EXPECT_EQ(r.passwordRequired, c.passwordRequired);
    EXPECT_FALSE(r.cancelled);
    if (targetIsFile) {
      EXPECT_EQ(test::ReadFile(c.output), "OLD CONTENT");
    }
    // No partial may remain, even beside outputs that could not be written.
    ExpectNoPartial(c.output);
  }
  // The folder named as the output is neither replaced nor written into.
  EXPECT_TRUE(std::filesystem::is_directory(dir / "existing-folder"));
  EXPECT_TRUE(std::filesystem::is_empty(dir / "existing-folder"));
}

TEST(Convert, ReplacesAnExistingTargetAndAStalePartial) {
  TempDir dir;
  test::WriteFile(dir / "in.pdf", TwoPagePdf());
  test::WriteFile(dir / "out.docx", "OLD");
  // A 100000-byte partial left over beside the target is overwritten, and after success no partial
  // remains.
  test::WriteFile(dir / "out.docx.partial", std::string(100000, 'x'));
  const ConvertResult r = test::ConvertFile(dir / "in.pdf", dir / "out.docx");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(test::CheckDocx(dir / "out.docx"), "");
  ExpectNoPartial(dir / "out.docx");
}

// keepExisting: an output there before is kept without the PDF being read
// (a missing one would fail otherwise), and so is one that appears while
// the document is made; nothing of the conversion is left behind.
TEST(Convert, KeepExistingKeepsAnOutputThereBeforeOrAfter) {
  TempDir dir;
  test::WriteFile(dir / "in.pdf", TwoPagePdf());
  Options keep;
  keep.keepExisting = true;
  test::WriteFile(dir / "before.docx", "BEFORE");
  // The input is missing, yet no "File not found" error comes: with keepExisting, an existing
  // output ends the run before the PDF is opened, with ok false and an empty message.
  const ConvertResult before = test::ConvertFile(dir / "missing.pdf", dir / "before.docx", keep);
  EXPECT_TRUE(before.keptExisting);
  EXPECT_FALSE(before.ok);
  EXPECT_EQ(ErrorText(before.error), "");
  EXPECT_EQ(test::ReadFile(dir / "before.docx"), "BEFORE");

  const std::filesystem::path late = dir / "late.docx";
  // The callback creates late.docx while page 1 is converted; the finished package is then not
  // committed over it.
  const ConvertResult after = Convert(dir / "in.pdf", late, keep,
                                      [&late](int page, int) {
                                        if (page == 1) test::WriteFile(late, "LATE");
                                        return true;
                                      },
                                      EncodeImage);
  EXPECT_TRUE(after.keptExisting);
  EXPECT_FALSE(after.ok);
  EXPECT_EQ(ErrorText(after.error), "");
  EXPECT_EQ(test::ReadFile(late), "LATE");
  ExpectNoPartial(late);

  // With no output present, keepExisting converts as usual and reports nothing kept.
  const ConvertResult fresh = test::ConvertFile(dir / "in.pdf", dir / "fresh.docx", keep);
  EXPECT_TRUE(fresh.ok) << fresh.error;
  EXPECT_FALSE(fresh.keptExisting);
  EXPECT_EQ(test::CheckDocx(dir / "fresh.docx"), "");
  ExpectNoPartial(dir / "fresh.docx");
}

TEST(Convert, AStalePartialLinkIsReplacedNotWrittenThrough) {
  TempDir dir;
  test::WriteFile(dir / "in.pdf", TwoPagePdf());
  test::WriteFile(dir / "victim.txt", "keep me");
  // out.docx.partial is a symbolic link to victim.txt; the conversion must replace the link
  // itself, so victim.txt keeps its text.
  std::filesystem::create_symlink(dir / "victim.txt", dir / "out.docx.partial");
  const ConvertResult r = test::ConvertFile(dir / "in.pdf", dir / "out.docx");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(test::ReadFile(dir / "victim.txt"), "keep me");
  EXPECT_EQ(test::CheckDocx(dir / "out.docx"), "");
  ExpectNoPartial(dir / "out.docx");
}

// A password given for every file of a folder must not lose the files that
// need none: those protected by an owner password only open with the empty one.
TEST(Convert, OwnerPasswordOnlyFileOpensWhateverPasswordIsGiven) {
  if (!test::HaveProgram("qpdf")) GTEST_SKIP() << "qpdf not installed";
  TempDir dir;
  test::WriteFile(dir / "plain.pdf", TwoPagePdf());
  // The user password is empty and only an owner password is set, so each password tried below,
  // right or wrong, still opens the file.
  ASSERT_EQ(test::RunCommand({"qpdf", "--encrypt", "", "owner-secret", "256", "--", (dir / "plain.pdf").string(),
                              (dir / "owner-only.pdf").string()})
                .exitCode,
            0);
  for (const std::string password : {"", "owner-secret", "meant-for-another-file"}) {
    Options options;
    options.password = password;
    const ConvertResult r = test::ConvertFile(dir / "owner-only.pdf", dir / "out.docx", options);
    EXPECT_TRUE(r.ok) << password << ": " << r.error;
    EXPECT_EQ(r.pages, 2) << password;
  }
}

TEST(Convert, EncryptedWithTheRightPasswordConverts) {
  if (!test::HaveProgram("qpdf")) GTEST_SKIP() << "qpdf not installed";
  TempDir dir;
  test::WriteFile(dir / "plain.pdf", TwoPagePdf());
  // The user password "s3cret" is needed to open this file.
  ASSERT_EQ(test::RunCommand({"qpdf", "--encrypt", "s3cret", "owner", "256", "--", (dir / "plain.pdf").string(),
                              (dir / "locked.pdf").string()})
                .exitCode,
            0);
  Options options;
  options.password = "s3cret";
  const ConvertResult r = test::ConvertFile(dir / "locked.pdf", dir / "out.docx", options);
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.pages, 2);
}

// A PDF in memory converts like its file; the writer gets the package only
// when it is complete, and its own failure becomes the result's message.
TEST(ConvertWith, MemoryInputAndTheWriter) {
  const std::string pdf = TwoPagePdf();
  const std::vector<uint8_t> bytes(pdf.begin(), pdf.end());
  std::vector<uint8_t> written;
  int calls = 0;
  // The writer receives the finished package, counts the call and keeps the bytes; returning true
  // reports success.
  const PackageWriter keep = [&](const std::vector<uint8_t>& package, ConversionError&) {
    ++calls;
    written = package;
    return true;
  };
  // The name given with the memory input becomes the title, as a file stem would.
  ConvertResult r = ConvertWith(PdfInput::Memory(bytes, "piped"), keep, Options{}, {}, EncodeImage);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.pages, 2);
  EXPECT_EQ(calls, 1);
  TempDir dir;
  test::WriteFile(dir / "out.docx", std::string(written.begin(), written.end()));
  EXPECT_EQ(test::CheckDocx(dir / "out.docx"), "");
  EXPECT_NE(test::ReadZipMember(dir / "out.docx", "docProps/core.xml").find("<dc:title>piped</dc:title>"),
            std::string::npos);

  const std::string broken = pdf.substr(0, 40);
  // A 40-byte prefix given without a name fails to load, like the truncated file.
  r = ConvertWith(PdfInput::Memory({reinterpret_cast<const uint8_t*>(broken.data()), broken.size()}),
                  keep, Options{}, {}, EncodeImage);
  EXPECT_EQ(ErrorText(r.error), "Not a PDF file or the PDF is corrupted");
  // A callback that always returns false cancels at the first page.
  r = ConvertWith(PdfInput::Memory(bytes), keep, Options{}, [](int, int) { return false; }, EncodeImage);
  EXPECT_TRUE(r.cancelled);
  EXPECT_EQ(calls, 1);  // not called for either failure

  // A writer that fails sets the error code itself, and the result's message is taken from that
  // code.
  const PackageWriter refuse = [](const std::vector<uint8_t>&, ConversionError& error) {
    error.code = ErrorCode::kCannotWriteStandardOutput;
    return false;
  };
  r = ConvertWith(PdfInput::Memory(bytes), refuse, Options{}, {}, EncodeImage);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(ErrorText(r.error), "Cannot write to standard output");
}

TEST(Convert, ReadOnlyFolderCannotBeWritten) {
  // Root ignores the folder's permission bits, so the write would not fail for root.
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  TempDir dir;
  test::WriteFile(dir / "in.pdf", TwoPagePdf());
  std::filesystem::create_directory(dir / "ro");
  // The owner may read and enter the folder but not write to it.
  std::filesystem::permissions(dir / "ro", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const ConvertResult r = test::ConvertFile(dir / "in.pdf", dir / "ro" / "out.docx");
  // Write permission is given back right after the call, before any check runs.
  std::filesystem::permissions(dir / "ro", std::filesystem::perms::owner_all);
  EXPECT_EQ(ErrorText(r.error), "Cannot write output file: Permission denied");
  ExpectNoPartial(dir / "ro" / "out.docx");
}

}  // namespace
}  // namespace leaf
