// SPDX-License-Identifier: BSD-3-Clause
// Whole conversions of PDFs made here, checked through word/document.xml:
// the text layer from PDFium's characters to Word paragraphs.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/pipeline/convert.h"
#include "tests/support/pdf_writer.h"
#include "tests/support/test_support.h"

namespace leaf::test {
namespace {

// One paragraph of the written document: its properties and its text.
struct Paragraph {
  std::string markup;  // the whole <w:p> element
  std::string text;    // the texts of its runs, tabs as '\t'
};

std::string Unescape(std::string s) {
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
  for (const auto& [entity, plain] : entities) {
    for (size_t at = s.find(entity); at != std::string::npos; at = s.find(entity, at + 1)) {
      s.replace(at, std::string(entity).size(), plain);
    }
  }
  return s;
}

std::vector<Paragraph> Paragraphs(const std::string& xml) {
  std::vector<Paragraph> paragraphs;
  for (size_t start = xml.find("<w:p>"); start != std::string::npos; start = xml.find("<w:p>", start + 1)) {
    const size_t end = xml.find("</w:p>", start);
    Paragraph p;
    p.markup = xml.substr(start, end - start);
    for (size_t at = p.markup.find("<w:"); at != std::string::npos; at = p.markup.find("<w:", at + 1)) {
      if (p.markup.compare(at, 7, "<w:tab/") == 0) {
        p.text += '\t';
      } else if (p.markup.compare(at, 5, "<w:t ") == 0) {
        const size_t open = p.markup.find('>', at) + 1;
        p.text += Unescape(p.markup.substr(open, p.markup.find("</w:t>", open) - open));
      }
    }
    paragraphs.push_back(std::move(p));
  }
  return paragraphs;
}

struct Converted {
  ConvertResult result;
  std::string documentXml;
  std::string stylesXml;
  std::vector<Paragraph> paragraphs;
};

Converted ConvertPdf(const std::string& pdfBytes, const Options& options = {}) {
  TempDir dir;
  WriteFile(dir / "in.pdf", pdfBytes);
  Converted c;
  c.result = ConvertFile(dir / "in.pdf", dir / "out.docx", options);
  if (!c.result.ok) return c;
  EXPECT_EQ(CheckDocx(dir / "out.docx"), "");
  c.documentXml = ReadZipMember(dir / "out.docx", "word/document.xml");
  c.stylesXml = ReadZipMember(dir / "out.docx", "word/styles.xml");
  c.paragraphs = Paragraphs(c.documentXml);
  return c;
}

const Paragraph* Find(const Converted& c, const std::string& text) {
  for (const Paragraph& p : c.paragraphs) {
    if (p.text.find(text) != std::string::npos) return &p;
  }
  return nullptr;
}

std::vector<std::string> Texts(const Converted& c) {
  std::vector<std::string> texts;
  for (const Paragraph& p : c.paragraphs) texts.push_back(p.text);
  return texts;
}

bool Has(const std::string& haystack, const std::string& needle) {
  return haystack.find(needle) != std::string::npos;
}

// Courier (/F5) at 12 points advances 7.2 points per character, so lines can
// be placed exactly. `lines` go down the page from `top`, 14.4 points apart.
std::string CourierLines(double x, double top, const std::vector<std::string>& lines) {
  std::string content;
  for (size_t i = 0; i < lines.size(); ++i) content += TextAt(x, top - 14.4 * i, "F5", 12, lines[i]);
  return content;
}

TEST(TextLayerTest, HeadingOverBodyText) {
  FixturePage page;
  page.content = TextAt(72, 700, "F1", 24, "Introduction") +
                 CourierLines(72, 660, {"Body text of the first paragraph runs along",
                                        "the page for two lines and then stops here."});
  const Converted c = ConvertPdf(BuildPdf({page}));
  ASSERT_TRUE(c.result.ok) << c.result.error;
  EXPECT_EQ(Texts(c), (std::vector<std::string>{
                          "Introduction", "Body text of the first paragraph runs along the page "
                                          "for two lines and then stops here."}));
  EXPECT_TRUE(Has(c.paragraphs[0].markup, "<w:pStyle w:val=\"Heading1\"/>"));
  EXPECT_TRUE(Has(c.paragraphs[0].markup, "<w:sz w:val=\"48\"/>"));
  EXPECT_FALSE(Has(c.paragraphs[1].markup, "w:pStyle"));
  EXPECT_EQ(c.result.paragraphs, 2);
  // Courier carries the most text: it is the document's font and left out of the runs.
  EXPECT_TRUE(Has(c.stylesXml, "w:ascii=\"Courier New\""));
  EXPECT_TRUE(Has(c.stylesXml, "<w:sz w:val=\"24\"/>"));
  EXPECT_FALSE(Has(c.paragraphs[1].markup, "w:rFonts"));
  EXPECT_TRUE(Has(c.paragraphs[0].markup, "<w:rFonts w:ascii=\"Arial\""));

  Options noHeadings;
  noHeadings.headings = false;
  const Converted plain = ConvertPdf(BuildPdf({page}), noHeadings);
  EXPECT_FALSE(Has(plain.documentXml, "w:pStyle"));
}

TEST(TextLayerTest, RunsKeepFontWeightSlantColourAndSize) {
  FixturePage page;
  page.content = "BT /F3 11 Tf 72 700 Td (Plain text then ) Tj /F2 11 Tf (bold words) Tj "
                 "/F3 11 Tf ( and ) Tj /F4 11 Tf (italic ones) Tj /F3 11 Tf ( and ) Tj "
                 "0.75 0 0 rg /F3 14 Tf (red big) Tj 0 g /F3 11 Tf ( end of line.) Tj ET\n";
  const Converted c = ConvertPdf(BuildPdf({page}));
  ASSERT_TRUE(c.result.ok) << c.result.error;
  ASSERT_EQ(c.paragraphs.size(), 1u);
  // The space before each style change ends the run before it.
  const std::string& p = c.paragraphs[0].markup;
  EXPECT_EQ(c.paragraphs[0].text,
            "Plain text then bold words and italic ones and red big end of line.");
  EXPECT_TRUE(Has(p, "<w:r><w:rPr><w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\" w:cs=\"Arial\" "
                     "w:eastAsia=\"Arial\"/><w:b/><w:bCs/><w:sz w:val=\"22\"/><w:szCs w:val=\"22\"/>"
                     "</w:rPr><w:t xml:space=\"preserve\">bold words </w:t></w:r>"))
      << p;
  EXPECT_TRUE(Has(p, "<w:r><w:rPr><w:i/><w:iCs/><w:sz w:val=\"22\"/><w:szCs w:val=\"22\"/></w:rPr>"
                     "<w:t xml:space=\"preserve\">italic ones </w:t></w:r>"))
      << p;
  EXPECT_TRUE(Has(p, "<w:color w:val=\"BF0000\"/><w:sz w:val=\"28\"/><w:szCs w:val=\"28\"/></w:rPr>"
                     "<w:t xml:space=\"preserve\">red big"))
      << p;
  EXPECT_TRUE(Has(c.stylesXml, "w:ascii=\"Times New Roman\""));
}

TEST(TextLayerTest, JoinsAHyphenatedLineBreak) {
  FixturePage page;
  page.content = CourierLines(72, 700, {"The converter rebuilds para-", "graphs from lines and joins",
                                        "words broken with a hyphen-", "Ated only before lower case."});
  const Converted c = ConvertPdf(BuildPdf({page}));
  ASSERT_TRUE(c.result.ok) << c.result.error;
  ASSERT_EQ(c.paragraphs.size(), 1u);
  EXPECT_EQ(c.paragraphs[0].text,
            "The converter rebuilds paragraphs from lines and joins words broken with a hyphen- "
            "Ated only before lower case.");
}

TEST(TextLayerTest, CentredTitleAndRightAlignedLine) {
  FixturePage page;
  const std::string body(61, 'x');  // with " one", 65 characters: the text runs from 72 to 540
  page.content = TextAt(228, 720, "F5", 20, "A Centred Title") +  // 15 x 12 = 180 wide, centre 318
                 CourierLines(72, 680, {body + " one", body.substr(0, 50) + " two"}) +
                 TextAt(468, 620, "F5", 12, "Right side") +      // 72 wide, ends at 540
                 CourierLines(72, 580, {"Left line."});
  const Converted c = ConvertPdf(BuildPdf({page}));
  ASSERT_TRUE(c.result.ok) << c.result.error;
  const Paragraph* title = Find(c, "A Centred Title");
  const Paragraph* right = Find(c, "Right side");
  const Paragraph* left = Find(c, "Left line.");
  ASSERT_TRUE(title && right && left) << c.documentXml;
  EXPECT_TRUE(Has(title->markup, "<w:jc w:val=\"center\"/>"));
  EXPECT_FALSE(Has(title->markup, "<w:ind"));
  EXPECT_TRUE(Has(right->markup, "<w:jc w:val=\"right\"/>"));
  EXPECT_FALSE(Has(right->markup, "<w:ind"));
  EXPECT_TRUE(Has(left->markup, "<w:jc w:val=\"left\"/>"));
}

TEST(TextLayerTest, HangingIndent) {
  FixturePage page;
  page.content = CourierLines(72, 700, {"Term: the first line starts at the text edge"}) +
                 CourierLines(90, 685.6, {"and the lines after it start 18 points further",
                                          "in, as a hanging indent does."}) +
                 CourierLines(72, 620, {"A normal paragraph at the edge closes the page."});
  const Converted c = ConvertPdf(BuildPdf({page}));
  ASSERT_TRUE(c.result.ok) << c.result.error;
  const Paragraph* term = Find(c, "Term:");
  ASSERT_NE(term, nullptr);
  EXPECT_TRUE(Has(term->text, "further in, as a hanging"));
  EXPECT_TRUE(Has(term->markup, "<w:ind w:left=\"360\" w:hanging=\"360\"/>")) << term->markup;
}

TEST(TextLayerTest, TwoColumnPageIsReadColumnByColumn) {
  FixturePage page;
  page.content = CourierLines(72, 700, {"The left column starts", "here and its last line",
                                        "does not end so"}) +
                 CourierLines(330, 700, {"the right column goes", "on with the sentence.",
                                         "", "Second paragraph."});
  const Converted c = ConvertPdf(BuildPdf({page}));
  ASSERT_TRUE(c.result.ok) << c.result.error;
  EXPECT_EQ(Texts(c), (std::vector<std::string>{
                          "The left column starts here and its last line does not end so the "
                          "right column goes on with the sentence.",
                          "Second paragraph."}));
}

// Without structure, so that the numbers stay in the text (with it, Word
// numbers the list).
TEST(TextLayerTest, NumberedListItemsAreParagraphs) {
  FixturePage page;
  page.content = CourierLines(72, 700, {"Steps to follow:", "1. Open the file", "2. Convert it",
                                        "3. Check the result"});
  Options plain;
  plain.structure = false;
  const Converted c = ConvertPdf(BuildPdf({page}), plain);
  ASSERT_TRUE(c.result.ok) << c.result.error;
  EXPECT_EQ(Texts(c), (std::vector<std::string>{"Steps to follow:", "1. Open the file",
                                                "2. Convert it", "3. Check the result"}));
}

// A page with a CJK font: Identity-H codes 1 to 4 stand for U+4E2D U+6587
// U+6D4B U+8BD5 by the font's ToUnicode map. The font lives in a form
// XObject, which brings its own resources.
std::string CjkPdf(const std::string& lines) {
  PdfWriter w;
  const int font = AddIdentityFont(w, {0x4E2D, 0x6587, 0x6D4B, 0x8BD5});
  const int form = w.AddStream("/Type /XObject /Subtype /Form /BBox [0 0 612 792] /Resources << /Font << "
                               "/C1 " + std::to_string(font) + " 0 R >> >>",
                               lines);
  FixturePage page;
  page.content = "/Fm1 Do\n";
  page.extraResources = "/XObject << /Fm1 " + std::to_string(form) + " 0 R >>";
  return BuildPdfWith({page}, w);
}

TEST(TextLayerTest, CjkTextGetsNoInsertedSpaces) {
  const std::string content =
      "BT /C1 12 Tf 72 700 Td <0001000200030004000100020003> Tj ET\n"
      "BT /C1 12 Tf 72 685 Td <00040001000200030004> Tj ET\n";
  const Converted c = ConvertPdf(CjkPdf(content));
  ASSERT_TRUE(c.result.ok) << c.result.error;
  ASSERT_EQ(c.paragraphs.size(), 1u) << c.documentXml;
  // Seven characters, then five on the next line, joined without a space.
  EXPECT_EQ(c.paragraphs[0].text,
            "\xE4\xB8\xAD\xE6\x96\x87\xE6\xB5\x8B\xE8\xAF\x95\xE4\xB8\xAD\xE6\x96\x87\xE6\xB5\x8B"
            "\xE8\xAF\x95\xE4\xB8\xAD\xE6\x96\x87\xE6\xB5\x8B\xE8\xAF\x95");
}

// Hyphens at line ends: a compound written with its hyphen elsewhere in
// the document keeps it, a word hyphenated for the line is joined, and a
// word's end before "or" keeps its hyphen and a space.
TEST(TextLayerTest, LineEndHyphensOfCompoundsStay) {
  FixturePage page;
  page.content = CourierLines(72, 700, {"An option-argument follows its option. The",
                                        "last option takes an option-",
                                        "argument that is hyphen-",
                                        "ated, as in Emacs-",
                                        "or vi-style editing."});
  const Converted c = ConvertPdf(BuildPdf({page}));
  ASSERT_TRUE(c.result.ok) << c.result.error;
  EXPECT_EQ(Texts(c), (std::vector<std::string>{
                          "An option-argument follows its option. The last option takes an "
                          "option-argument that is hyphenated, as in Emacs- or vi-style editing."}));
}

// Text in a font whose codes 1 to n stand for `letters`, each glyph one em
// wide; one line a string of letter numbers (1-based).
std::string IdentityFontPdf(const std::vector<uint32_t>& letters, const std::vector<std::string>& lines) {
  std::string content;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string hex;
    for (char ch : lines[i]) {
      char code[8];
      std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(static_cast<unsigned char>(ch)));
      hex += code;
    }
    content += "BT /C1 12 Tf 72 " + std::to_string(700 - 15 * static_cast<int>(i)) + " Td <" + hex + "> Tj ET\n";
  }
  PdfWriter w;
  const int font = AddIdentityFont(w, letters);
  const int form = w.AddStream("/Type /XObject /Subtype /Form /BBox [0 0 612 792] /Resources << /Font << "
                               "/C1 " + std::to_string(font) + " 0 R >> >>",
                               content);
  FixturePage page;
  page.content = "/Fm1 Do\n";
  page.extraResources = "/XObject << /Fm1 " + std::to_string(form) + " 0 R >>";
  return BuildPdfWith({page}, w);
}

TEST(TextLayerTest, UkrainianConjunctionAndRussianCompoundParticle) {
  // Codes: 1 м, 2 а, 3 т, 4 о, 5 Latin i, 6 в, 7 к, 8 е, 9 -, 10 space, 11 .,
  // 12 н; the font's i stands for the Ukrainian і (the Latin letter in the
  // text layer is the fault being repaired).
  const std::vector<uint32_t> letters = {0x43C, 0x430, 0x442, 0x43E, 'i', 0x432, 0x43A, 0x435, '-', ' ', '.', 0x43D};
  // "мама i тато вiкно i маті вiн i.".
  const std::string ukrainian = {1, 2, 1, 2, 10, 5, 10, 3, 2, 3, 4, 10, 6, 5, 7, 12, 4, 10,
                                 5, 10, 1, 2, 3, 5, 10, 6, 5, 12, 10, 5, 11};
  const Converted c = ConvertPdf(IdentityFontPdf(letters, {ukrainian}));
  ASSERT_TRUE(c.result.ok) << c.result.error;
  EXPECT_EQ(Texts(c), (std::vector<std::string>{
                          "\xD0\xBC\xD0\xB0\xD0\xBC\xD0\xB0 \xD1\x96 \xD1\x82\xD0\xB0\xD1\x82\xD0\xBE "
                          "\xD0\xB2\xD1\x96\xD0\xBA\xD0\xBD\xD0\xBE \xD1\x96 \xD0\xBC\xD0\xB0\xD1\x82\xD1\x96 "
                          "\xD0\xB2\xD1\x96\xD0\xBD \xD1\x96."}));

  // "так кем кем-" / "то мама.": before the particle "то" the hyphen stays
  // when "кем" is a word of the document.
  const std::string first = {3, 2, 7, 10, 7, 8, 1, 10, 7, 8, 1, 9};
  const std::string second = {3, 4, 10, 1, 2, 1, 2, 11};
  const Converted particle = ConvertPdf(IdentityFontPdf(letters, {first, second}));
  ASSERT_TRUE(particle.result.ok) << particle.result.error;
  EXPECT_EQ(Texts(particle), (std::vector<std::string>{
                                 "\xD1\x82\xD0\xB0\xD0\xBA \xD0\xBA\xD0\xB5\xD0\xBC "
                                 "\xD0\xBA\xD0\xB5\xD0\xBC-\xD1\x82\xD0\xBE \xD0\xBC\xD0\xB0\xD0\xBC\xD0\xB0."}));
}

// Words apart on a line with nothing PDFium takes for a space between them:
// a glyph without text (the box of an answer sheet) a whole em wide.
TEST(TextLayerTest, WordsApartWithoutASpaceCharacterAreParted) {
  // Codes: 1 A, 2 M, 3 C, 4 S, 5 P, 6 L, 7 E, 8 c, 9 r, 10 a, 11 d, 12 i, 13 s, 14 the box.
  const std::vector<uint32_t> letters = {'A', 'M', 'C', 'S', 'P', 'L', 'E', 'c', 'r', 'a', 'd', 'i', 's', 0x01};
  const std::string header = {1, 2, 3, 14, 14, 4, 1, 2, 5, 6, 7};     // AMC□□SAMPLE
  const std::string answers = {1, 8, 8, 9, 10, 14, 1, 11, 11, 12, 13};  // Accra□Addis
  const Converted c = ConvertPdf(IdentityFontPdf(letters, {header, answers}));
  ASSERT_TRUE(c.result.ok) << c.result.error;
  EXPECT_EQ(Texts(c), (std::vector<std::string>{"AMC SAMPLE Accra Addis"}));
}

std::vector<FixturePage> ReportPages(size_t count) {
  std::vector<FixturePage> pages(count);
  for (size_t i = 0; i < count; ++i) {
    pages[i].content = TextAt(72, 760, "F1", 9, "Annual Report 2024") +
                       CourierLines(72, 600, {"Body text of page " + std::to_string(i + 1) + "."}) +
                       TextAt(300, 30, "F1", 9, std::to_string(i + 1));
  }
  return pages;
}

TEST(TextLayerTest, RunningHeaderAndPageNumbersGoOnlyOverSeveralPages) {
  const Converted several = ConvertPdf(BuildPdf(ReportPages(3)));
  ASSERT_TRUE(several.result.ok) << several.result.error;
  EXPECT_EQ(Texts(several), (std::vector<std::string>{"Body text of page 1.", "Body text of page 2.",
                                                      "Body text of page 3."}));

  Options keep;
  keep.removeHeaders = false;
  const Converted kept = ConvertPdf(BuildPdf(ReportPages(3)), keep);
  EXPECT_EQ(kept.paragraphs.size(), 9u);

  const Converted single = ConvertPdf(BuildPdf(ReportPages(1)));
  ASSERT_TRUE(single.result.ok) << single.result.error;
  EXPECT_EQ(Texts(single),
            (std::vector<std::string>{"Annual Report 2024", "Body text of page 1.", "1"}));
}

// With the option, the running heads go into Word's page header and footer:
// odd and even pages' own where they alternate, the title page's own, and the
// printed page number as a field that starts where the PDF's numbering does.
TEST(TextLayerTest, RunningHeadsAsWordHeadersAndFooters) {
  std::vector<FixturePage> pages(5);
  for (size_t i = 0; i < pages.size(); ++i) {
    const size_t number = i + 1;
    std::string head;
    if (number > 1) {
      head = number % 2 == 0 ? TextAt(72, 760, "F1", 9, "Chapter One")
                             : TextAt(420, 760, "F1", 9, "Annual Report 2024");
    }
    pages[i].content = head + CourierLines(72, 600, {"Body text of page " + std::to_string(number) + "."}) +
                       TextAt(290, 30, "F1", 9, "Page " + std::to_string(number + 2));
  }
  Options options;
  options.wordHeaders = true;
  TempDir dir;
  WriteFile(dir / "in.pdf", BuildPdf(pages));
  const ConvertResult result = ConvertFile(dir / "in.pdf", dir / "out.docx", options);
  ASSERT_TRUE(result.ok) << result.error;
  ASSERT_EQ(CheckDocx(dir / "out.docx"), "");
  const std::string document = ReadZipMember(dir / "out.docx", "word/document.xml");
  const std::vector<Paragraph> body = Paragraphs(document);
  ASSERT_EQ(body.size(), 5u);
  for (size_t i = 0; i < body.size(); ++i) EXPECT_EQ(body[i].text, "Body text of page " + std::to_string(i + 1) + ".");

  const std::string section = document.substr(document.rfind("<w:sectPr>"));
  for (const char* reference :
       {"<w:headerReference w:type=\"default\" r:id=\"rIdHeader1\"/>", "<w:headerReference w:type=\"even\" r:id=\"rIdHeader2\"/>",
        "<w:headerReference w:type=\"first\" r:id=\"rIdHeader3\"/>", "<w:footerReference w:type=\"default\" r:id=\"rIdFooter1\"/>",
        "<w:pgNumType w:start=\"3\"/>", "<w:titlePg/>"}) {
    EXPECT_TRUE(Has(section, reference)) << reference << "\n" << section;
  }
  const std::string rels = ReadZipMember(dir / "out.docx", "word/_rels/document.xml.rels");
  EXPECT_TRUE(Has(rels, "Id=\"rIdHeader2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/header\" Target=\"header2.xml\"")) << rels;
  EXPECT_TRUE(Has(ReadZipMember(dir / "out.docx", "[Content_Types].xml"), "PartName=\"/word/footer3.xml\""));
  EXPECT_TRUE(Has(ReadZipMember(dir / "out.docx", "word/settings.xml"), "<w:evenAndOddHeaders/>"));

  const std::string odd = ReadZipMember(dir / "out.docx", "word/header1.xml");
  EXPECT_TRUE(Has(odd, "<w:jc w:val=\"right\"/>") && Has(odd, ">Annual Report 2024<")) << odd;
  EXPECT_TRUE(Has(ReadZipMember(dir / "out.docx", "word/header2.xml"), ">Chapter One<"));
  EXPECT_TRUE(Has(ReadZipMember(dir / "out.docx", "word/header3.xml"), "<w:p/>"));
  const std::string footer = ReadZipMember(dir / "out.docx", "word/footer1.xml");
  EXPECT_TRUE(Has(footer, "<w:jc w:val=\"center\"/>")) << footer;
  EXPECT_TRUE(Has(footer, ">Page </w:t>") && Has(footer, "<w:fldSimple w:instr=\" PAGE \"><w:r>")) << footer;
  EXPECT_TRUE(Has(footer.substr(footer.find("fldSimple")), ">5</w:t>")) << footer;  // page 3 as printed

  // Without the option nothing refers to a header.
  const Converted plain = ConvertPdf(BuildPdf(pages));
  EXPECT_FALSE(Has(plain.documentXml, "Reference"));
}

TEST(TextLayerTest, TextSetAtAQuarterTurnReadsAsLines) {
  // A landscape page drawn onto a portrait one: the text runs up the page.
  FixturePage page;
  page.content = "q 0 1 -1 0 612 0 cm\n" +
                 CourierLines(72, 540, {"Sideways text still reads as", "one paragraph of words."}) +
                 "Q\n";
  const Converted c = ConvertPdf(BuildPdf({page}));
  ASSERT_TRUE(c.result.ok) << c.result.error;
  EXPECT_EQ(Texts(c), (std::vector<std::string>{
                          "Sideways text still reads as one paragraph of words."}));
  EXPECT_TRUE(Has(c.documentXml, "w:orient=\"landscape\""));
}

// A diagonal stamp over a page of text never weaves into its lines: the
// body reads as it was, the stamp follows it as one paragraph, no heading.
TEST(TextLayerTest, DiagonalStampIsAParagraphAfterTheBody) {
  const std::vector<std::string> body = {"The answers are listed here in order", "Question one has a long answer",
                                         "Question two has another answer", "Question three is answered last"};
  FixturePage page;
  page.content = CourierLines(72, 500, body) +
                 "BT /F2 60 Tf 0.7071 0.7071 -0.7071 0.7071 120 340 Tm (DRAFT) Tj ET\n" +
                 "BT /F2 60 Tf 0.7071 -0.7071 0.7071 0.7071 120 560 Tm (COPY) Tj ET\n";
  const Converted c = ConvertPdf(BuildPdf({page}));
  ASSERT_TRUE(c.result.ok) << c.result.error;
  std::vector<std::string> texts = Texts(c);
  ASSERT_EQ(texts.size(), 2u) << ::testing::PrintToString(texts);
  EXPECT_EQ(texts[0], body[0] + " " + body[1] + " " + body[2] + " " + body[3]);
  EXPECT_EQ(texts[1], "DRAFT COPY");
  EXPECT_FALSE(Has(c.documentXml, "Heading"));
}

// The same stamp across the pages is the document's watermark: written once,
// turned as it is, in the header behind every page, and gone from the body.
// On one page of three it is that page's own text and stays in the body.
TEST(TextLayerTest, StampRepeatedOnThePagesIsAWatermark) {
  const std::string stamp = "0.75 g BT /F2 72 Tf 0.7071 0.7071 -0.7071 0.7071 180 250 Tm (DRAFT) Tj ET 0 g\n";
  for (const bool everyPage : {true, false}) {
    std::vector<FixturePage> pages(3);
    for (size_t i = 0; i < pages.size(); ++i) {
      pages[i].content = CourierLines(72, 700, {"Body text of page " + std::to_string(i + 1) + "."});
      if (everyPage || i == 1) pages[i].content += stamp;
    }
    TempDir dir;
    WriteFile(dir / "in.pdf", BuildPdf(pages));
    const ConvertResult result = ConvertFile(dir / "in.pdf", dir / "out.docx", Options{});
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(CheckDocx(dir / "out.docx"), "");
    const std::string document = ReadZipMember(dir / "out.docx", "word/document.xml");
    EXPECT_EQ(Has(document, "DRAFT"), !everyPage) << everyPage;
    EXPECT_EQ(Has(document, "<w:headerReference w:type=\"default\" r:id=\"rIdHeader1\"/>"), everyPage);
    if (!everyPage) continue;
    EXPECT_FALSE(Has(document, "footerReference"));  // a watermark needs no footer
    const std::string header = ReadZipMember(dir / "out.docx", "word/header1.xml");
    for (const char* shown : {"string=\"DRAFT\"", "rotation:315;", "fillcolor=\"#BFBFBF\"", "z-index:-"}) {
      EXPECT_TRUE(Has(header, shown)) << shown << "\n" << header;
    }
  }
}

// Text beside the visible page (slides park overlays there) is not body text;
// what the crop box shows is.
TEST(TextLayerTest, TextOutsideTheVisibleAreaIsLeftOut) {
  FixturePage page;
  page.content = CourierLines(72, 700, {"Text on the page stays."}) +
                 CourierLines(-400, 700, {"Parked to the left of the page."}) +
                 CourierLines(700, 500, {"Parked to the right."}) +
                 CourierLines(72, 900, {"Above the crop box."});
  PdfWriter writer;
  std::string pdf = BuildPdfWith({page}, writer);
  // The page shows only its media box cut by a crop box 800 points high (the
  // cross-reference offsets move; PDFium rebuilds the table).
  const size_t box = pdf.find("/MediaBox [0 0 612 792]");
  ASSERT_NE(box, std::string::npos);
  pdf.replace(box, 23, "/MediaBox [-500 0 1200 1000] /CropBox [0 0 612 800]");
  const Converted c = ConvertPdf(pdf);
  ASSERT_TRUE(c.result.ok) << c.result.error;
  EXPECT_EQ(Texts(c), (std::vector<std::string>{"Text on the page stays."}));
}

// Text drawn squeezed (horizontal scaling) or set apart (character
// spacing) keeps its look in the runs; text the page does not show
// (invisible, or clipping alone) is no text of the document. A page whose
// only text is invisible shows what it draws: it is taken as a scan.
TEST(TextLayerTest, ScaledSpacedAndInvisibleText) {
  FixturePage page;
  page.content = "BT /F3 12 Tf 72 700 Td (Plain words come first.) Tj ET\n"
                 "BT /F3 12 Tf 50 Tz 72 660 Td (Squeezed words follow.) Tj ET\n"
                 "BT /F3 12 Tf 100 Tz 2 Tc 72 620 Td (Spaced words come last.) Tj ET\n"
                 "BT /F3 12 Tf 0 Tc 3 Tr 72 580 Td (Hidden layer one) Tj ET\n"
                 "BT /F3 12 Tf 7 Tr 72 560 Td (Hidden layer two) Tj ET\n";
  const Converted c = ConvertPdf(BuildPdf({page}));
  ASSERT_TRUE(c.result.ok) << c.result.error;
  EXPECT_EQ(Texts(c), (std::vector<std::string>{"Plain words come first.", "Squeezed words follow.",
                                                "Spaced words come last."}));
  EXPECT_FALSE(Has(c.paragraphs[0].markup, "<w:w "));
  EXPECT_FALSE(Has(c.paragraphs[0].markup, "<w:spacing w:val"));
  EXPECT_TRUE(Has(c.paragraphs[1].markup, "<w:w w:val=\"50\"/>"));
  EXPECT_FALSE(Has(c.paragraphs[1].markup, "<w:spacing w:val"));
  EXPECT_TRUE(Has(c.paragraphs[2].markup, "<w:spacing w:val=\"40\"/>"));  // 2 pt after each character
  EXPECT_FALSE(Has(c.paragraphs[2].markup, "<w:w "));
  EXPECT_FALSE(Has(c.documentXml, "Hidden"));

  FixturePage scan;
  scan.content = "0.5 g 72 72 468 648 re f\n"
                 "BT /F3 12 Tf 3 Tr 72 700 Td (The scan's recognised words.) Tj ET\n";
  const Converted scanned = ConvertPdf(BuildPdf({scan}));
  ASSERT_TRUE(scanned.result.ok) << scanned.result.error;
  EXPECT_FALSE(Has(scanned.documentXml, "recognised"));
  EXPECT_TRUE(Has(scanned.documentXml, "<w:drawing>"));
}

// Three pages of one double-spaced text (24 pt from baseline to baseline)
// running from an inch below the top to an inch above the bottom: the lines
// keep their pitch, the section its margins, and where LibreOffice is
// installed the document it renders has the PDF's three pages.
TEST(TextLayerTest, DoubleSpacedPagesKeepTheirPitchMarginsAndPageCount) {
  std::vector<FixturePage> pages(3);
  const int linesPerPage = 27;  // baselines 720 down to 96
  for (size_t p = 0; p < pages.size(); ++p) {
    for (int i = 0; i < linesPerPage; ++i) {
      // Every line of one width, none repeated on another page (no running header).
      static const char* const kPages[] = {"one", "two", "six"};
      char text[80];
      std::snprintf(text, sizeof text, "%s page line %02d words that run on from line to line and again.",
                    kPages[p], i + 1);
      pages[p].content += TextAt(72, 720 - 24 * i, "F5", 12, text);
    }
  }
  TempDir dir;
  WriteFile(dir / "in.pdf", BuildPdf(pages));
  ASSERT_TRUE(ConvertFile(dir / "in.pdf", dir / "out.docx", Options()).ok);
  const std::string xml = ReadZipMember(dir / "out.docx", "word/document.xml");
  EXPECT_TRUE(Has(xml, "w:line=\"480\" w:lineRule=\"exact\""));
  // Top: the first line's box at the 24 pt pitch; bottom: its lowest mark,
  // less a little room; sides: where the lines start and end (Courier's
  // 7.2 pt advance).
  const std::string margins = xml.substr(xml.find("<w:pgMar "));
  const auto twips = [&margins](const std::string& side) {
    const size_t at = margins.find("w:" + side + "=\"");
    return at == std::string::npos ? -1 : std::stoi(margins.substr(at + side.size() + 4));
  };
  // Courier's marks reach about 2 pt below the baseline.
  EXPECT_NEAR(twips("top"), 20 * (792 - 720 - 24 + 2), 20) << margins;
  EXPECT_NEAR(twips("bottom"), 20 * (96 - 2 - 3), 20) << margins;
  EXPECT_TRUE(Has(margins, "w:left=\"1440\"")) << margins;
  // 612 - 72 - 63 * 7.2 = 86.4 pt, less 2 pt of room
  EXPECT_TRUE(Has(margins, "w:right=\"1688\"")) << margins;

  if (!HaveProgram("soffice") || !HaveProgram("pdfinfo")) {
    GTEST_SKIP() << "LibreOffice or pdfinfo not installed: the page count is not checked";
  }
  const CommandResult rendered = RunCommand(
      {"soffice", "-env:UserInstallation=file://" + (dir / "profile").string(), "--headless",
       "--convert-to", "pdf", "--outdir", (dir / "rendered").string(), (dir / "out.docx").string()});
  ASSERT_EQ(rendered.exitCode, 0) << rendered.err;
  const std::string info = RunCommand({"pdfinfo", (dir / "rendered" / "out.pdf").string()}).out;
  const size_t count = info.find("Pages:");
  ASSERT_NE(count, std::string::npos) << info;
  EXPECT_EQ(std::stoi(info.substr(count + 6)), 3) << info;
}

}  // namespace
}  // namespace leaf::test
