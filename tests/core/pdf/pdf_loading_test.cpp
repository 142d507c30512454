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

// Every load here also checks that the document is open exactly when the result says it loaded.
LoadResult Load(const std::filesystem::path& path, const std::string& password = "") {
  PdfDocument doc;
  const LoadResult result = LoadDocument(path, password, doc);
  EXPECT_EQ(result.loaded(), doc.IsOpen());
  return result;
}

// A missing path and a directory cannot be read at all. An empty file and plain text can be read
// but hold no PDF, so they count as damaged.
TEST(LoadDocument, BadFilesGiveTheirCodes) {
  test::TempDir dir;
  test::WriteFile(dir / "empty.pdf", "");
  test::WriteFile(dir / "text.pdf", "This is just some text, not a PDF at all.\n");
  struct Case { std::filesystem::path path; LoadOutcome outcome; } cases[] = {
      {dir / "missing.pdf", LoadOutcome::kUnreadable},
      {dir.path(), LoadOutcome::kUnreadable},
      {dir / "empty.pdf", LoadOutcome::kDamaged},
      {dir / "text.pdf", LoadOutcome::kDamaged}};
  for (const Case& c : cases) {
    EXPECT_EQ(Load(c.path).outcome, c.outcome) << c.path;
  }
}

// Encrypts the plain file with 256-bit keys. With no password or a wrong one the outcome asks for
// a password, and either the user or the owner password opens it.
TEST(LoadDocument, EncryptedNeedsItsPassword) {
  if (!test::HaveProgram("qpdf")) GTEST_SKIP() << "qpdf not installed";
  test::TempDir dir;
  test::WriteFile(dir / "plain.pdf", OnePagePdf());
  ASSERT_EQ(test::RunCommand({"qpdf", "--encrypt", "user-pw", "owner-pw", "256", "--",
                              (dir / "plain.pdf").string(), (dir / "locked.pdf").string()})
                .exitCode,
            0);
  EXPECT_EQ(Load(dir / "locked.pdf").outcome, LoadOutcome::kNeedsPassword);
  EXPECT_EQ(Load(dir / "locked.pdf", "wrong").outcome, LoadOutcome::kNeedsPassword);
  EXPECT_TRUE(Load(dir / "locked.pdf", "user-pw").loaded());
  EXPECT_TRUE(Load(dir / "locked.pdf", "owner-pw").loaded());
}

// The same outcomes from bytes in memory as from the same bytes in a file.
TEST(LoadDocument, FromMemoryLikeFromAFile) {
  // Views the string's bytes in place, so each string must outlive the load that reads it.
  const auto span = [](const std::string& s) {
    return std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(s.data()), s.size());
  };
  // The title is passed as a literal string token and must read back without its parentheses.
  const std::string good = OnePagePdf("(Memory)");
  const std::string text = "This is just some text, not a PDF at all.\n";
  struct Case { std::string bytes; LoadOutcome outcome; } cases[] = {
      {good, LoadOutcome::kLoaded},
      {"", LoadOutcome::kDamaged},
      {text, LoadOutcome::kDamaged},
      {good.substr(0, good.size() / 3), LoadOutcome::kDamaged}};
  for (const Case& c : cases) {
    PdfDocument doc;
    EXPECT_EQ(LoadDocument(span(c.bytes), "", doc).outcome, c.outcome) << c.bytes.size();
    if (c.outcome == LoadOutcome::kLoaded) {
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
  // One byte past kLargestPdfBytes is the smallest size that must be refused as too large.
  const LoadResult tooLarge =
      LoadDocument(std::span<const uint8_t>(static_cast<const uint8_t*>(region), huge), "", doc);
  munmap(region, huge);
  EXPECT_EQ(tooLarge.outcome, LoadOutcome::kTooLarge);
}

// Titles are either literal strings or hex strings whose FEFF mark means UTF-16 big-endian, turned
// into UTF-8. The pair D83D DE00 joins into U+1F600 (F0 9F 98 80), and 00E9 becomes C3 A9.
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
  // Each case writes its own file in a fresh directory and loads it without a password.
  for (const Case& c : cases) {
    test::TempDir dir;
    test::WriteFile(dir / "t.pdf", OnePagePdf(c.token));
    PdfDocument doc;
    ASSERT_TRUE(LoadDocument(dir / "t.pdf", "", doc).loaded()) << c.token;
    EXPECT_EQ(ReadTitle(doc), c.utf8) << c.token;
  }
}

}  // namespace
}  // namespace leaf
