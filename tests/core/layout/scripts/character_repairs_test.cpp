// SPDX-License-Identifier: BSD-3-Clause
// Characters repaired on a line before its runs are built: spacing accents
// joined with their letters, Latin i in Cyrillic words.
#include <gtest/gtest.h>

#include "core/base/utf8.h"
#include "core/layout/scripts/accent_combining.h"
#include "core/layout/scripts/cyrillic_i.h"

namespace leaf {
namespace {

// A line from (text, x0, width) triples; a space before a character makes
// its separator.
struct Glyph {
  uint32_t code;
  double x0;
  double width;
  Gap gap = Gap::kNone;
};

TextLine LineOf(const std::vector<Glyph>& glyphs) {
  TextLine line;
  for (const Glyph& g : glyphs) {
    TextChar c;
    c.codepoint = g.code;
    c.x0 = g.x0;
    c.x1 = g.x0 + g.width;
    c.size = 10;
    c.gapBefore = g.gap;
    line.chars.push_back(c);
  }
  return line;
}

std::string Text(const TextLine& line) {
  std::string out;
  for (const TextChar& c : line.chars) {
    if (c.gapBefore != Gap::kNone) out += ' ';
    AppendUtf8(out, c.codepoint);
  }
  return out;
}

// Letters 5 points wide from x = 0 on; an accent 4 wide centred over the
// letter it belongs to, drawn before it as TeX does.
TEST(CombineSpacingAccentsTest, TeXAccentsBecomeAccentedLetters) {
  // "M´etro": the acute over the e.
  TextLine metro = LineOf({{'M', 0, 5}, {0xB4, 5.5, 4}, {'e', 5, 5}, {'t', 10, 5}, {'r', 15, 5}, {'o', 20, 5}});
  CombineSpacingAccents(metro);
  EXPECT_EQ(Text(metro), "M\xC3\xA9tro");

  // "x ¨ar": the accent is the first character of its word; its space stays.
  TextLine baren = LineOf({{'x', -10, 5}, {0xA8, 5.5, 4, Gap::kSpace}, {'a', 5, 5}, {'r', 10, 5}});
  CombineSpacingAccents(baren);
  EXPECT_EQ(Text(baren), "x \xC3\xA4r");

  // "Lemaˆıtre": a dotless i under the circumflex is î.
  TextLine lemaitre = LineOf({{'a', 0, 5}, {0x2C6, 5.5, 4}, {0x131, 5, 5}, {'t', 10, 5}});
  CombineSpacingAccents(lemaitre);
  EXPECT_EQ(Text(lemaitre), "a\xC3\xAEt");

  // Accent after its letter (a cedilla under the c), and caron, ring, double acute.
  TextLine others = LineOf({{'c', 0, 5}, {0xB8, 0.5, 4}, {0x2C7, 5.5, 4}, {'s', 5, 5},
                            {0x2DA, 10.5, 4}, {'a', 10, 5}, {0x2DD, 15.5, 4}, {'o', 15, 5}});
  CombineSpacingAccents(others);
  EXPECT_EQ(Text(others), "\xC3\xA7\xC5\xA1\xC3\xA5\xC5\x91");

  // No precomposed letter: the letter and the combining tilde.
  TextLine x = LineOf({{0x2DC, 0.5, 4}, {'x', 0, 5}});
  CombineSpacingAccents(x);
  EXPECT_EQ(Text(x), "x\xCC\x83");
}

TEST(CombineSpacingAccentsTest, AccentsOverNoLetterStay) {
  // Between two letters, over a digit, alone: as they were.
  TextLine between = LineOf({{'a', 0, 5}, {0xB4, 6, 4}, {'b', 11, 5}});
  TextLine digit = LineOf({{0xB4, 0.5, 4}, {'1', 0, 5}});
  TextLine alone = LineOf({{0x60, 0, 5}});
  TextLine quote = LineOf({{0x60, 0, 4}, {0x60, 4, 4}, {'T', 9, 5}});  // TeX's opening quotes
  for (TextLine* line : {&between, &digit, &alone, &quote}) {
    const std::string before = Text(*line);
    CombineSpacingAccents(*line);
    EXPECT_EQ(Text(*line), before);
  }
}

// A line from UTF-8 text; a space makes the next character's separator.
TextLine LineOfText(const std::string& in) {
  TextLine line;
  for (size_t i = 0; i < in.size();) {
    const DecodedUtf8 d = DecodeUtf8(in, i);
    TextChar ch;
    ch.codepoint = d.codepoint;
    if (!line.chars.empty() && line.chars.back().codepoint == ' ') {
      line.chars.pop_back();
      ch.gapBefore = Gap::kSpace;
    }
    line.chars.push_back(ch);
    i += d.length;
  }
  return line;
}

TEST(CyrillicIInCyrillicWordsTest, LatinIBecomesCyrillicOnlyAmongCyrillicLetters) {
  struct Case { const char* in; const char* out; } cases[] = {
      {"\xD0\xA3\xD0\xBA\xD1\x80\xD0\xB0i\xD0\xBD\xD0\xB0", "\xD0\xA3\xD0\xBA\xD1\x80\xD0\xB0\xD1\x96\xD0\xBD\xD0\xB0"},  // Украiна
      {"I\xD0\xB2\xD0\xB0\xD0\xBD", "\xD0\x86\xD0\xB2\xD0\xB0\xD0\xBD"},                                                // Iван
      {"\xD0\xBA\xD0\xBE\xD1\x80\xD0\xB8\xD1\x81\xD0\xBD\xD0\xB8\xD0\xB9 in Kiev", "\xD0\xBA\xD0\xBE\xD1\x80\xD0\xB8\xD1\x81\xD0\xBD\xD0\xB8\xD0\xB9 in Kiev"},
      {"i \xD0\xB2\xD1\x96\xD0\xBD", "i \xD0\xB2\xD1\x96\xD0\xBD"},             // a lone i has no other letters
      {"Wiki\xD0\xBF", "Wiki\xD0\xBF"},                                          // mixed scripts: i beside Latin letters stays
      // TEXнiкiв: a Latin acronym run into a Cyrillic word; the i's between
      // Cyrillic letters are і.
      {"TEX\xD0\xBDi\xD0\xBAi\xD0\xB2", "TEX\xD0\xBD\xD1\x96\xD0\xBA\xD1\x96\xD0\xB2"},
      {"\xD1\x96\xD0\xBC'i", "\xD1\x96\xD0\xBC'i"},                            // the apostrophe ends the word
      {"Linux", "Linux"},
  };
  for (const Case& c : cases) {
    TextLine line = LineOfText(c.in);
    CyrillicIInCyrillicWords(line);
    EXPECT_EQ(Text(line), c.out) << c.in;
  }
}

// Lone i's on a page whose other lines are Ukrainian ("він і вона, і ми"),
// or Russian.
TEST(CyrillicIAsWordTest, LoneIBetweenCyrillicWordsOnUkrainianPages) {
  const std::string ukrainian = "\xD0\xB2\xD1\x96\xD0\xBD \xD1\x96 \xD0\xB2\xD0\xBE\xD0\xBD\xD0\xB0, \xD1\x96 \xD0\xBC\xD0\xB8";
  const std::string russian = "\xD0\xBE\xD0\xBD \xD0\xB8 \xD0\xBE\xD0\xBD\xD0\xB0 \xD1\x8D\xD1\x82\xD0\xBE \xD0\xBC\xD1\x8B";
  struct Case { const char* in; const char* out; } cases[] = {
      // мама i тато, мама, i тато, мама i. / мама i (the line goes on)
      {"\xD0\xBC\xD0\xB0 i \xD1\x82\xD0\xB0", "\xD0\xBC\xD0\xB0 \xD1\x96 \xD1\x82\xD0\xB0"},
      {"\xD0\xBC\xD0\xB0, i \xD1\x82\xD0\xB0", "\xD0\xBC\xD0\xB0, \xD1\x96 \xD1\x82\xD0\xB0"},
      {"\xD0\xBC\xD0\xB0 i.", "\xD0\xBC\xD0\xB0 \xD1\x96."},
      {"\xD0\xBC\xD0\xB0 i", "\xD0\xBC\xD0\xB0 \xD1\x96"},
      {"i \xD1\x82\xD0\xB0", "\xD1\x96 \xD1\x82\xD0\xB0"},
      // Not between Cyrillic words: left alone.
      {"(i) \xD1\x82\xD0\xB0", "(i) \xD1\x82\xD0\xB0"},
      {"Linux i \xD1\x82\xD0\xB0", "Linux i \xD1\x82\xD0\xB0"},
      {"\xD0\xBC\xD0\xB0 i Linux", "\xD0\xBC\xD0\xB0 i Linux"},
      // Capitals: caps text and a sentence's start are І, a Roman numeral stays.
      {"\xD0\x9C\xD0\x90 I \xD0\xA2\xD0\x90", "\xD0\x9C\xD0\x90 \xD0\x86 \xD0\xA2\xD0\x90"},
      {"\xD0\xBC\xD0\xB0. I \xD1\x82\xD0\xB0", "\xD0\xBC\xD0\xB0. \xD0\x86 \xD1\x82\xD0\xB0"},
      {"\xD0\x9F\xD0\xB5\xD1\x82\xD1\x80\xD0\xBE I \xD0\xB1\xD1\x83\xD0\xB2", "\xD0\x9F\xD0\xB5\xD1\x82\xD1\x80\xD0\xBE I \xD0\xB1\xD1\x83\xD0\xB2"},  // Петро I був
  };
  for (const Case& c : cases) {
    std::vector<TextLine> page = {LineOfText(ukrainian), LineOfText(c.in)};
    CyrillicIAsWord(page);
    EXPECT_EQ(Text(page[1]), c.out) << c.in;

    std::vector<TextLine> russianPage = {LineOfText(russian), LineOfText(c.in)};
    CyrillicIAsWord(russianPage);
    EXPECT_EQ(Text(russianPage[1]), c.in) << c.in;
  }

  // An i in a type of its own (a formula's variable) stays.
  std::vector<TextLine> page = {LineOfText(ukrainian), LineOfText("\xD0\xBC\xD0\xB0 i \xD1\x82\xD0\xB0")};
  page[1].chars[2].style = 1;
  CyrillicIAsWord(page);
  EXPECT_EQ(Text(page[1]), "\xD0\xBC\xD0\xB0 i \xD1\x82\xD0\xB0");
}

}  // namespace
}  // namespace leaf
