// SPDX-License-Identifier: BSD-3-Clause
// The character scan's steps: the style table, the open line and how each
// kind of character changes it. BuildPageLines (page_lines.h) feeds the raw
// characters in, in the text page's order.
#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include "core/model/page.h"
#include "core/model/raw_text.h"

namespace leaf {

// The index of `style` in page.styles, appended when no entry matches
// (same font, size within 0.26, bold, italic and colour; text is ignored).
int32_t InternStyle(PageContent& page, const TextRun& style);

// The line under construction and the scan variables beside it.
struct OpenLine {
  TextLine line;
  double angle = 0;  // the turn of the line's characters (TextLine::angle)
  // A turned line's box in the page's frame, built from its characters' boxes.
  double frameX0 = 1e9;
  double frameX1 = -1e9;
  double frameTop = -1e9;
  double frameBottom = 1e9;
  Gap pendingGap = Gap::kNone;  // separator to give to the next character
  double lastRight = std::numeric_limits<double>::quiet_NaN();  // NaN: none yet
  bool hasBaseline = false;
  // The baseline and size of the line's main text, against which a
  // character counts as raised (TextChar::raised).
  double mainBaseline = 0;
  double mainSize = 0;
  size_t previousChars = 0;  // characters of the line flushed last: room to reserve for this one
  SpareChars* spare = nullptr;  // storage for the next line's characters, when given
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
  float boxLeft = 0;  // the loose box, in single precision as PDFium gives it
  float boxTop = 0;
  float boxRight = 0;
  float boxBottom = 0;
  double size = 0;     // after FixFontSize
  int32_t style = 0;   // index from InternStyle
  int16_t link = -1;     // see TextChar
  int16_t element = -1;
};

// Text set at a quarter turn (a landscape page printed onto a portrait one,
// or a page displayed rotated) would otherwise give one line per character.
// When most characters of a page run up, down or upside down, every
// character is read in the frame in which that direction runs left to right.
struct TextFrame {
  int quarterTurns = 0;  // 0 as on the page, 1 text runs up, 2 upside down, 3 runs down
  double pageWidth = 612;   // the page's own width and height, before any
  double pageHeight = 792;  // display rotation
  bool columns = false;  // text runs down as CJK columns of upright characters (vertical_text.h)
};

// The quarter turn of a writing direction (a, b): the first row of the
// character's matrix.
int QuarterTurnOf(double a, double b);

// The quarter turn most characters have; 0 unless another one has strictly
// more characters than the upright direction.
int DominantQuarterTurn(const std::array<int64_t, 4>& counts);

// Width and height of the frame (the page's, swapped for an odd quarter turn).
double FrameWidth(const TextFrame& frame);
double FrameHeight(const TextFrame& frame);

// Turns a character's origin and box into the frame.
void ToTextFrame(const TextFrame& frame, MeasuredChar& c);

// Characters within this many degrees of the page's text direction are
// upright; a watermark or a margin note turned further is not (and a page
// scanned a little askew stays upright).
constexpr double kUprightToleranceDegrees = 5;

// The turn of a character's writing direction from the frame's text
// direction, in degrees counterclockwise within (-180, 180]; 0 when it is
// within kUprightToleranceDegrees of upright. The direction is the matrix's
// first row (a, b); for a mirrored glyph (TeX logos reflect letters) it is
// taken square to the glyph's upward row (c, d), so that mirroring alone
// does not turn it.
double TurnFromFrame(const TextFrame& frame, double a, double b, double c, double d);

// Whether two turns differ by more than the tolerance (a character with
// another turn never joins a line).
bool TurnsDiffer(double first, double second);

// Whether a turn is diagonal: not within the tolerance of a quarter turn.
bool IsDiagonalTurn(double degrees);

// Reads a turned character in its own frame: the origin turned back by
// `degrees`, the box left to the origin-based estimate (the loose box of a
// turned glyph says little about its advance). Returns the box it had in the
// page's frame, for the line's own box.
struct FrameBox {
  double x0 = 0;
  double x1 = 0;
  double top = 0;
  double bottom = 0;
};
FrameBox TurnIntoOwnFrame(MeasuredChar& c, double degrees, double size);

// Whether a character's box (or, without one, its estimated place) lies
// wholly outside the page's visible area; both in the page's own coordinates.
bool LiesOutside(double left, double bottom, double right, double top, const PageBox& visible);

// Font size with implausible values replaced: from the box height when the
// box is known, else 10 points. boxHeight is the loose box's top minus bottom.
double FixFontSize(double reported, bool boxOk, float boxHeight);

// Whether text of `size` whose baseline stands `rise` points above that of
// its line's main text, set at `mainSize`, is raised (a superscript).
bool StandsRaised(double rise, double size, double mainSize);

// Starts a new line at a baseline jump. Run before the character's style is
// interned or appended.
void BreakAtBaselineJump(OpenLine& open, PageContent& page, double originY, double size);

// Appends a measured character: out-of-order, word-sized and tab-sized gaps, geometry,
// baseline and font size of the line.
void AppendMeasuredChar(OpenLine& open, const MeasuredChar& c);

}  // namespace leaf
