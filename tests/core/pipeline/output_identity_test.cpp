// SPDX-License-Identifier: BSD-3-Clause
// The written document must not change unless a change means it to: a fixed
// set of PDFs made here (headings, runs in bold, italic and colour, lists, two
// columns, hyphenation, CJK, running headers, pictures, pages without text) is
// converted with several option sets, and word/document.xml, word/styles.xml
// and the SHA-256 of every picture file are compared with the recorded ones
// under tests/golden/. ZIP timestamps differ per run, so members are compared,
// never archive bytes.
//
// To record the expected output again on purpose (after a change that is
// meant to alter the output), run this test with LEAF_UPDATE_GOLDEN=1, e.g.
//   LEAF_UPDATE_GOLDEN=1 build/tests/leaf_tests --gtest_filter='OutputIdentity*'
// and review the difference with git diff tests/golden/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/pipeline/convert.h"
#include "tests/support/pdf_writer.h"
#include "tests/support/test_support.h"

namespace leaf::test {
namespace {

// Fixed pseudo-random words, the same on every platform and run.
class Words {
 public:
  explicit Words(uint32_t seed) : state_(seed) {}

  uint32_t Next(uint32_t bound) {
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) % bound;
  }

  std::string Word() {
    static const char* const kWords[] = {
        "the",     "of",       "and",     "report",  "widget",   "quarter", "sales",
        "growth",  "market",   "region",  "output",  "factory",  "cost",    "price",
        "measure", "result",   "figure",  "table",   "section",  "summary", "annual",
        "review",  "customer", "product", "service", "delivery", "quality", "team",
        "plan",    "target",   "year",    "month",   "increase", "profit",  "account"};
    return kWords[Next(sizeof kWords / sizeof kWords[0])];
  }

 private:
  uint32_t state_;
};

std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '(' || c == ')' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

std::string Num(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", v);
  return buffer;
}

// One styled piece of a line: font resource, size, fill colour operator and text.
struct Piece {
  std::string font;
  double size;
  std::string color;
  std::string text;
};

std::string LineOf(double x, double y, const std::vector<Piece>& pieces) {
  std::string out = "BT " + Num(x) + " " + Num(y) + " Td ";
  for (const Piece& p : pieces) {
    out += "/" + p.font + " " + Num(p.size) + " Tf " + p.color + " (" + Escape(p.text) + ") Tj ";
  }
  return out + "ET\n";
}

// A body line of about `chars` characters in Times at 11 points with some
// bold, italic and coloured words.
std::vector<Piece> BodyLine(Words& words, size_t chars) {
  std::vector<Piece> pieces;
  std::string plain;
  size_t length = 0;
  while (length < chars) {
    const std::string word = words.Word();
    const uint32_t roll = words.Next(40);
    if (roll < 3) {
      if (!plain.empty()) pieces.push_back({"F3", 11, "0 g", plain});
      plain.clear();
      const char* font = roll == 0 ? "F2" : roll == 1 ? "F4" : "F3";
      const char* color = roll == 2 ? "0.8 0.1 0.1 rg" : "0 g";
      pieces.push_back({font, 11, color, word + " "});
    } else {
      plain += word + " ";
    }
    length += word.size() + 1;
  }
  if (!plain.empty()) pieces.push_back({"F3", 11, "0 g", plain});
  pieces.back().text.pop_back();  // no trailing space at the line end
  return pieces;
}

// A paragraph of `lines` body lines going down from `top`, 13.2 points apart;
// its first line indented by `firstIndent`. Returns the content and moves top.
std::string Paragraph(Words& words, double x, double& top, int lines, double firstIndent,
                      size_t chars = 84) {
  std::string out;
  for (int i = 0; i < lines; ++i) {
    const size_t length = i + 1 == lines ? chars / 2 : chars;
    std::vector<Piece> line = BodyLine(words, length);
    if (i + 1 == lines) line.back().text += ".";
    out += LineOf(x + (i == 0 ? firstIndent : 0), top, line);
    top -= 13.2;
  }
  top -= 8;
  return out;
}

std::string Heading(const std::string& text, double size, double& top) {
  std::string out = LineOf(72, top, {{"F2", size, "0 g", text}});
  top -= size * 1.6;
  return out;
}

// Five pages of a report: running header and page numbers, a centred title,
// headings, paragraphs with styled runs, lists, a hyphenated line end, two
// columns, a table-like page with tab gaps, a line drawn in fragments and a
// line drawn right to left.
std::string ReportPdf() {
  Words words(12345);
  std::vector<FixturePage> pages(5);
  for (size_t p = 0; p < pages.size(); ++p) {
    std::string& c = pages[p].content;
    c += LineOf(72, 760, {{"F1", 9, "0.4 0.4 0.4 rg", "Widget Works Quarterly Review"}});
    c += LineOf(280, 30, {{"F1", 9, "0 g", "Page " + std::to_string(p + 1) + " of 5"}});
    double top = 720;
    switch (p) {
      case 0:
        c += LineOf(150, top, {{"F2", 22, "0 g", "Annual Review of the Widget Works"}});
        top -= 30;
        c += LineOf(220, top, {{"F4", 13, "0.1 0.2 0.6 rg", "Prepared for the board"}});
        top -= 40;
        c += Heading("1. Introduction", 15, top);
        c += Paragraph(words, 72, top, 5, 18);
        c += Paragraph(words, 72, top, 4, 0);
        c += Heading("1.1 Scope of the review", 13, top);
        c += Paragraph(words, 72, top, 6, 0);
        // A word broken across the line end, and one that must keep its hyphen.
        c += LineOf(72, top, {{"F3", 11, "0 g", "The review covers every factory and the conver-"}});
        top -= 13.2;
        c += LineOf(72, top, {{"F3", 11, "0 g", "sion of the old lines; the widget-"}});
        top -= 13.2;
        c += LineOf(72, top, {{"F3", 11, "0 g", "Maker team joined later."}});
        top -= 21.2;
        break;
      case 1:
        c += Heading("2. Results", 15, top);
        c += Paragraph(words, 72, top, 4, 0);
        for (const char* item : {"- sales grew in every region", "- costs fell slightly",
                                 "* one factory closed"}) {
          c += LineOf(90, top, {{"F3", 11, "0 g", item}});
          top -= 13.2;
        }
        top -= 8;
        c += LineOf(72, top, {{"F3", 11, "0 g", "1. Open the new factory in the north region of"}});
        top -= 13.2;
        c += LineOf(90, top, {{"F3", 11, "0 g", "the country before the end of the year."}});
        top -= 13.2;
        c += LineOf(72, top, {{"F3", 11, "0 g", "2. Hire the delivery team."}});
        top -= 21.2;
        c += Heading("2.1 Sales by region", 13, top);
        c += Paragraph(words, 72, top, 5, 0);
        c += LineOf(400, top, {{"F1", 10, "0 g", "Figures in thousands"}});
        top -= 20;
        break;
      case 2: {
        // Two columns; the right one goes on with the left one's sentence.
        c += Heading("3. Two columns", 15, top);
        const double columnTop = top;
        std::vector<Piece> last;
        for (int i = 0; i < 14; ++i) {
          std::vector<Piece> line = BodyLine(words, 44);
          for (Piece& piece : line) piece.font = piece.font == "F3" ? "F1" : piece.font;
          if (i == 6) line.back().text += ".";
          c += LineOf(72, top, line);
          top -= 13.2;
        }
        top = columnTop;
        for (int i = 0; i < 14; ++i) {
          std::vector<Piece> line = BodyLine(words, 44);
          for (Piece& piece : line) piece.font = piece.font == "F3" ? "F1" : piece.font;
          if (i == 9 || i == 13) line.back().text += ".";
          c += LineOf(320, top, line);
          top -= 13.2;
        }
        break;
      }
      case 3: {
        c += Heading("4. Figures", 15, top);
        // A table: cells far apart on one line become tabs.
        const char* rows[][3] = {{"Region", "Units", "Revenue"},
                                 {"North", "1,200", "18,400.50"},
                                 {"South", "950", "12,001.00"},
                                 {"East & West", "2,310", "40,999.99"}};
        for (const auto& row : rows) {
          c += "BT /F5 10 Tf 72 " + Num(top) + " Td (" + Escape(row[0]) + ") Tj 150 0 Td (" +
               Escape(row[1]) + ") Tj 120 0 Td (" + Escape(row[2]) + ") Tj ET\n";
          top -= 14;
        }
        top -= 10;
        // A line drawn in two passes: the outer words first, the middle later
        // after another line, so it arrives as a fragment on the same baseline.
        const double fragmentLine = top;
        c += "BT /F3 11 Tf 72 " + Num(fragmentLine) +
             " Td (Fragments arrive) Tj 160 0 Td (order and are merged.) Tj ET\n";
        top -= 13.2;
        c += LineOf(72, top, {{"F3", 11, "0 g", "A line in between the two passes."}});
        c += LineOf(163, fragmentLine, {{"F3", 11, "0 g", "out of the usual"}});
        top -= 21.2;
        // Words drawn right to left on one line.
        c += "BT /F3 11 Tf 300 " + Num(top) + " Td (backwards.) Tj -110 0 Td (drawn) Tj -60 0 Td "
             "(were) Tj -50 0 Td (These words) Tj ET\n";
        top -= 21.2;
        c += Paragraph(words, 72, top, 3, 0);
        // Small print and a very large line.
        c += LineOf(72, top, {{"F1", 7, "0 g", "Small print: figures are not audited."}});
        top -= 40;
        c += LineOf(72, top, {{"F2", 30, "0.2 0.5 0.2 rg", "Big Closing Words"}});
        break;
      }
      default:
        c += Heading("5. Outlook", 15, top);
        c += Paragraph(words, 72, top, 7, 0);
        c += Paragraph(words, 72, top, 2, 0);
        c += LineOf(72, top, {{"F5", 10, "0 g", "widget --convert input.pdf  # the tool itself"}});
        top -= 12;
        c += LineOf(72, top, {{"F5", 10, "0 g", "widget --check output.docx"}});
        break;
    }
  }
  return BuildPdf(pages, "(Widget Works Review)");
}

// A page of CJK text: Identity-H codes 1 to 6 stand for six ideographs by the
// font's ToUnicode map; the font lives in a form XObject with its own
// resources. Latin text follows on the page itself.
std::string CjkPdf() {
  PdfWriter w;
  const int font = AddIdentityFont(w, {0x4E2D, 0x6587, 0x6D4B, 0x8BD5, 0x65E5, 0x672C});
  std::string lines = "BT /C1 18 Tf 72 720 Td <000100020003000400050006> Tj ET\n";
  Words words(777);
  double y = 690;
  for (int i = 0; i < 6; ++i, y -= 15) {
    std::string codes;
    for (int k = 0; k < 24; ++k) codes += "000" + std::to_string(1 + words.Next(6));
    lines += "BT /C1 12 Tf 72 " + Num(y) + " Td <" + codes + "> Tj ET\n";
  }
  lines += "BT /C1 12 Tf 72 " + Num(y) + " Td <00010002> Tj 60 0 Td <00030004> Tj ET\n";
  const int form = w.AddStream("/Type /XObject /Subtype /Form /BBox [0 0 612 792] /Resources << /Font << "
                               "/C1 " + std::to_string(font) + " 0 R >> >>",
                               lines);
  FixturePage page;
  page.content = "/Fm1 Do\n" + LineOf(72, 560, {{"F1", 12, "0 g", "Latin text after the CJK lines."}});
  page.extraResources = "/XObject << /Fm1 " + std::to_string(form) + " 0 R >>";
  return BuildPdfWith({page}, w);
}

// Pictures and pages without text: a page with two image XObjects between
// paragraphs, a page with only a filled shape, a page with text set at a
// quarter turn, an empty page and a page with a few characters on a shape.
std::string MixedPdf() {
  PdfWriter w;
  std::string rgb;
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 16; ++x) {
      rgb.push_back(static_cast<char>(x * 16));
      rgb.push_back(static_cast<char>(y * 20));
      rgb.push_back(static_cast<char>(128 + (x ^ y) * 8));
    }
  }
  const int photo = w.AddStream("/Type /XObject /Subtype /Image /Width 16 /Height 12 "
                                "/ColorSpace /DeviceRGB /BitsPerComponent 8",
                                rgb);
  std::string gray;
  for (int i = 0; i < 64; ++i) gray.push_back(static_cast<char>((i % 8) * 32));
  const int logo = w.AddStream("/Type /XObject /Subtype /Image /Width 8 /Height 8 "
                               "/ColorSpace /DeviceGray /BitsPerComponent 8",
                               gray);
  Words words(4242);
  std::vector<FixturePage> pages(5);
  double top = 720;
  pages[0].content = Heading("Pictures", 16, top) + Paragraph(words, 72, top, 3, 0) +
                     "q 200 0 0 150 72 " + Num(top - 150) + " cm /Im1 Do Q\n";
  top -= 170;
  pages[0].content += Paragraph(words, 72, top, 3, 0) + "q 40 0 0 40 400 " + Num(top - 40) +
                      " cm /Im2 Do Q\n";
  pages[0].extraResources = "/XObject << /Im1 " + std::to_string(photo) + " 0 R /Im2 " +
                            std::to_string(logo) + " 0 R >>";
  pages[1].content = "0.2 0.4 0.8 rg 100 200 300 400 re f\n";
  pages[2].content = "BT /F1 12 Tf 0 1 -1 0 100 100 Tm (Text set at a quarter turn runs up the page) Tj ET\n"
                     "BT /F1 12 Tf 0 1 -1 0 116 100 Tm (and a second line follows beside it.) Tj ET\n";
  pages[3].content = "";
  pages[4].content = "0.9 0.9 0.9 rg 72 72 468 648 re f\n" +
                     LineOf(100, 400, {{"F1", 12, "0 g", "Fig. 1"}});
  return BuildPdfWith(pages, w, "(Mixed)");
}

struct GoldenCase {
  const char* name;  // folder under tests/golden/
  std::string (*pdf)();
  Options options;
};

Options With(void (*change)(Options&)) {
  Options o;
  change(o);
  return o;
}

std::vector<GoldenCase> Cases() {
  const Options old = test::OffSwitches();
  const auto with = [&old](void (*change)(Options&)) {
    Options o = old;
    change(o);
    return o;
  };
  const Options noImages = with([](Options& o) { o.images = false; });
  const Options plain = with([](Options& o) {
    o.removeHeaders = false;
    o.headings = false;
    o.pageBreaks = true;
  });
  const Options noScan = with([](Options& o) {
    o.scannedPages = false;
    o.dpi = 96;
  });
  // The defaults, stored so that the members can be read here: tables and
  // structure on.
  const Options full = With([](Options& o) { o.compress = false; });
  return {
      {"report-default", ReportPdf, old},  {"report-no-images", ReportPdf, noImages},
      {"report-plain", ReportPdf, plain},  {"cjk-default", CjkPdf, old},
      {"mixed-default", MixedPdf, old},    {"mixed-no-images", MixedPdf, noImages},
      {"mixed-no-scan", MixedPdf, noScan}, {"mixed-plain", MixedPdf, plain},
      {"report-full", ReportPdf, full},
  };
}

std::filesystem::path GoldenDir() { return std::filesystem::path(LEAF_SOURCE_DIR) / "tests" / "golden"; }

bool Updating() {
  const char* v = std::getenv("LEAF_UPDATE_GOLDEN");
  return v && std::string(v) == "1";
}

// SHA-256 (FIPS 180-4) of a byte string, as lower-case hex.
std::string Sha256Hex(const std::string& data) {
  static const uint32_t k[64] = {
      0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4,
      0xab1c5ed5, 0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe,
      0x9bdc06a7, 0xc19bf174, 0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f,
      0x4a7484aa, 0x5cb0a9dc, 0x76f988da, 0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7,
      0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967, 0x27b70a85, 0x2e1b2138, 0x4d2c6dfc,
      0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85, 0xa2bfe8a1, 0xa81a664b,
      0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070, 0x19a4c116,
      0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
      0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7,
      0xc67178f2};
  uint32_t h[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                   0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  std::string message = data;
  message.push_back(static_cast<char>(0x80));
  while (message.size() % 64 != 56) message.push_back(0);
  const uint64_t bits = static_cast<uint64_t>(data.size()) * 8;
  for (int i = 7; i >= 0; --i) message.push_back(static_cast<char>(bits >> (8 * i)));
  const auto rotr = [](uint32_t x, int n) { return (x >> n) | (x << (32 - n)); };
  for (size_t block = 0; block < message.size(); block += 64) {
    uint32_t w[64];
    for (int i = 0; i < 16; ++i) {
      w[i] = 0;
      for (int b = 0; b < 4; ++b) w[i] = (w[i] << 8) | static_cast<uint8_t>(message[block + 4 * i + b]);
    }
    for (int i = 16; i < 64; ++i) {
      const uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
      const uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
      w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], hh = h[7];
    for (int i = 0; i < 64; ++i) {
      const uint32_t t1 = hh + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + k[i] + w[i];
      const uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
      hh = g;
      g = f;
      f = e;
      e = d + t1;
      d = c;
      c = b;
      b = a;
      a = t1 + t2;
    }
    h[0] += a, h[1] += b, h[2] += c, h[3] += d, h[4] += e, h[5] += f, h[6] += g, h[7] += hh;
  }
  std::string hex;
  for (uint32_t v : h) {
    char part[9];
    std::snprintf(part, sizeof part, "%08x", v);
    hex += part;
  }
  return hex;
}

uint32_t Le(const std::string& bytes, size_t at, int size) {
  uint32_t v = 0;
  for (int i = size - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes.at(at + i));
  return v;
}

// The members of a store-only ZIP archive, by its central directory, in order.
std::vector<std::pair<std::string, std::string>> StoredMembers(const std::string& zip) {
  std::vector<std::pair<std::string, std::string>> members;
  const size_t end = zip.rfind(std::string("PK\x05\x06", 4));
  if (end == std::string::npos) {
    ADD_FAILURE() << "no end of central directory";
    return members;
  }
  const uint32_t count = Le(zip, end + 10, 2);
  size_t at = Le(zip, end + 16, 4);
  for (uint32_t i = 0; i < count; ++i) {
    if (Le(zip, at, 4) != 0x02014B50 || Le(zip, at + 10, 2) != 0) {
      ADD_FAILURE() << "central directory entry " << i << " is not a stored member";
      return members;
    }
    const uint32_t size = Le(zip, at + 20, 4);
    const uint32_t nameLength = Le(zip, at + 28, 2);
    const uint32_t skip = nameLength + Le(zip, at + 30, 2) + Le(zip, at + 32, 2);
    const size_t local = Le(zip, at + 42, 4);
    const size_t data = local + 30 + Le(zip, local + 26, 2) + Le(zip, local + 28, 2);
    members.emplace_back(zip.substr(at + 46, nameLength), zip.substr(data, size));
    at += 46 + skip;
  }
  return members;
}

// What is compared of one written package.
struct Members {
  std::string documentXml;
  std::string stylesXml;
  std::string media;  // one line per picture file: "name sha256 size"
};

Members ReadMembers(const std::filesystem::path& docx) {
  Members m;
  for (const auto& [name, data] : StoredMembers(ReadFile(docx))) {
    if (name == "word/document.xml") m.documentXml = data;
    if (name == "word/styles.xml") m.stylesXml = data;
    if (name.starts_with("word/media/")) {
      m.media += name + " " + Sha256Hex(data) + " " + std::to_string(data.size()) + "\n";
    }
  }
  return m;
}

// Where two texts first differ, with some context, instead of both in full.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
  const size_t limit = std::min(expected.size(), actual.size());
  size_t at = 0;
  while (at < limit && expected[at] == actual[at]) ++at;
  const size_t from = at > 80 ? at - 80 : 0;
  return "first difference at byte " + std::to_string(at) + " (sizes " +
         std::to_string(expected.size()) + " expected, " + std::to_string(actual.size()) +
         " actual)\n  expected: ..." + expected.substr(from, 200) + "\n  actual:   ..." +
         actual.substr(from, 200);
}

void Compare(const std::filesystem::path& folder, const std::string& file, const std::string& actual) {
  const std::filesystem::path path = folder / file;
  if (Updating()) {
    std::filesystem::create_directories(folder);
    WriteFile(path, actual);
    return;
  }
  ASSERT_TRUE(std::filesystem::exists(path))
      << path << " is missing: record it with LEAF_UPDATE_GOLDEN=1 (see tests/golden/README.md)";
  const std::string expected = ReadFile(path);
  EXPECT_TRUE(expected == actual) << folder.filename().string() << "/" << file << " changed: "
                                  << FirstDifference(expected, actual);
}

TEST(OutputIdentityTest, GeneratedDocumentsConvertAsRecorded) {
  // The digest itself, on the two standard test messages.
  ASSERT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  ASSERT_EQ(Sha256Hex(std::string(1000, 'a') + std::string(999000, 'a')),
            "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
  for (const GoldenCase& golden : Cases()) {
    SCOPED_TRACE(golden.name);
    TempDir dir;
    WriteFile(dir / "in.pdf", golden.pdf());
    const ConvertResult result = ConvertFile(dir / "in.pdf", dir / "out.docx", golden.options);
    ASSERT_TRUE(result.ok) << result.error;
    const Members members = ReadMembers(dir / "out.docx");
    const std::filesystem::path folder = GoldenDir() / golden.name;
    Compare(folder, "document.xml", members.documentXml);
    Compare(folder, "styles.xml", members.stylesXml);
    Compare(folder, "media.txt", members.media);
  }
  if (Updating()) std::printf("recorded the expected output under %s\n", GoldenDir().c_str());
}

// A real document rich in tables, under the off switches, as recorded: the
// SHA-256 of its members (the document itself is not ours to copy here).
TEST(OutputIdentityTest, CorpusDocumentUnderTheOffSwitchesAsRecorded) {
  constexpr char kPdf[] = "word2016-chinese-table-form.pdf";
  const std::filesystem::path pdf = CorpusDir() / kPdf;
  if (!std::filesystem::exists(pdf)) GTEST_SKIP() << "no corpus: " << pdf << " is missing";
  TempDir dir;
  const ConvertResult result = ConvertFile(pdf, dir / "out.docx", test::OffSwitches());
  ASSERT_TRUE(result.ok) << result.error;
  const Members members = ReadMembers(dir / "out.docx");
  Compare(GoldenDir() / "corpus-table-form", "digests.txt",
          "word/document.xml " + Sha256Hex(members.documentXml) + "\nword/styles.xml " +
              Sha256Hex(members.stylesXml) + "\n" + members.media);
}

}  // namespace
}  // namespace leaf::test
