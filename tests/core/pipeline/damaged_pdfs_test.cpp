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
      {"cut before its table", beforeTable, {kPageTexts[0], kPageTexts[1], kPageTexts[2]}, {}, {}, {}},
      {"cut after page 2", whole.substr(0, f.pageEnds[1]), {kPageTexts[0], kPageTexts[1]},
       {kPageTexts[2]}, {3}, {}},
      {"cut in page 3's content", whole.substr(0, f.contentMiddles[2]),
       {kPageTexts[0], kPageTexts[1]}, {kPageTexts[2]}, {3}, {}},
      {"cut after page 1", whole.substr(0, f.pageEnds[0]), {kPageTexts[0]},
       {kPageTexts[1], kPageTexts[2]}, {2, 3}, {}},
      // Page 3 is there, its content is not.
      {"page 3's content lost",
       whole.substr(0, f.contentStarts[2]) +
           whole.substr(f.pageStarts[2], f.pageEnds[2] - f.pageStarts[2]),
       {kPageTexts[0], kPageTexts[1]}, {kPageTexts[2]}, {}, {3}},
      {"junk before the header, cut", "leading junk\n\n" + beforeTable,
       {kPageTexts[0], kPageTexts[1], kPageTexts[2]}, {}, {}, {}},
      {"objects in an object stream", InObjectStream(false),
       {"Stream alpha words", "Stream bravo words"}, {}, {}, {}},
      {"objects in a deflated object stream", InObjectStream(true),
       {"Stream alpha words", "Stream bravo words"}, {}, {}, {}},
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

// One page per content stream, each with `resources`, in a file whose
// table is whole: what is damaged lies inside the objects. `moreContent`
// (an object number) is drawn after each page's own stream.
std::string PagesWith(test::PdfWriter& w, const std::string& resources,
                      const std::vector<std::string>& contents, int moreContent = 0) {
  const int catalog = w.Reserve();
  const int tree = w.Reserve();
  std::string kids;
  for (const std::string& content : contents) {
    const int stream = w.AddStream("", content);
    const std::string more = moreContent ? " " + std::to_string(moreContent) + " 0 R" : "";
    kids += std::to_string(w.Add("<< /Type /Page /Parent " + std::to_string(tree) +
                                 " 0 R /MediaBox [0 0 612 792] /Resources << " + resources +
                                 " >> /Contents [" + std::to_string(stream) + " 0 R" + more +
                                 "] >>")) +
            " 0 R ";
  }
  w.Set(catalog, "<< /Type /Catalog /Pages " + std::to_string(tree) + " 0 R >>");
  w.Set(tree, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(contents.size()) +
                  " >>");
  return w.Finish(catalog);
}

// A Type 3 font whose glyphs (plain boxes) carry names no glyph list knows
// and that has no ToUnicode map: none of its codes maps to a character, as
// in books typeset with bitmap fonts of a national code page.
int AddUnmappedType3Font(test::PdfWriter& w) {
  const int box = w.AddStream("", "500 0 0 0 400 600 d1 0 0 400 600 re f");
  std::string names;
  std::string widths;
  for (int code = 32; code < 256; ++code) {
    names += " /box";
    widths += " 500";
  }
  return w.Add("<< /Type /Font /Subtype /Type3 /FontBBox [0 0 500 700] /FontMatrix [0.001 0 0 "
               "0.001 0 0] /CharProcs << /box " + std::to_string(box) +
               " 0 R >> /Encoding << /Type /Encoding /Differences [32" + names +
               "] >> /FirstChar 32 /LastChar 255 /Widths [" + widths + "] /Resources << >> >>");
}

// A page whose Type 3 text is `bytes`, line after line.
std::string Type3Text(const std::vector<std::string>& lines) {
  std::string content;
  double y = 700;
  for (const std::string& line : lines) {
    content += test::TextAt(72, y, "T3", 12, line) + "\n";
    y -= 20;
  }
  return content;
}

// Windows-1251 bytes of a Russian sentence, cut in two for two pages.
const std::string kRussian1251First =
    "\xCF\xF0\xE5\xE4\xE8\xF1\xEB\xEE\xE2\xE8\xE5\x20\xEA\x20\xF0\xF3\xF1\xF1\xEA\xEE\xEC\xF3"
    "\x20\xEF\xE5\xF0\xE5\xE2\xEE\xE4\xF3";
const std::string kRussian1251Second =
    "\xFD\xF2\xEE\xE9\x20\xEA\xED\xE8\xE3\xE8\x20\xEE\x20\xF1\xE8\xF1\xF2\xE5\xEC\xE5\x20\xE2"
    "\xB8\xF0\xF1\xF2\xEA\xE8";
// Latin-1 bytes of French with many accents: Latin-1 is what it is.
const std::string kFrenchLatin1 =
    "\xC9t\xE9 \xE0 No\xEBl: o\xF9 sont les \xE9l\xE8ves fran\xE7" "ais apr\xE8s d\xE9j\xE0 "
    "l'\xE9t\xE9 pr\xE9" "c\xE9" "dent?";

struct DamageCase {
  const char* name;
  std::string bytes;
  std::vector<const char*> texts;   // in the document (UTF-8)
  std::vector<const char*> absent;
  int pictures = 0;                 // media parts of the package
  std::vector<Warning> warnings;
};

// Damage inside the objects of a whole file: a content stream that breaks
// off, a picture that does not decode, a font without a map. What survives
// is kept, every loss is told, and nothing is passed off as text.
TEST(DamagedPdf, DamagedObjectsGiveWhatSurvives) {
  std::vector<DamageCase> cases;
  {
    // The page's second content stream is deflated data broken off in its
    // middle: PDFium decodes none of it; the first stream survives.
    test::PdfWriter w;
    const int font = w.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    std::string broken = Deflate(test::TextAt(72, 600, "F1", 12, "Lost words") + "\n" +
                                 std::string(4000, ' ') + test::TextAt(72, 500, "F1", 12, "Lost"));
    for (size_t k = broken.size() / 2; k < broken.size(); ++k) broken[k] = static_cast<char>(k * 7);
    const int brokenStream = w.AddStream("/Filter /FlateDecode", broken);
    cases.push_back({"content stream broken off",
                     PagesWith(w, "/Font << /F1 " + std::to_string(font) + " 0 R >>",
                               {test::TextAt(72, 700, "F1", 12, "Survivor words")}, brokenStream),
                     {"Survivor words"}, {"Lost"}, 0, {}});
  }
  {
    test::PdfWriter w;
    const int font = w.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    const int image = w.AddStream(
        "/Type /XObject /Subtype /Image /Width 40 /Height 30 /ColorSpace /DeviceRGB "
        "/BitsPerComponent 8 /Filter /DCTDecode",
        "\xFF\xD8\xFF\xE0 this is no JPEG at all, only words where its data should be");
    cases.push_back({"picture that does not decode",
                     PagesWith(w,
                               "/Font << /F1 " + std::to_string(font) + " 0 R >> /XObject << /Im1 " +
                                   std::to_string(image) + " 0 R >>",
                               {test::TextAt(72, 700, "F1", 12, "Caption words") +
                                "\nq 200 0 0 150 72 400 cm /Im1 Do Q"}),
                     {"Caption words"}, {}, 0, {{1, WarningCode::kPicturesUnreadable, 1}}});
  }
  {
    // Codes 1 and 2 map to "Hi"; 0x042D and 0x05C4 have no entry and are
    // left out (no font has a glyph for U+FFFD's place).
    test::PdfWriter w;
    const int font = test::AddIdentityFont(w, {'H', 'i'});
    cases.push_back({"font with gaps in its map",
                     PagesWith(w, "/Font << /F1 " + std::to_string(font) + " 0 R >>",
                               {"BT /F1 12 Tf 72 700 Td <00010002042D05C40001> Tj ET"}),
                     {"Hi"}, {"\xD0\xAD", "\xD7\x84"}, 0,
                     {{1, WarningCode::kCharactersUnmapped, 2}}});
  }
  {
    // Neither page alone has the letters to tell; the two together do.
    test::PdfWriter w;
    const int font = AddUnmappedType3Font(w);
    cases.push_back({"Cyrillic font read as Latin-1",
                     PagesWith(w, "/Font << /T3 " + std::to_string(font) + " 0 R >>",
                               {Type3Text({kRussian1251First}), Type3Text({kRussian1251Second})}),
                     {"Предисловие к русскому переводу", "этой книги о системе вёрстки"},
                     {"\xC3\x8F\xC3\xB0"}, 0,
                     {{0, WarningCode::kTextReadInCodePage, 52, 1251}}});
  }
  {
    test::PdfWriter w;
    const int font = AddUnmappedType3Font(w);
    cases.push_back({"French in a font without a map",
                     PagesWith(w, "/Font << /T3 " + std::to_string(font) + " 0 R >>",
                               {Type3Text({kFrenchLatin1, kFrenchLatin1})}),
                     {"Été à Noël: où sont les élèves français après déjà"}, {}, 0, {}});
  }
  for (const DamageCase& c : cases) {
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
    EXPECT_EQ(r.images, c.pictures);
    EXPECT_EQ(r.warnings, c.warnings);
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
