// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/text/combining_marks.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace leaf {
namespace {

// A character drawn at x by text object `object`.
RawChar Drawn(uint32_t code, double x, uint32_t object = 1) {
  RawChar c;
  c.code = code;
  c.measured = true;
  c.originX = x;
  c.boxOk = true;
  c.boxLeft = static_cast<float>(x);
  c.boxRight = static_cast<float>(x + 5);
  c.textObject = object;
  return c;
}

std::vector<int32_t> Letters(const std::vector<RawChar>& chars) {
  RawPageText raw;
  raw.chars = chars;
  return MarkLetters(raw);
}

constexpr uint32_t kFatha = 0x064E;
constexpr uint32_t kBeh = 0x0628;
constexpr uint32_t kTeh = 0x062A;

TEST(MarkLettersTest, ReadsTheLetterOfAMarkFromTheDrawingOrder) {
  // Right-to-left text drawn left to right, as shaping engines lay it out:
  // each mark comes just before its letter.
  EXPECT_EQ(Letters({Drawn(kTeh, 95), Drawn(kFatha, 100), Drawn(kBeh, 100)}),
            (std::vector<int32_t>{-1, 2, -1}));
  // Drawn in reading order (right to left), the mark follows its letter.
  EXPECT_EQ(Letters({Drawn(kBeh, 100), Drawn(kFatha, 100), Drawn(kTeh, 95)}),
            (std::vector<int32_t>{-1, 0, -1}));
  // Left-to-right text: the letter before, whichever way the run goes on.
  EXPECT_EQ(Letters({Drawn('e', 100), Drawn(0x0301, 100), Drawn('f', 105)}),
            (std::vector<int32_t>{-1, 0, -1}));
  // Punctuation and further marks are passed over.
  EXPECT_EQ(Letters({Drawn(kFatha, 100), Drawn(0x0651, 100), Drawn(':', 97), Drawn(kBeh, 100)}),
            (std::vector<int32_t>{3, 3, -1, -1}));
  // Devanagari: the anusvara after the vowel sign O sits on the sign, not on
  // the letter before both, so the two keep their stored order.
  EXPECT_EQ(Letters({Drawn(0x0932, 100), Drawn(0x094B, 105), Drawn(0x0902, 106)}),
            (std::vector<int32_t>{-1, -1, 1}));
  // A mark drawn by an object of its own, or after a space, keeps its place.
  EXPECT_EQ(Letters({Drawn(kBeh, 100), Drawn(kFatha, 101, 2)}), (std::vector<int32_t>{-1, -1}));
  RawChar space;
  space.code = ' ';
  EXPECT_EQ(Letters({Drawn(kBeh, 100), space, Drawn(kFatha, 101)}),
            (std::vector<int32_t>{-1, -1, -1}));
  // Pages without marks need no list.
  EXPECT_TRUE(Letters({Drawn(kBeh, 100), Drawn(kTeh, 95)}).empty());
}

TextLine LineOf(std::vector<uint32_t> codes, double x, double baseline) {
  TextLine line;
  for (uint32_t code : codes) {
    TextChar c;
    c.codepoint = code;
    c.x0 = c.originX = x;
    c.x1 = x + 6;
    c.size = 12;
    line.chars.push_back(c);
    x += 6;
  }
  line.x0 = line.chars.front().x0;
  line.x1 = line.chars.back().x1;
  line.baseline = baseline;
  line.top = baseline + 9;
  line.bottom = baseline - 3;
  line.fontSize = 12;
  return line;
}

TEST(AttachLoneMarksTest, AMarkOnALineOfItsOwnJoinsTheLettersItSitsOn) {
  PageContent page;
  page.lines.push_back(LineOf({kBeh, kTeh, kBeh}, 100, 500));
  page.lines.push_back(LineOf({0x064D}, 106, 504.3));  // a kasratan set a little high
  page.lines.push_back(LineOf({kFatha}, 300, 504));    // beside no letters
  page.lines.push_back(LineOf({kFatha}, 106, 530));    // too far above
  AttachLoneMarks(page);
  ASSERT_EQ(page.lines.size(), 3u);
  ASSERT_EQ(page.lines[0].chars.size(), 4u);
  EXPECT_EQ(page.lines[0].chars[3].codepoint, 0x064Du);
  EXPECT_TRUE(page.lines[0].reordered);
  EXPECT_DOUBLE_EQ(page.lines[0].top, 513.3);
  EXPECT_EQ(page.lines[1].x0, 300);
  EXPECT_EQ(page.lines[2].baseline, 530);
}

// The line's code points, a separator as ' '.
std::u32string Normalised(const std::vector<std::pair<char32_t, Gap>>& chars) {
  TextLine line;
  for (const auto& [code, gap] : chars) {
    TextChar c;
    c.codepoint = code;
    c.gapBefore = gap;
    line.chars.push_back(c);
  }
  NormaliseMarks(line);
  std::u32string out;
  for (const TextChar& c : line.chars) {
    if (c.gapBefore != Gap::kNone) out += U' ';
    out += static_cast<char32_t>(c.codepoint);
  }
  return out;
}

TEST(NormaliseMarksTest, MarksBehindALetterInCanonicalOrderAndComposed) {
  constexpr Gap n = Gap::kNone;
  constexpr Gap s = Gap::kSpace;
  const struct {
    std::vector<std::pair<char32_t, Gap>> line;
    std::u32string expected;
  } cases[] = {
      // Shadda (class 33) after fatha (30) and kasra (32); marks of one class
      // (two fathas) keep their order.
      {{{U'\u062A', n}, {U'\u0651', n}, {U'\u064E', n}}, U"\u062A\u064E\u0651"},
      {{{U'\u062A', n}, {U'\u0651', n}, {U'\u0650', n}, {U'\u064E', n}}, U"\u062A\u064E\u0650\u0651"},
      // Composed where Unicode has one character: alef with hamza above,
      // e with acute; the mark that does not compose stays behind it.
      {{{U'\u0627', n}, {U'\u064E', n}, {U'\u0654', n}}, U"\u0623\u064E"},
      {{{U'e', n}, {U'\u0301', n}, {U'f', n}}, U"\u00E9f"},
      // A mark of a lower class left standing does not block a later one:
      // the acute still composes past a macron below. After ä, which
      // Unicode has no acute form of, it stays a mark.
      {{{U'e', n}, {U'\u0331', n}, {U'\u0301', n}}, U"\u00E9\u0331"},
      {{{U'a', n}, {U'\u0308', n}, {U'\u0301', n}}, U"\u00E4\u0301"},
      // A mark already composed into its letter is taken apart where another
      // mark goes first: a with macron, then dot below.
      {{{U'\u0101', n}, {U'\u0323', n}}, U"\u1EA1\u0304"},
      // Nothing moves across a separator, nor joins the letter before it;
      // marks standing alone still take their canonical order.
      {{{U'\u062A', n}, {U'\u0651', s}, {U'\u064E', n}}, U"\u062A \u064E\u0651"},
      {{{U'e', n}, {U'\u0301', s}}, U"e \u0301"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(Normalised(c.line) == c.expected) << "case with " << c.line.size() << " characters";
  }
}

}  // namespace
}  // namespace leaf
