// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/text/text_scan.h"

#include <algorithm>
#include <cmath>

#include "core/layout/scripts/char_classes.h"

namespace leaf {
namespace {

constexpr size_t kFewestReservedChars = 8;
// A gap wider than this (in font sizes) between one character's box and the
// next one's origin parts two words even where PDFium put no space: tracked
// letters and kerning stay far below it, while a dropped glyph or a move
// across a column of an answer sheet go beyond it.
constexpr double kWordGapWithoutSeparator = 0.6;
constexpr double kPi = 3.14159265358979323846;
// Text is raised above its line's main text (a superscript) when its
// baseline stands more than this share of the main text's size above the
// main baseline, and it is set at most this share of that size: a note's
// mark stands about a third of the size up, in about two thirds of the size.
constexpr double kRaisedRise = 0.2;
constexpr double kRaisedSize = 0.9;

}  // namespace

bool StandsRaised(double rise, double size, double mainSize) {
  return rise > kRaisedRise * mainSize && size < kRaisedSize * mainSize;
}

int32_t InternStyle(PageContent& page, const TextRun& style) {
  for (size_t i = page.styles.size(); i-- > 0;) {
    const TextRun& entry = page.styles[i];
    if (entry.font == style.font && std::fabs(entry.size - style.size) < 0.26 &&
        entry.bold == style.bold && entry.italic == style.italic && entry.color == style.color &&
        entry.widthPercent == style.widthPercent && entry.letterSpacing == style.letterSpacing &&
        entry.weight == style.weight && entry.weightFamily == style.weightFamily &&
        entry.boldByWeight == style.boldByWeight && entry.control == style.control) {
      return static_cast<int32_t>(i);
    }
  }
  page.styles.push_back(style);
  page.styles.back().text.clear();
  return static_cast<int32_t>(page.styles.size() - 1);
}

void FlushLine(OpenLine& open, PageContent& page) {
  size_t previousChars = open.previousChars;
  if (!open.line.chars.empty()) {
    previousChars = open.line.chars.size();
    page.lines.push_back(std::move(open.line));
  }
  SpareChars* spare = open.spare;
  open = OpenLine();
  open.previousChars = previousChars;
  open.spare = spare;
}

CodeAction ClassifyCode(uint32_t& code, uint32_t& pendingHigh) {
  switch (code) {
    case 13:
    case 10:
      return CodeAction::kLineBreak;
    case 32:
    case 160:
    case 9:
    case 12288:
      return CodeAction::kWhitespace;
    case 2:
      code = '-';  // some producers encode the hyphen as control code 2
      return CodeAction::kCharacter;
    case 173:
      return CodeAction::kDrop;  // soft hyphen
    default:
      break;
  }
  if (code < 32 || (code >= 65533 && code <= 65535)) return CodeAction::kDrop;
  if (code >= 0xD800 && code <= 0xDBFF) {
    pendingHigh = code;
    return CodeAction::kDrop;
  }
  if (code >= 0xDC00 && code <= 0xDFFF) {
    if (pendingHigh == 0) return CodeAction::kDrop;
    code = 0x10000 + (pendingHigh - 0xD800) * 1024 + (code - 0xDC00);
    pendingHigh = 0;
  }
  return CodeAction::kCharacter;
}

void AppendGeneratedChar(OpenLine& open, uint32_t code) {
  if (open.line.chars.empty()) return;
  TextChar c = open.line.chars.back();
  c.codepoint = code;
  c.x0 = c.x1;
  c.originX = c.x1;
  c.gapBefore = open.pendingGap;
  open.pendingGap = Gap::kNone;
  open.line.chars.push_back(c);
}

int QuarterTurnOf(double a, double b) {
  if (std::fabs(a) >= std::fabs(b)) return a >= 0 ? 0 : 2;
  return b > 0 ? 1 : 3;
}

int DominantQuarterTurn(const std::array<int64_t, 4>& counts) {
  int best = 0;
  for (int q = 1; q < 4; ++q) {
    if (counts[q] > counts[best]) best = q;
  }
  return best;
}

double FrameWidth(const TextFrame& frame) {
  return frame.quarterTurns % 2 ? frame.pageHeight : frame.pageWidth;
}

double FrameHeight(const TextFrame& frame) {
  return frame.quarterTurns % 2 ? frame.pageWidth : frame.pageHeight;
}

void ToTextFrame(const TextFrame& frame, MeasuredChar& c) {
  const double w = frame.pageWidth;
  const double h = frame.pageHeight;
  const auto turn = [&](double x, double y, double& outX, double& outY) {
    switch (frame.quarterTurns) {
      case 1: outX = y; outY = w - x; break;
      case 2: outX = w - x; outY = h - y; break;
      case 3: outX = h - y; outY = x; break;
      default: outX = x; outY = y; break;
    }
  };
  if (frame.quarterTurns == 0) return;
  turn(c.originX, c.originY, c.originX, c.originY);
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  turn(c.boxLeft, c.boxBottom, x0, y0);
  turn(c.boxRight, c.boxTop, x1, y1);
  c.boxLeft = static_cast<float>(std::min(x0, x1));
  c.boxRight = static_cast<float>(std::max(x0, x1));
  c.boxBottom = static_cast<float>(std::min(y0, y1));
  c.boxTop = static_cast<float>(std::max(y0, y1));
}

double TurnFromFrame(const TextFrame& frame, double a, double b, double c, double d) {
  if (a * d - b * c < 0) {
    a = d;
    b = -c;
  }
  if (!(std::isfinite(a) && std::isfinite(b)) || (a == 0 && b == 0)) return 0;
  double degrees = std::atan2(b, a) * 180 / kPi - 90.0 * frame.quarterTurns;
  degrees = std::remainder(degrees, 360.0);  // within [-180, 180]
  if (degrees <= -180) degrees += 360;
  return std::fabs(degrees) <= kUprightToleranceDegrees ? 0 : degrees;
}

bool TurnsDiffer(double first, double second) {
  return std::fabs(std::remainder(first - second, 360.0)) > kUprightToleranceDegrees;
}

bool IsDiagonalTurn(double degrees) {
  const double fromQuarter = std::fabs(std::remainder(degrees, 90.0));
  return fromQuarter > kUprightToleranceDegrees;
}

FrameBox TurnIntoOwnFrame(MeasuredChar& c, double degrees, double size) {
  FrameBox box;
  if (c.boxOk) {
    box = {c.boxLeft, c.boxRight, c.boxTop, c.boxBottom};
  } else {
    box = {c.originX, c.originX + 0.5 * size, c.originY + 0.8 * size, c.originY - 0.2 * size};
  }
  const double radians = degrees * kPi / 180;
  const double cosine = std::cos(radians);
  const double sine = std::sin(radians);
  const double x = c.originX;
  const double y = c.originY;
  c.originX = x * cosine + y * sine;
  c.originY = -x * sine + y * cosine;
  c.boxOk = false;
  return box;
}

bool LiesOutside(double left, double bottom, double right, double top, const PageBox& visible) {
  return right < visible.left || left > visible.right || top < visible.bottom || bottom > visible.top;
}

double FixFontSize(double reported, bool boxOk, float boxHeight) {
  double s = reported;
  if (boxOk && (s < 1.5 || s > 500)) s = std::fabs(boxHeight) * 0.85;
  if (s < 1.5) s = 10;
  return s;
}

void BreakAtBaselineJump(OpenLine& open, PageContent& page, double originY, double size) {
  if (open.hasBaseline &&
      std::fabs(originY - open.line.baseline) > 0.6 * std::max(open.line.fontSize, size)) {
    FlushLine(open, page);
  }
}

void AppendMeasuredChar(OpenLine& open, const MeasuredChar& m) {
  TextLine& line = open.line;
  const double s = m.size;
  if (!std::isnan(open.lastRight) && !line.chars.empty()) {
    if (open.lastRight - 0.5 * s > m.originX) line.reordered = true;
    const double gap = m.originX - open.lastRight;
    if (gap > 2.5 * s) {
      open.pendingGap = Gap::kTab;
    } else if (gap > kWordGapWithoutSeparator * s && !IsCombiningMark(m.code) &&
               !(IsCjk(m.code) && IsCjk(line.chars.back().codepoint))) {
      // PDFium gave no space, yet the words stand apart: a glyph without
      // text between them (an answer sheet's box) or a wide move of the
      // pen. A gap between two words is never nothing.
      open.pendingGap = std::max(open.pendingGap, Gap::kSpace);
    }
  }

  TextChar c;
  c.codepoint = m.code;
  c.style = m.style;
  c.link = m.link;
  c.element = m.element;
  c.size = s;
  c.gapBefore = line.chars.empty() ? Gap::kNone : open.pendingGap;
  open.pendingGap = Gap::kNone;
  c.x0 = m.boxOk ? m.boxLeft : m.originX;
  c.x1 = m.boxOk ? m.boxRight : m.originX + 0.5 * s;
  c.originX = m.originX;

  line.fontSize = std::max(line.fontSize, s);
  if (!open.hasBaseline) {
    line.baseline = m.originY;
    open.hasBaseline = true;
    open.mainBaseline = m.originY;
    open.mainSize = s;
  } else if (open.angle == 0) {
    if (StandsRaised(open.mainBaseline - m.originY, open.mainSize, s)) {
      // The line began with raised characters (a note that starts with its
      // mark): its main text starts here.
      for (TextChar& earlier : line.chars) earlier.raised = true;
      open.mainBaseline = m.originY;
      open.mainSize = s;
    } else if (StandsRaised(m.originY - open.mainBaseline, s, open.mainSize)) {
      c.raised = true;
    } else {
      open.mainSize = std::max(open.mainSize, s);
    }
  }
  line.x0 = std::min(line.x0, c.x0);
  line.x1 = std::max(line.x1, c.x1);
  const double top = m.boxOk ? m.boxTop : m.originY + 0.8 * s;
  const double bottom = m.boxOk ? m.boxBottom : m.originY - 0.2 * s;
  line.top = std::max(line.top, top);
  line.bottom = std::min(line.bottom, bottom);
  open.lastRight = c.x1;
  // Room for a line like the one before at once, instead of growing it
  // character by character, in storage an earlier line has given back when
  // there is some; the characters are released when the page's runs are built.
  if (line.chars.capacity() == 0) {
    if (open.spare != nullptr && !open.spare->empty()) {
      line.chars = std::move(open.spare->back());
      open.spare->pop_back();
    }
    line.chars.reserve(std::max(kFewestReservedChars, open.previousChars + open.previousChars / 4));
  }
  line.chars.push_back(c);
}

}  // namespace leaf
