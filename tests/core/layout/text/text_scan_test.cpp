// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/text/text_scan.h"

#include "core/layout/text/line_building.h"

#include <gtest/gtest.h>

#include <cmath>

namespace leaf {
namespace {

// Fills only the style fields of a TextRun and leaves its text empty, so the InternStyle tests
// compare runs that differ in nothing but style.
TextRun Style(const std::string& font, double size, bool bold = false, bool italic = false,
              uint32_t color = 0) {
  TextRun run;
  run.font = font;
  run.size = size;
  run.bold = bold;
  run.italic = italic;
  run.color = color;
  return run;
}

// InternStyle returns the index of a stored style with the same font, size, bold, italic and
// colour, and appends a new entry when there is none. The run's text takes no part: the run
// carrying "ignored" gets index 0, and all six stored entries keep an empty text.
TEST(InternStyleTest, StoresEachDistinctStyleOnce) {
  PageContent page;
  EXPECT_EQ(InternStyle(page, Style("Arial", 11)), 0);
  EXPECT_EQ(InternStyle(page, Style("Arial", 11.5)), 1);
  EXPECT_EQ(InternStyle(page, Style("Arial", 11)), 0);
  EXPECT_EQ(InternStyle(page, Style("Arial", 11, true)), 2);
  EXPECT_EQ(InternStyle(page, Style("Arial", 11, false, true)), 3);
  EXPECT_EQ(InternStyle(page, Style("Arial", 11, false, false, 0xC00000)), 4);
  EXPECT_EQ(InternStyle(page, Style("Times New Roman", 11)), 5);
  TextRun withText = Style("Arial", 11);
  withText.text = "ignored";
  EXPECT_EQ(InternStyle(page, withText), 0);
  ASSERT_EQ(page.styles.size(), 6u);
  for (const TextRun& entry : page.styles) EXPECT_TRUE(entry.text.empty());
}

// Sizes 0.25 apart match (11.25 against 11), but 0.3 apart do not, so 11.3 becomes entry 1. Then
// 11.2 lies within range of both 11 (0.2 away) and 11.3 (0.1 away).
TEST(InternStyleTest, SizesWithinAQuarterPointMatch) {
  PageContent page;
  EXPECT_EQ(InternStyle(page, Style("Arial", 11)), 0);
  EXPECT_EQ(InternStyle(page, Style("Arial", 11.25)), 0);  // |difference| < 0.26
  EXPECT_EQ(InternStyle(page, Style("Arial", 11.3)), 1);
  // The search runs from the last entry back, so the newest match wins.
  EXPECT_EQ(InternStyle(page, Style("Arial", 11.2)), 1);
}

// ClassifyCode rewrites its code argument in place, so each case gives both the expected action
// and the code left behind after the call.
struct CodeCase {
  uint32_t code;
  CodeAction action;
  uint32_t result;
};

TEST(ClassifyCodeTest, SortsCodesAsTheScanNeedsThem) {
  // Code 2 is the only input here whose value changes: it comes back as '-' and is kept as a
  // character. Every other case keeps its code, whether it is a line break, whitespace, a dropped
  // code or a character.
  const CodeCase cases[] = {
      {13, CodeAction::kLineBreak, 13},     {10, CodeAction::kLineBreak, 10},
      {32, CodeAction::kWhitespace, 32},    {160, CodeAction::kWhitespace, 160},
      {9, CodeAction::kWhitespace, 9},      {12288, CodeAction::kWhitespace, 12288},
      {2, CodeAction::kCharacter, '-'},     {173, CodeAction::kDrop, 173},
      {0, CodeAction::kDrop, 0},            {12, CodeAction::kDrop, 12},
      {31, CodeAction::kDrop, 31},          {65533, CodeAction::kDrop, 65533},
      {65535, CodeAction::kDrop, 65535},    {65532, CodeAction::kCharacter, 65532},
      {'A', CodeAction::kCharacter, 'A'},   {0x4E2D, CodeAction::kCharacter, 0x4E2D},
      {0xDC00, CodeAction::kDrop, 0xDC00},  // a low surrogate without its high half
  };
  for (const CodeCase& c : cases) {
    uint32_t code = c.code;
    // A fresh pending half for each case, so no high surrogate carries over from one case into the
    // next.
    uint32_t pendingHigh = 0;
    EXPECT_EQ(ClassifyCode(code, pendingHigh), c.action) << c.code;
    EXPECT_EQ(code, c.result) << c.code;
  }
}

TEST(ClassifyCodeTest, JoinsSurrogatePairs) {
  uint32_t pendingHigh = 0;
  uint32_t code = 0xD83D;
  // A high half alone is dropped and held in pendingHigh until its low half arrives.
  EXPECT_EQ(ClassifyCode(code, pendingHigh), CodeAction::kDrop);
  EXPECT_EQ(pendingHigh, 0xD83Du);
  // Ordinary characters in between do not clear the pending half.
  code = 'x';
  EXPECT_EQ(ClassifyCode(code, pendingHigh), CodeAction::kCharacter);
  code = 0xDE00;
  // The pair joins as 0x10000 + (0xD83D - 0xD800) * 0x400 + (0xDE00 - 0xDC00) = 0x10000 + 0xF400 +
  // 0x200 = 0x1F600, and the pending half is then cleared.
  EXPECT_EQ(ClassifyCode(code, pendingHigh), CodeAction::kCharacter);
  EXPECT_EQ(code, 0x1F600u);
  EXPECT_EQ(pendingHigh, 0u);
  // A second low half finds nothing pending.
  code = 0xDE00;
  EXPECT_EQ(ClassifyCode(code, pendingHigh), CodeAction::kDrop);
  // A newer high half replaces the older one.
  code = 0xD800;
  ClassifyCode(code, pendingHigh);
  code = 0xDBFF;
  ClassifyCode(code, pendingHigh);
  code = 0xDFFF;
  // Only the newer 0xDBFF joins the low half: 0x10000 + 0x3FF * 0x400 + 0x3FF = 0x10FFFF. The
  // older 0xD800 would have given 0x103FF.
  EXPECT_EQ(ClassifyCode(code, pendingHigh), CodeAction::kCharacter);
  EXPECT_EQ(code, 0x10FFFFu);
}

TEST(FixFontSizeTest, ReplacesImplausibleSizes) {
  // When a box is present, a size that is out of range is replaced by 0.85 of the box height: 0.85
  // * 12 = 10.2. Without a box the fallback is 10.
  EXPECT_NEAR(FixFontSize(0.8, true, 12.0f), 10.2, 1e-9);
  EXPECT_EQ(FixFontSize(0.8, false, 12.0f), 10);
  EXPECT_NEAR(FixFontSize(600, true, -20.0f), 17.0, 1e-9);  // the height's absolute value
  EXPECT_EQ(FixFontSize(600, false, 20.0f), 600);         // no box: only small sizes change
  EXPECT_EQ(FixFontSize(11, true, 40.0f), 11);
  // 1.5 and 500 pass unchanged, while 0.8 and 600 are replaced, so both limits lie between those
  // values.
  EXPECT_EQ(FixFontSize(1.5, true, 40.0f), 1.5);
  EXPECT_EQ(FixFontSize(500, true, 40.0f), 500);
  EXPECT_EQ(FixFontSize(0.5, true, 1.0f), 10);  // 0.85 from the box is still too small
}

// Gives a character with a valid box running from 0.2 sizes below the baseline to 0.7 above it,
// starting at x and `width` wide.
MeasuredChar Measured(uint32_t code, double x, double y, double width, double size,
                      int32_t style = 0) {
  MeasuredChar m;
  m.code = code;
  m.originX = x;
  m.originY = y;
  m.boxOk = true;
  m.boxLeft = static_cast<float>(x);
  m.boxRight = static_cast<float>(x + width);
  m.boxBottom = static_cast<float>(y - 0.2 * size);
  m.boxTop = static_cast<float>(y + 0.7 * size);
  m.size = size;
  m.style = style;
  return m;
}

// Feeds one measured character through the scan steps in their order.
void Scan(OpenLine& open, PageContent& page, const MeasuredChar& m) {
  // The baseline check runs before the append, so a character that jumps ends the old line and
  // starts the new one instead of joining the old one.
  BreakAtBaselineJump(open, page, m.originY, m.size);
  AppendMeasuredChar(open, m);
}

TEST(OpenLineTest, AppendsCharactersWithGeometryAndGaps) {
  PageContent page;
  OpenLine open;
  open.pendingGap = Gap::kSpace;  // whitespace before the first character is forgotten
  Scan(open, page, Measured('a', 100, 700, 5, 10));
  open.pendingGap = Gap::kSpace;
  Scan(open, page, Measured('b', 110, 700, 5, 12));
  // b ends at 115 and c starts at 145, a 30 pt gap, so c gets a tab in place of the pending space.
  Scan(open, page, Measured('c', 145, 700.5, 5, 10));  // 30 pt after b: more than 2.5 sizes
  const TextLine& line = open.line;
  ASSERT_EQ(line.chars.size(), 3u);
  EXPECT_EQ(line.chars[0].gapBefore, Gap::kNone);
  EXPECT_EQ(line.chars[1].gapBefore, Gap::kSpace);
  EXPECT_EQ(line.chars[2].gapBefore, Gap::kTab);
  EXPECT_EQ(line.x0, 100);
  EXPECT_EQ(line.x1, 150);
  EXPECT_EQ(line.baseline, 700);  // from the first character only
  // The line's size and height come from the largest character, b at 12: top 708.4 and bottom
  // 697.6, which lie beyond a's 707 and 698 and c's 707.5 and 698.5.
  EXPECT_EQ(line.fontSize, 12);
  EXPECT_FLOAT_EQ(line.top, 700 + 0.7 * 12);
  EXPECT_FLOAT_EQ(line.bottom, 700 - 0.2 * 12);
  EXPECT_FALSE(line.reordered);
  EXPECT_EQ(open.lastRight, 150);
  EXPECT_EQ(open.pendingGap, Gap::kNone);
}

TEST(OpenLineTest, FallsBackToTheOriginWithoutABox) {
  PageContent page;
  OpenLine open;
  MeasuredChar m = Measured('a', 100, 700, 5, 10);
  m.boxOk = false;
  Scan(open, page, m);
  const TextChar& c = open.line.chars[0];
  EXPECT_EQ(c.x0, 100);
  EXPECT_EQ(c.x1, 105);
  // Without a box, top and bottom are set 0.8 and 0.2 sizes from the origin: 700 + 8 and 700 - 2.
  EXPECT_DOUBLE_EQ(open.line.top, 708);
  EXPECT_DOUBLE_EQ(open.line.bottom, 698);
}

TEST(OpenLineTest, BaselineJumpStartsANewLine) {
  PageContent page;
  OpenLine open;
  Scan(open, page, Measured('a', 100, 700, 5, 10));
  // The jump is measured from the line's first baseline, 700, with a limit of 0.6 sizes (6 pt at
  // size 10), so 693.9, 6.1 pt down, breaks the line. The pending space does not carry into the
  // new line.
  Scan(open, page, Measured('b', 106, 706, 5, 10));  // 6 pt: exactly 0.6 sizes, same line
  EXPECT_TRUE(page.lines.empty());
  open.pendingGap = Gap::kSpace;
  Scan(open, page, Measured('c', 112, 693.9, 5, 10));  // 6.1 pt below the first baseline
  ASSERT_EQ(page.lines.size(), 1u);
  EXPECT_EQ(page.lines[0].chars.size(), 2u);
  ASSERT_EQ(open.line.chars.size(), 1u);
  EXPECT_EQ(open.line.chars[0].gapBefore, Gap::kNone);
  EXPECT_EQ(open.line.baseline, 693.9);
}

TEST(OpenLineTest, MarksCharactersThatStartFarLeftOfThePreviousOne) {
  PageContent page;
  OpenLine open;
  Scan(open, page, Measured('a', 100, 700, 5, 10));
  // Reordering is flagged when a character starts more than half its size (5 pt) left of the
  // previous right edge.
  Scan(open, page, Measured('b', 100.5, 700, 5, 10));  // starts 4.5 left of 105: within half a size
  EXPECT_FALSE(open.line.reordered);
  Scan(open, page, Measured('c', 99, 700, 5, 10));  // 6.5 left of 105.5
  EXPECT_TRUE(open.line.reordered);
}

TEST(OpenLineTest, FlushMovesOnlyNonEmptyLinesAndResetsTheScan) {
  PageContent page;
  OpenLine open;
  // Flushing an empty line adds nothing to page.lines.
  FlushLine(open, page);
  EXPECT_TRUE(page.lines.empty());
  Scan(open, page, Measured('a', 100, 700, 5, 10));
  open.pendingGap = Gap::kTab;
  FlushLine(open, page);
  ASSERT_EQ(page.lines.size(), 1u);
  EXPECT_TRUE(open.line.chars.empty());
  // After a flush x0 goes back to 1e9, lastRight to NaN and hasBaseline to false, so the next
  // character sets the line's geometry again from scratch.
  EXPECT_EQ(open.line.x0, 1e9);
  EXPECT_EQ(open.pendingGap, Gap::kNone);
  EXPECT_TRUE(std::isnan(open.lastRight));
  EXPECT_FALSE(open.hasBaseline);
}

// Character storage handed back by the run building is what the next lines
// are written into; what is beyond the bound of kept vectors is freed.
TEST(OpenLineTest, LinesReuseTheStorageOfLinesWhoseRunsAreBuilt) {
  PageContent page;
  page.styles.resize(1);
  SpareChars spare;
  OpenLine open;
  // The open line borrows the pool through a pointer, and BuildRuns fills that same pool.
  open.spare = &spare;
  for (int i = 0; i < 40; ++i) Scan(open, page, Measured('a' + i % 26, 100 + 5 * i, 700, 5, 10));
  FlushLine(open, page);
  ASSERT_EQ(page.lines.size(), 1u);
  const TextChar* storage = page.lines[0].chars.data();
  // BuildRuns writes the text and moves the character vector into the pool as an empty vector with
  // its capacity kept, leaving the line with no storage.
  BuildRuns(page, page.lines[0], spare);
  EXPECT_EQ(page.lines[0].text, "abcdefghijklmnopqrstuvwxyzabcdefghijklmn");
  EXPECT_EQ(page.lines[0].chars.capacity(), 0u);
  ASSERT_EQ(spare.size(), 1u);
  EXPECT_TRUE(spare[0].empty());

  EXPECT_EQ(open.spare, &spare);  // kept across the flush
  Scan(open, page, Measured('z', 100, 600, 5, 10));
  // The first character of the next line takes that vector back from the pool, so it writes into
  // the same memory and the pool is empty again.
  EXPECT_EQ(open.line.chars.data(), storage);
  EXPECT_TRUE(spare.empty());
  ASSERT_EQ(open.line.chars.size(), 1u);
  EXPECT_EQ(open.line.chars[0].codepoint, 'z');

  SpareChars full(512);
  TextLine line;
  line.chars.push_back(open.line.chars[0]);
  // With the pool already holding 512 vectors, this one is not added, yet the line still loses its
  // storage.
  BuildRuns(page, line, full);
  EXPECT_EQ(full.size(), 512u);
  EXPECT_EQ(line.chars.capacity(), 0u);
}

TEST(OpenLineTest, GeneratedCharactersCopyTheLastCharacter) {
  PageContent page;
  OpenLine open;
  // A generated character copies the last one, so with no characters yet there is nothing to copy.
  AppendGeneratedChar(open, '-');  // nothing to copy: dropped
  EXPECT_TRUE(open.line.chars.empty());
  Scan(open, page, Measured('a', 100, 700, 5, 10, 3));
  open.pendingGap = Gap::kSpace;
  AppendGeneratedChar(open, '-');
  ASSERT_EQ(open.line.chars.size(), 2u);
  const TextChar& g = open.line.chars[1];
  EXPECT_EQ(g.codepoint, uint32_t('-'));
  // It copies the last character's style and size, gets zero width at that character's right edge
  // (105) and takes the pending gap, but leaves the line's extent unchanged.
  EXPECT_EQ(g.x0, 105);
  EXPECT_EQ(g.x1, 105);
  EXPECT_EQ(g.style, 3);
  EXPECT_EQ(g.size, 10);
  EXPECT_EQ(g.gapBefore, Gap::kSpace);
  EXPECT_EQ(open.pendingGap, Gap::kNone);
  EXPECT_EQ(open.line.x1, 105);  // the line's geometry is untouched
  EXPECT_EQ(open.lastRight, 105);
}

TEST(TextFrameTest, FindsTheQuarterTurnOfAWritingDirection) {
  // A direction counts in quarter turns, counterclockwise from +x. (1, 0.9) stays at 0 because the
  // x part is the larger one, and the zero vector gives 0.
  EXPECT_EQ(QuarterTurnOf(1, 0), 0);
  EXPECT_EQ(QuarterTurnOf(0, 1), 1);
  EXPECT_EQ(QuarterTurnOf(-1, 0), 2);
  EXPECT_EQ(QuarterTurnOf(0, -1), 3);
  EXPECT_EQ(QuarterTurnOf(1, 0.9), 0);   // slanted text stays upright
  EXPECT_EQ(QuarterTurnOf(0, 0), 0);
  EXPECT_EQ(DominantQuarterTurn({10, 10, 0, 0}), 0);  // a tie keeps the page upright
  EXPECT_EQ(DominantQuarterTurn({10, 11, 0, 0}), 1);
  EXPECT_EQ(DominantQuarterTurn({0, 0, 0, 0}), 0);
  // The counts are indexed by quarter turn, and the largest count wins: 5 for turn 3.
  EXPECT_EQ(DominantQuarterTurn({1, 0, 2, 5}), 3);
}

TEST(TextFrameTest, TurnsTextRunningUpIntoAnUprightFrame) {
  TextFrame frame;
  frame.quarterTurns = 1;
  frame.pageWidth = 600;
  frame.pageHeight = 800;
  // A quarter turn swaps the frame's width and height.
  EXPECT_EQ(FrameWidth(frame), 800);
  EXPECT_EQ(FrameHeight(frame), 600);
  // A glyph of text running up the page at x = 100: its top points to -x.
  MeasuredChar m;
  m.originX = 100;
  m.originY = 300;
  m.boxOk = true;
  m.boxLeft = 92;
  m.boxRight = 102;
  m.boxBottom = 300;
  m.boxTop = 306;
  ToTextFrame(frame, m);
  // For one quarter turn, x' = y and y' = pageWidth - x: the origin (100, 300) goes to (300, 500).
  // The box's bottom and top become its left and right (300, 306), and 600 - 102 and 600 - 92
  // become its bottom and top (498, 508).
  EXPECT_EQ(m.originX, 300);
  EXPECT_EQ(m.originY, 500);
  EXPECT_EQ(m.boxLeft, 300);
  EXPECT_EQ(m.boxRight, 306);
  EXPECT_EQ(m.boxBottom, 498);
  EXPECT_EQ(m.boxTop, 508);
}

TEST(TextFrameTest, TurnsOtherDirectionsIntoThePage) {
  TextFrame frame;
  frame.pageWidth = 600;
  frame.pageHeight = 800;
  MeasuredChar m;
  m.originX = 100;
  m.originY = 300;
  frame.quarterTurns = 2;
  MeasuredChar upsideDown = m;
  ToTextFrame(frame, upsideDown);
  // A half turn mirrors both axes: x' = 600 - 100 and y' = 800 - 300.
  EXPECT_EQ(upsideDown.originX, 500);
  EXPECT_EQ(upsideDown.originY, 500);
  frame.quarterTurns = 3;
  MeasuredChar down = m;
  ToTextFrame(frame, down);
  // Three turns give x' = pageHeight - y = 500 and y' = x = 100. Zero turns leave the point
  // unchanged.
  EXPECT_EQ(down.originX, 500);
  EXPECT_EQ(down.originY, 100);
  frame.quarterTurns = 0;
  MeasuredChar upright = m;
  ToTextFrame(frame, upright);
  EXPECT_EQ(upright.originX, 100);
  EXPECT_EQ(upright.originY, 300);
}

TEST(TurnFromFrameTest, AnglesFromTheCharactersMatrix) {
  const double r = 0.70710678;
  struct Case { int quarterTurns; double a, b, c, d, turn; } cases[] = {
      {0, 12, 0, 0, 12, 0},            // upright at 12 points
      {0, 12, 0, 2.5, 12, 0},          // slanted by a shear: still upright
      {0, 1, 0.05, -0.05, 1, 0},       // a scan askew by 3 degrees
      {0, -1, 0, 0, 1, 0},             // a mirrored glyph
      {0, r, r, -r, r, 45},            // a diagonal stamp
      {0, r, -r, r, r, -45},
      {0, 0, 1, -1, 0, 90},            // a margin note running up
      {1, 0, 1, -1, 0, 0},             // the same in a frame turned with it
      {0, -1, 0, 0, -1, 180},          // upside down
  };
  for (const Case& c : cases) {
    TextFrame frame;
    frame.quarterTurns = c.quarterTurns;
    // The angle follows the glyph's baseline (a, b) relative to the frame. A shear in c, a mirror,
    // and the 0.05 tilt all report 0, so small tilts snap to upright. A frame turned by one
    // quarter cancels the 90 of a note running up.
    EXPECT_NEAR(TurnFromFrame(frame, c.a, c.b, c.c, c.d), c.turn, 0.01) << c.a << " " << c.b;
  }
  EXPECT_TRUE(IsDiagonalTurn(45));
  // Only angles off the quarter-turn axes are diagonal, and 0, 90 and -180 are not.
  EXPECT_TRUE(IsDiagonalTurn(-30));
  EXPECT_FALSE(IsDiagonalTurn(90));
  EXPECT_FALSE(IsDiagonalTurn(-180));
  EXPECT_FALSE(IsDiagonalTurn(0));
  EXPECT_TRUE(TurnsDiffer(0, 45));
  // Angles compare around the circle: 179 and -179 are 2 degrees apart.
  EXPECT_FALSE(TurnsDiffer(179, -179));
}

}  // namespace
}  // namespace leaf
