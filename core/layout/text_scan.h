// The PDFium-free half of the character scan: the style table, the open line
// and how each kind of character changes it. The PDFium side (core/pdf)
// reads the values and feeds them in, in the text page's order.
#pragma once

#include <cstdint>
#include <limits>

#include "core/pdf/page_content.h"

namespace leaf {

// The index of `style` in page.styles, appended when no entry matches
// (same font, size within 0.26, bold, italic and colour; text is ignored).
int32_t InternStyle(PageContent& page, const TextRun& style);

// The line under construction and the scan variables beside it.
struct OpenLine {
  TextLine line;
  uint8_t pendingGap = kGapNone;  // separator to give to the next character
  double lastRight = std::numeric_limits<double>::quiet_NaN();  // NaN: none yet
  bool hasBaseline = false;
};

// Moves the open line to page.lines when it has characters and starts a fresh
// one with the scan variables reset.
void FlushLine(OpenLine& open, PageContent& page);

// What the scan does with one code from the text page.
enum class CodeAction {
  kLineBreak,   // CR or LF: the line ends
  kWhitespace,  // space-like: remembered as a pending separator
  kDrop,        // not printable text
  kCharacter,   // goes on, with the (possibly replaced or joined) code
};

// Classifies `code` and rewrites it where needed (2 becomes '-', a surrogate
// pair becomes one code point). pendingHigh carries a high surrogate from one
// call to the next (0 when none); only a completed pair clears it.
CodeAction ClassifyCode(uint32_t& code, uint32_t& pendingHigh);

// A character PDFium generated rather than read from the page: it copies the
// geometry and style of the line's last character, or is dropped when the
// line is still empty.
void AppendGeneratedChar(OpenLine& open, uint32_t code);

// What the text page says about one measured character.
struct MeasuredChar {
  uint32_t code = 0;
  double originX = 0;
  double originY = 0;
  bool boxOk = false;
  double boxLeft = 0;
  double boxTop = 0;
  double boxRight = 0;
  double boxBottom = 0;
  double size = 0;     // after FixFontSize
  int32_t style = 0;   // index from InternStyle
};

// Font size with implausible values replaced: from the box height when the
// box is known, else 10 points. boxHeight is the loose box's top minus bottom.
double FixFontSize(double reported, bool boxOk, float boxHeight);

// Starts a new line at a baseline jump. Run before the character's style is
// interned or appended.
void BreakAtBaselineJump(OpenLine& open, PageContent& page, double originY, double size);

// Appends a measured character: out-of-order and tab-sized gaps, geometry,
// baseline and font size of the line.
void AppendMeasuredChar(OpenLine& open, const MeasuredChar& c);

}  // namespace leaf
