// SPDX-License-Identifier: BSD-3-Clause
// Damaged PDFs give what survives: a file cut short, with junk before its
// header or with its objects in object streams is read from a rebuilt
// cross-reference, its lost pages are told, and what is no PDF still fails.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "core/image/encode_image.h"
#include "core/pipeline/convert.h"
#include "tests/support/pdf_writer.h"
#include "tests/support/test_support.h"

namespace leaf {
namespace {


// A three-page PDF laid out as writers of long documents do: catalogue and
// page tree first, then each page after its content, then the table. A copy
// cut short keeps the pages before the cut.
struct Fixture {
  std::string bytes;
  std::vector<size_t> contentStarts;  // where each page's content object begins
  std::vector<size_t> pageStarts;     // where each page's object begins
  std::vector<size_t> pageEnds;      // just after each page's object
  std::vector<size_t> contentMiddles;  // inside each page's content stream
};

const char* const kPageTexts[] = {"Alpha page words", "Bravo page words", "Charlie page words"};

Fixture ThreePages() {
  test::PdfWriter w;
  const int catalog = w.Reserve();
  const int tree = w.Reserve();
  const int font = w.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  std::string kids;
  std::vector<int> pages;
  for (const char* text : kPageTexts) {
    const int content = w.AddStream("", test::TextAt(72, 700, "F1", 12, text));
    pages.push_back(w.Add("<< /Type /Page /Parent " + std::to_string(tree) +
                          " 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 " +
                          std::to_string(font) + " 0 R >> >> /Contents " +
                          std::to_string(content) + " 0 R >>"));
    kids += std::to_string(pages.back()) + " 0 R ";
  }
  w.Set(catalog, "<< /Type /Catalog /Pages " + std::to_string(tree) + " 0 R >>");
  w.Set(tree, "<< /Type /Pages /Kids [" + kids + "] /Count 3 >>");
  Fixture f;
  f.bytes = w.Finish(catalog);
  for (int page : pages) {
    const size_t start = f.bytes.find("\n" + std::to_string(page) + " 0 obj");
    f.pageStarts.push_back(start + 1);
    f.pageEnds.push_back(f.bytes.find("endobj", start) + 6);
    const size_t stream = f.bytes.rfind("stream\n", start);
    f.contentMiddles.push_back(stream + 20);
    f.contentStarts.push_back(f.bytes.rfind("\n", f.bytes.rfind(" 0 obj", stream)) + 1);
  }
  return f;
}

std::string Deflate(const std::string& data) {
  uLongf size = compressBound(data.size());
  std::string out(size, '\0');
  compress(reinterpret_cast<Bytef*>(out.data()), &size,
           reinterpret_cast<const Bytef*>(data.data()), data.size());
  out.resize(size);
  return out;
}

// Two pages whose catalogue, page tree and page dictionaries sit in one
// object stream (deflated or not), with the cross-reference stream that
// found them lost: only the stream objects remain.
std::string InObjectStream(bool deflated) {
  const std::string font = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
  const std::string objects[] = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R >> "
      ">> /Contents 7 0 R >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R >> "
      ">> /Contents 8 0 R >>",
      font};
  std::string pairs;
  std::string bodies;
  for (int k = 0; k < 5; ++k) {
    pairs += std::to_string(k + 1) + " " + std::to_string(bodies.size()) + " ";
    bodies += objects[k] + "\n";
  }
  const std::string content = pairs + bodies;
  const std::string data = deflated ? Deflate(content) : content;
  std::string pdf = "%PDF-1.5\n%\xE2\xE3\xCF\xD3\n";
  pdf += "6 0 obj\n<< /Type /ObjStm /N 5 /First " + std::to_string(pairs.size()) +
         (deflated ? " /Filter /FlateDecode" : "") + " /Length " + std::to_string(data.size()) +
         " >>\nstream\n" + data + "\nendstream\nendobj\n";
  const char* const texts[] = {"Stream alpha words", "Stream bravo words"};
  for (int k = 0; k < 2; ++k) {
    const std::string stream = test::TextAt(72, 700, "F1", 12, texts[k]);
    pdf += std::to_string(7 + k) + " 0 obj\n<< /Length " + std::to_string(stream.size()) +
           " >>\nstream\n" + stream + "\nendstream\nendobj\n";
  }
  return pdf;
}

struct Case {
  const char* name;
  std::string bytes;
  std::vector<const char*> texts;  // pages whose text comes through
  std::vector<const char*> absent;
  std::vector<int> missingPages;   // told as not loaded (1-based)
  std::vector<int> blankPages;     // told as come through blank
};

TEST(DamagedPdf, GivesThePagesThatSurviveAndTellsTheLoss) {
  const Fixture f = ThreePages();
  const std::string whole = f.bytes;
  const std::string beforeTable = whole.substr(0, whole.find("xref"));
  const Case cases[] = {
      {"cut before its table", beforeTable, {kPageTexts[0], kPageTexts[1], kPageTexts[2]}, {}, {}},
      {"cut after page 2", whole.substr(0, f.pageEnds[1]), {kPageTexts[0], kPageTexts[1]},
       {kPageTexts[2]}, {3}},
      {"cut in page 3's content", whole.substr(0, f.contentMiddles[2]),
       {kPageTexts[0], kPageTexts[1]}, {kPageTexts[2]}, {3}},
      {"cut after page 1", whole.substr(0, f.pageEnds[0]), {kPageTexts[0]},
       {kPageTexts[1], kPageTexts[2]}, {2, 3}},
      // Page 3 is there, its content is not.
      {"page 3's content lost",
       whole.substr(0, f.contentStarts[2]) +
           whole.substr(f.pageStarts[2], f.pageEnds[2] - f.pageStarts[2]),
       {kPageTexts[0], kPageTexts[1]}, {kPageTexts[2]}, {}, {3}},
      {"junk before the header, cut", "leading junk\n\n" + beforeTable,
       {kPageTexts[0], kPageTexts[1], kPageTexts[2]}, {}, {}},
      {"objects in an object stream", InObjectStream(false),
       {"Stream alpha words", "Stream bravo words"}, {}, {}},
      {"objects in a deflated object stream", InObjectStream(true),
       {"Stream alpha words", "Stream bravo words"}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    test::WriteFile(dir / "in.pdf", c.bytes);
    const ConvertResult r = test::ConvertFile(dir / "in.pdf", dir / "out.docx");
    ASSERT_TRUE(r.ok) << ErrorText(r.error);
    EXPECT_EQ(r.scannedPages, 0);
    EXPECT_EQ(test::CheckDocx(dir / "out.docx"), "");
    const std::string xml = test::ReadZipMember(dir / "out.docx", "word/document.xml");
    for (const char* text : c.texts) EXPECT_NE(xml.find(text), std::string::npos) << text;
    for (const char* text : c.absent) EXPECT_EQ(xml.find(text), std::string::npos) << text;
    std::vector<Warning> expected{{0, WarningCode::kDocumentRebuilt}};
    for (int page : c.blankPages) expected.push_back({page, WarningCode::kPageBlank});
    for (int page : c.missingPages) expected.push_back({page, WarningCode::kPageMissing});
    EXPECT_EQ(r.warnings, expected);
  }
}

// From memory (a PDF piped in) the same repair applies.
TEST(DamagedPdf, RepairsFromMemoryToo) {
  const Fixture f = ThreePages();
  const std::string cut = f.bytes.substr(0, f.pageEnds[1]);
  const std::vector<uint8_t> bytes(cut.begin(), cut.end());
  test::TempDir dir;
  const ConvertResult r = ConvertWith(PdfInput::Memory(bytes), CommitTo(dir / "out.docx"),
                                      Options{}, ProgressCallback(), EncodeImage);
  ASSERT_TRUE(r.ok) << ErrorText(r.error);
  const std::string xml = test::ReadZipMember(dir / "out.docx", "word/document.xml");
  EXPECT_NE(xml.find(kPageTexts[1]), std::string::npos);
  ASSERT_FALSE(r.warnings.empty());
  EXPECT_EQ(r.warnings.front().code, WarningCode::kDocumentRebuilt);
}

// What holds no readable catalogue is no PDF to repair: the failure is
// today's, and an existing document stays untouched.
TEST(DamagedPdf, WithoutACatalogueFailsAsBefore) {
  const Fixture f = ThreePages();
  const std::string cases[] = {
      "%PDF-1.3\nThis is only a line of text.\n%%EOF\n",
      f.bytes.substr(0, 40),                        // cut inside the catalogue
      "No header here\n" + f.bytes.substr(f.bytes.find("1 0 obj"), f.pageEnds[2]),
  };
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(bytes.substr(0, 60));
    test::TempDir dir;
    test::WriteFile(dir / "in.pdf", bytes);
    test::WriteFile(dir / "out.docx", "existing");
    const ConvertResult r = test::ConvertFile(dir / "in.pdf", dir / "out.docx");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.code, ErrorCode::kNotPdf);
    EXPECT_EQ(test::ReadFile(dir / "out.docx"), "existing");
  }
}

// An encrypted file cut short is not rebuilt without its key: that would
// read its encrypted strings as text.
TEST(DamagedPdf, EncryptedIsNotRepaired) {
  if (!test::HaveProgram("qpdf")) GTEST_SKIP() << "qpdf not installed";
  test::TempDir dir;
  test::WriteFile(dir / "plain.pdf", ThreePages().bytes);
  const test::CommandResult qpdf =
      test::RunCommand({"qpdf", "--encrypt", "user", "owner", "256", "--", (dir / "plain.pdf").string(),
                        (dir / "locked.pdf").string()});
  ASSERT_EQ(qpdf.exitCode, 0) << qpdf.err;
  const std::string locked = test::ReadFile(dir / "locked.pdf");
  // Without its table and trailer: only the objects, the key's among them.
  test::WriteFile(dir / "cut.pdf", locked.substr(0, locked.rfind("\nxref") + 1));
  Options options;
  options.password = "user";
  const ConvertResult r = test::ConvertFile(dir / "cut.pdf", dir / "out.docx", options);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error.code, ErrorCode::kNotPdf);
  EXPECT_FALSE(std::filesystem::exists(dir / "out.docx"));
}

}  // namespace
}  // namespace leaf
