// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>
#include <sys/mman.h>

#include "core/pdf/pdf_document.h"
#include "tests/support/pdf_writer.h"
#include "tests/support/test_support.h"

namespace leaf {
namespace {

std::string OnePagePdf(const std::string& title = "") {
  return test::BuildPdf({{612, 792, test::TextAt(72, 700, "F1", 12, "Hello world"), ""}}, title);
}

struct LoadOutcome {
  bool ok;
  std::string message;
  uint32_t code;
};

LoadOutcome Load(const std::filesystem::path& path, const std::string& password = "") {
  PdfDocument doc;
  std::string message;
  uint32_t code = 0;
  const bool ok = LoadDocument(path, password, doc, message, &code);
  EXPECT_EQ(ok, doc.IsOpen());
  return {ok, message, code};
}

TEST(PdfErrorText, KnownAndUnknownCodes) {
  EXPECT_EQ(PdfErrorText(2), "File not found or could not be opened");
  EXPECT_EQ(PdfErrorText(3), "Not a PDF file or the PDF is corrupted");
  EXPECT_EQ(PdfErrorText(4), "The PDF is password protected");
  EXPECT_EQ(PdfErrorText(5), "Unsupported PDF security scheme");
  EXPECT_EQ(PdfErrorText(6), "Page not found or content error");
  EXPECT_EQ(PdfErrorText(0), "Unknown PDFium error 0");
  EXPECT_EQ(PdfErrorText(1), "Unknown PDFium error 1");
  EXPECT_EQ(PdfErrorText(7), "Unknown PDFium error 7");
  EXPECT_EQ(PdfErrorText(4294967295u), "Unknown PDFium error 4294967295");
}

TEST(LoadDocument, BadFilesGiveTheirCodes) {
  test::TempDir dir;
  test::WriteFile(dir / "empty.pdf", "");
  test::WriteFile(dir / "text.pdf", "This is just some text, not a PDF at all.\n");
  struct Case { std::filesystem::path path; uint32_t code; } cases[] = {
      {dir / "missing.pdf", 2}, {dir.path(), 2}, {dir / "empty.pdf", 3}, {dir / "text.pdf", 3}};
  for (const Case& c : cases) {
    const LoadOutcome r = Load(c.path);
    EXPECT_FALSE(r.ok) << c.path;
    EXPECT_EQ(r.code, c.code) << c.path;
    EXPECT_EQ(r.message, "") << c.path;
  }
}

TEST(LoadDocument, EncryptedNeedsItsPassword) {
  if (!test::HaveProgram("qpdf")) GTEST_SKIP() << "qpdf not installed";
  test::TempDir dir;
  test::WriteFile(dir / "plain.pdf", OnePagePdf());
  ASSERT_EQ(test::RunCommand({"qpdf", "--encrypt", "user-pw", "owner-pw", "256", "--",
                              (dir / "plain.pdf").string(), (dir / "locked.pdf").string()})
                .exitCode,
            0);
  EXPECT_EQ(Load(dir / "locked.pdf").code, 4u);
  EXPECT_EQ(Load(dir / "locked.pdf", "wrong").code, 4u);
  EXPECT_TRUE(Load(dir / "locked.pdf", "user-pw").ok);
  EXPECT_TRUE(Load(dir / "locked.pdf", "owner-pw").ok);
}

// The same outcomes from bytes in memory as from the same bytes in a file.
TEST(LoadDocument, FromMemoryLikeFromAFile) {
  const auto span = [](const std::string& s) {
    return std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(s.data()), s.size());
  };
  const std::string good = OnePagePdf("(Memory)");
  const std::string text = "This is just some text, not a PDF at all.\n";
  struct Case { std::string bytes; bool ok; uint32_t code; } cases[] = {
      {good, true, 0}, {"", false, 3}, {text, false, 3}, {good.substr(0, good.size() / 3), false, 3}};
  for (const Case& c : cases) {
    PdfDocument doc;
    std::string message;
    uint32_t code = 0;
    EXPECT_EQ(LoadDocument(span(c.bytes), "", doc, message, &code), c.ok) << c.bytes.size();
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(message, "");
    if (c.ok) {
      EXPECT_EQ(PageCount(doc), 1);
      EXPECT_EQ(ReadTitle(doc), "Memory");
    }
  }

  // Past the size a file-access record can carry: address space only, never
  // touched, so no memory is used.
  const size_t huge = kLargestPdfBytes + 1;
  void* region = mmap(nullptr, huge, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  ASSERT_NE(region, MAP_FAILED);
  PdfDocument doc;
  std::string message;
  uint32_t code = 0;
  EXPECT_FALSE(LoadDocument(std::span<const uint8_t>(static_cast<const uint8_t*>(region), huge), "", doc,
                            message, &code));
  munmap(region, huge);
  EXPECT_EQ(message, "Files larger than 4 GB are not supported");
  EXPECT_EQ(code, 0u);
}

TEST(ReadTitle, DecodesUtf16WithSurrogates) {
  struct Case { std::string token; std::string utf8; } cases[] = {
      {"", ""},
      {"()", ""},
      {"(Quarterly Report)", "Quarterly Report"},
      // U+1F600 as a surrogate pair, then "A".
      {"<FEFFD83DDE000041>", "\xF0\x9F\x98\x80" "A"},
      // A lone high surrogate at the end stays as its three-byte form.
      {"<FEFF0041D83D>", "A\xED\xA0\xBD"},
      {"<FEFF00E9>", "\xC3\xA9"}};
  for (const Case& c : cases) {
    test::TempDir dir;
    test::WriteFile(dir / "t.pdf", OnePagePdf(c.token));
    PdfDocument doc;
    std::string message;
    ASSERT_TRUE(LoadDocument(dir / "t.pdf", "", doc, message, nullptr)) << c.token;
    EXPECT_EQ(ReadTitle(doc), c.utf8) << c.token;
  }
}

}  // namespace
}  // namespace leaf
