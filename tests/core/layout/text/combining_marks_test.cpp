// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/text/combining_marks.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace leaf
