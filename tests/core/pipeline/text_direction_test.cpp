// SPDX-License-Identifier: BSD-3-Clause
// Whole conversions of right-to-left and vertical text: PDFs made here with
// real fonts embedded (DejaVu Sans for Hebrew and Arabic, Noto Sans CJK for
// vertical Japanese), checked through word/document.xml as Python reads it
// (tests/tools/docx_paragraphs.py).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/utf8.h"
#include "tests/support/font_fixtures.h"
#include "tests/support/pdf_writer.h"
#include "tests/support/test_support.h"

namespace leaf::test {
namespace {

std::string Utf8(const std::u32string& text) {
  std::string out;
  for (char32_t ch : text) AppendUtf8(out, static_cast<uint32_t>(ch));
  return out;
}

// One paragraph of the written document as tests/tools/docx_paragraphs.py
// reports it.
struct Paragraph {
  bool bidi = false;
  std::string jc;
  std::string style;
  std::string indent;
  std::string text;
  std::string rtlRuns;  // texts of the w:rtl runs, joined by '|'
};

std::vector<Paragraph> ConvertAndRead(const std::string& pdf) {
  TempDir dir;
  WriteFile(dir / "in.pdf", pdf);
  const ConvertResult result = ConvertFile(dir / "in.pdf", dir / "out.docx");
  EXPECT_TRUE(result.ok) << result.error;
  if (!result.ok) return {};
  EXPECT_EQ(CheckDocx(dir / "out.docx"), "");
  const CommandResult read = RunCommand(
      {"python3", LEAF_SOURCE_DIR "/tests/tools/docx_paragraphs.py", (dir / "out.docx").string()});
  EXPECT_EQ(read.exitCode, 0) << read.err;
  std::vector<Paragraph> paragraphs;
  std::istringstream lines(read.out);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
      fields.push_back(line.substr(start, tab - start));
      start = tab + 1;
    }
    fields.push_back(line.substr(start));
    EXPECT_EQ(fields.size(), 6u) << line;
    if (fields.size() != 6) continue;
    paragraphs.push_back({fields[0] == "1", fields[1], fields[2], fields[3], fields[4], fields[5]});
  }
  return paragraphs;
}

// A page whose content draws with the embedded font as /R1 (from a form
// XObject, which brings its own resources) after `pageContent`, which may
// use the standard fonts.
std::string PdfWithFont(PdfWriter& w, int font, const std::string& content,
                        const std::string& pageContent = "") {
  const int form = w.AddStream("/Type /XObject /Subtype /Form /BBox [0 0 612 792] /Resources << "
                               "/Font << /R1 " + std::to_string(font) + " 0 R >> >>",
                               content);
  FixturePage page;
  page.content = pageContent + "/Fm1 Do\n";
  page.extraResources = "/XObject << /Fm1 " + std::to_string(form) + " 0 R >>";
  return BuildPdfWith({page}, w);
}

std::string Show(double x, double y, double size, const std::string& glyphs) {
  std::ostringstream out;
  out << "BT /R1 " << size << " Tf " << x << " " << y << " Td " << glyphs << " Tj ET\n";
  return out.str();
}

// Glyphs drawn one by one from right to left in reading order, as some
// producers write right-to-left text: each glyph `advance` points wide.
std::string ShowReadingOrder(const std::string& font, double right, double y, double size,
                             const std::u32string& logical, double advance) {
  std::string out;
  for (char32_t ch : logical) {
    right -= advance;
    if (ch != U' ') out += Show(right, y, size, GlyphString(font, std::u32string(1, ch)));
  }
  return out;
}

std::vector<uint32_t> CodePoints(const std::vector<std::u32string>& texts) {
  std::vector<uint32_t> all;
  for (const std::u32string& text : texts) {
    for (char32_t ch : text) {
      if (std::find(all.begin(), all.end(), static_cast<uint32_t>(ch)) == all.end()) all.push_back(ch);
    }
  }
  return all;
}

std::string FontOrSkip(const char* path, const std::vector<uint32_t>& needed) {
  const std::string font = LoadFontFile(path);
  if (font.empty()) return font;
  for (uint32_t cp : needed) {
    if (cp != U' ' && GlyphOf(font, cp) == 0) return "";
  }
  return font;
}

// Hebrew with a number and a Latin word, in visual order (as drawn) and in
// reading order (as Word wants it), and a paragraph of two lines.
constexpr char32_t kMixedVisual[] = U"\u05E9\u05D3\u05D7 PDF 12 \u05E8\u05E4\u05E1";
constexpr char32_t kMixedLogical[] = U"\u05E1\u05E4\u05E8 12 PDF \u05D7\u05D3\u05E9";
constexpr char32_t kFirstLine[] = U"\u05E9\u05D5\u05E8\u05D4 \u05E8\u05D0\u05E9\u05D5\u05E0\u05D4";
constexpr char32_t kSecondLine[] =
    U"\u05D5\u05D4\u05E9\u05D5\u05E8\u05D4 \u05D4\u05E9\u05E0\u05D9\u05D9\u05D4 \u05DB\u05D0\u05DF";

TEST(TextDirectionTest, HebrewReadsInLogicalOrderWhicheverWayItWasDrawn) {
  const std::u32string second(kSecondLine);
  const std::u32string secondVisual(second.rbegin(), second.rend());
  const std::string font =
      FontOrSkip(kDejaVuSans, CodePoints({kMixedVisual, kFirstLine, kSecondLine}));
  if (font.empty()) GTEST_SKIP() << kDejaVuSans << " (fonts-dejavu-core) is not installed";
  PdfWriter w;
  const int r1 = AddEmbeddedFont(w, font, false, CodePoints({kMixedVisual, kFirstLine, kSecondLine}));
  // Glyphs are 7.2 points wide at 12 points: lines are placed exactly. A Latin
  // line sets the text edges at 72 and 540.
  const double advance = 7.2;
  std::string content;
  // One line flush with the right edge, drawn left to right in visual order.
  content += Show(540 - advance * 14, 650, 12, GlyphString(font, kMixedVisual));
  // Two lines, the first indented 20 points from the right edge: the first
  // drawn glyph by glyph in reading order, the second in visual order.
  content += ShowReadingOrder(font, 520, 600, 12, kFirstLine, advance);
  content += Show(540 - advance * static_cast<double>(second.size()), 585.6, 12,
                  GlyphString(font, secondVisual));
  const std::string latin(65, 'x');
  const std::vector<Paragraph> p =
      ConvertAndRead(PdfWithFont(w, r1, content, TextAt(72, 700, "F5", 12, latin)));
  ASSERT_EQ(p.size(), 3u);

  EXPECT_FALSE(p[0].bidi);
  EXPECT_EQ(p[0].text, latin);
  EXPECT_EQ(p[0].rtlRuns, "");

  // Every run in its place; the number and the Latin word are no
  // right-to-left runs. Flush with the right edge is the paragraph's start.
  EXPECT_TRUE(p[1].bidi);
  EXPECT_EQ(p[1].text, Utf8(kMixedLogical));
  EXPECT_EQ(p[1].rtlRuns, Utf8(U"\u05E1\u05E4\u05E8 |\u05D7\u05D3\u05E9"));
  EXPECT_EQ(p[1].jc, "left");
  EXPECT_EQ(p[1].indent, "");

  // The first-line indent is measured from the right edge.
  EXPECT_TRUE(p[2].bidi);
  EXPECT_EQ(p[2].text, Utf8(kFirstLine) + " " + Utf8(kSecondLine));
  EXPECT_EQ(p[2].rtlRuns, p[2].text);
  EXPECT_EQ(p[2].jc, "left");
  // 20 points, give or take the glyphs' side bearings.
  int firstLine = 0;
  ASSERT_EQ(std::sscanf(p[2].indent.c_str(), "left=0 firstLine=%d", &firstLine), 1) << p[2].indent;
  EXPECT_NEAR(firstLine, 400, 20);
}

TEST(TextDirectionTest, ArabicPresentationFormsAndVowelMarks) {
  // كتاب لا in contextual forms (kaf initial, teh medial, alef final, beh
  // isolated, the lam-alef ligature), drawn in visual order.
  const std::u32string forms = U"\uFEFB \uFE8F\uFE8E\uFE98\uFEDB";
  // كَتَبَ drawn as a shaping engine lays it out: visual order, each fatha
  // (no advance of its own) just before the letter it sits on.
  const std::u32string marks = U"\u064E\u0628\u064E\u062A\u064E\u0643";
  const std::string font = FontOrSkip(kDejaVuSans, CodePoints({forms, marks}));
  if (font.empty()) GTEST_SKIP() << kDejaVuSans << " (fonts-dejavu-core) is not installed";
  PdfWriter w;
  const int r1 = AddEmbeddedFont(w, font, false, CodePoints({forms, marks}), 600, {0x064E});
  const std::string content =
      Show(400, 700, 14, GlyphString(font, forms)) + Show(400, 640, 14, GlyphString(font, marks));
  const std::vector<Paragraph> p = ConvertAndRead(PdfWithFont(w, r1, content));
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].text, Utf8(U"\u0643\u062A\u0627\u0628 \u0644\u0627"));
  EXPECT_EQ(p[1].text, Utf8(U"\u0643\u064E\u062A\u064E\u0628\u064E"));
  for (const Paragraph& paragraph : p) {
    EXPECT_TRUE(paragraph.bidi);
    EXPECT_EQ(paragraph.rtlRuns, paragraph.text);
  }
}

// Vowelled Arabic drawn as some typesetters draw it: the line in stretches
// from right to left, each stretch a text object of its own in visual
// order, so that the text page ends a line at every stretch; a stretch may
// end inside a word. Each letter is given with its marks in logical order.
struct Cluster {
  char32_t letter;
  std::u32string marks;  // in the order they are drawn
};

// The glyphs of clusters (in logical order) as drawn from left to right:
// the clusters reversed, each cluster's marks (no advance) before its letter.
std::u32string VisualGlyphs(const std::vector<Cluster>& logical) {
  std::u32string out;
  for (auto it = logical.rbegin(); it != logical.rend(); ++it) out += it->marks + it->letter;
  return out;
}

TEST(TextDirectionTest, VowelledArabicDrawnInStretchesReadsAsWholeWords) {
  // كَانَ يُتَّخَذُ لَهُ: the shadda of the teh drawn before its fatha, against
  // Unicode's canonical order; the line broken between teh and khah.
  constexpr char32_t kFatha = 0x064E, kDamma = 0x064F, kShadda = 0x0651;
  const std::vector<Cluster> first = {{0x0643, {kFatha}}, {0x0627, {}}, {0x0646, {kFatha}},
                                      {U' ', {}},         {0x064A, {kDamma}},
                                      {0x062A, {kShadda, kFatha}}};
  const std::vector<Cluster> second = {{0x062E, {kFatha}}, {0x0630, {kDamma}}, {U' ', {}},
                                       {0x0644, {kFatha}}, {0x0647, {kDamma}}};
  const std::u32string right = VisualGlyphs(first);
  const std::u32string left = VisualGlyphs(second);
  const std::string font = FontOrSkip(kDejaVuSans, CodePoints({right, left}));
  if (font.empty()) GTEST_SKIP() << kDejaVuSans << " (fonts-dejavu-core) is not installed";
  PdfWriter w;
  const int r1 = AddEmbeddedFont(w, font, false, CodePoints({right, left}), 600,
                                 {kFatha, kDamma, kShadda});
  // 14 points: 8.4 points a letter or space, nothing for a mark. The right
  // stretch is drawn first and ends at 500; the left one ends where it starts.
  const auto width = [](const std::vector<Cluster>& clusters) {
    return 8.4 * static_cast<double>(clusters.size());
  };
  const double rightStart = 500 - width(first);
  const std::string line = Show(rightStart, 700, 14, GlyphString(font, right)) +
                           Show(rightStart - width(second), 700, 14, GlyphString(font, left));
  // A second line, below, drawn whole: a stretch of another line never joins.
  const std::vector<Cluster> below = {{0x0644, {kFatha}}, {0x0647, {kDamma}}};
  const std::string content = line + Show(500 - width(below), 640, 14, GlyphString(font, VisualGlyphs(below)));
  const std::vector<Paragraph> p = ConvertAndRead(PdfWithFont(w, r1, content));
  ASSERT_EQ(p.size(), 2u);
  // Whole words in reading order, each fatha after the shadda it sits with
  // (canonical order, NFC), no space between a letter and its marks.
  EXPECT_EQ(p[0].text, Utf8(U"\u0643\u064E\u0627\u0646\u064E \u064A\u064F\u062A\u064E\u0651"
                            U"\u062E\u064E\u0630\u064F \u0644\u064E\u0647\u064F"));
  EXPECT_TRUE(p[0].bidi);
  EXPECT_EQ(p[1].text, Utf8(U"\u0644\u064E\u0647\u064F"));
}

TEST(TextDirectionTest, VerticalColumnsReadRightToLeftAsHorizontalParagraphs) {
  // A large single character heads the page, then two columns of body text,
  // all in a vertical (Identity-V) font.
  const std::u32string head = U"\u5E8F";
  const std::u32string right = U"\u65E5\u672C\u8A9E\u306E\u6587\u7AE0";
  const std::u32string left = U"\u7E26\u306B\u66F8\u304F";
  const std::string font = FontOrSkip(kNotoSansCjk, CodePoints({head, right, left}));
  if (font.empty()) GTEST_SKIP() << kNotoSansCjk << " (fonts-noto-cjk) is not installed";
  PdfWriter w;
  const int r1 = AddEmbeddedFont(w, font, true, CodePoints({head, right, left}), 1000);
  // Drawn left column first: the reading order comes from the page.
  const std::string content = Show(285, 700, 12, GlyphString(font, left)) +
                              Show(300, 700, 12, GlyphString(font, right)) +
                              Show(345, 700, 24, GlyphString(font, head));
  const std::vector<Paragraph> p = ConvertAndRead(PdfWithFont(w, r1, content));
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].text, Utf8(head));
  EXPECT_EQ(p[0].style, "");  // one character is no heading
  EXPECT_EQ(p[1].text, Utf8(right) + Utf8(left));
}

TEST(TextDirectionTest, UprightCharactersPlacedOneByOneFormColumnsWithTheirAnnotations) {
  // Kanbun as TeX sets it: every character placed on its own, upright, down
  // two columns of 20-point text, with a small reading aid beside the second
  // character of the first column and a vertical comma ending it.
  const std::u32string first = U"\u5929\u5730\u7384\u9EC4\uFE10";
  const std::u32string second = U"\u5B87\u5B99\u6D2A\u8352";
  const std::u32string aid = U"\u30CE";
  const std::string font = FontOrSkip(kNotoSansCjk, CodePoints({first, second, aid}));
  if (font.empty()) GTEST_SKIP() << kNotoSansCjk << " (fonts-noto-cjk) is not installed";
  PdfWriter w;
  const int r1 = AddEmbeddedFont(w, font, false, CodePoints({first, second, aid}), 1000);
  const auto column = [&font](double x, const std::u32string& text) {
    std::string out;
    for (size_t k = 0; k < text.size(); ++k) {
      out += Show(x, 700 - 20.0 * static_cast<double>(k), 20, GlyphString(font, text.substr(k, 1)));
    }
    return out;
  };
  const std::string content =
      column(400, first) + Show(421, 683, 10, GlyphString(font, aid)) + column(370, second);
  const std::vector<Paragraph> p = ConvertAndRead(PdfWithFont(w, r1, content));
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].text, Utf8(U"\u5929\u5730\u30CE\u7384\u9EC4\uFF0C\u5B87\u5B99\u6D2A\u8352"));
  EXPECT_EQ(p[0].style, "");
}

}  // namespace
}  // namespace leaf::test
