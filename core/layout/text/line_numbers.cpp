// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/text/line_numbers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "core/base/median.h"
#include "core/layout/text/text_scan.h"

namespace leaf {
namespace {

// Digits of one number drawn one after the other: further apart than this
// share of the size they are two numbers.
constexpr double kDigitGap = 0.3;
// A margin number stands further from the text beside it than a word space
// (about a third of the size) and usually a whole size or more.
constexpr double kApartGap = 1.0;
// Glyphs within this share of the number's size from its baseline are on its line.
constexpr double kSameLine = 0.5;
// Numbers of one column line up on their right edge (right-aligned, as
// numbering is usually set) or on their left edge within this share of the size.
constexpr double kAlignTolerance = 0.3;
// Numbering counts every line or every few lines (5 or 10), never more.
constexpr int64_t kLargestStep = 10;
// Numbers longer than this are amounts, years or codes, not line numbers.
constexpr size_t kLongestNumber = 5;
// A number set at most this share of its line's text size looks smaller.
constexpr double kSmallerShare = 0.92;

enum class Side : uint8_t { kNone, kLeft, kRight, kBoth };

struct Glyph {
  double baseline = 0;
  double x0 = 0;
  double x1 = 0;
  double size = 0;
  uint32_t color = 0;
  int number = -1;  // the number it is a digit of, or -1
};

struct Number {
  size_t first = 0;  // its characters, first to last in the page's order
  size_t last = 0;
  double x0 = 0;
  double x1 = 0;
  double baseline = 0;
  double size = 0;
  uint32_t color = 0;
  int64_t value = 0;
  size_t digits = 0;
  Side outer = Side::kNone;    // the side of its line with no text on it
  bool looksOther = false;     // smaller or in another colour than its line
};

bool Upright(const RawChar& c) {
  return c.matrixOk && c.matrixA > 0 && std::fabs(c.matrixB) < 0.05 * c.matrixA &&
         std::fabs(c.matrixC) < 0.05 * c.matrixA;
}

bool Seen(const RawChar& c) { return c.measured && !c.generated && !c.invisible && c.code > 32; }

Glyph GlyphOf(const RawChar& c) {
  Glyph g;
  g.size = FixFontSize(c.fontSize, c.boxOk, c.boxTop - c.boxBottom);
  g.baseline = c.originY;
  g.x0 = c.boxOk ? c.boxLeft : c.originX;
  g.x1 = c.boxOk ? c.boxRight : c.originX + 0.5 * g.size;
  g.color = c.color;
  return g;
}

// The numbers the page draws as digits standing together on one baseline.
std::vector<Number> FindNumbers(const RawPageText& raw, std::vector<Glyph>& glyphs) {
  std::vector<Number> numbers;
  bool open = false;
  for (size_t k = 0; k < raw.chars.size(); ++k) {
    const RawChar& c = raw.chars[k];
    if (!Seen(c)) {
      open = false;
      continue;
    }
    Glyph g = GlyphOf(c);
    const bool digit = c.code >= '0' && c.code <= '9' && Upright(c);
    if (!digit) {
      open = false;
      glyphs.push_back(g);
      continue;
    }
    Number* last = open ? &numbers.back() : nullptr;
    const bool continues = last != nullptr && last->last + 1 == k &&
                           std::fabs(g.baseline - last->baseline) < kDigitGap * last->size &&
                           std::fabs(g.x0 - last->x1) < kDigitGap * last->size;
    if (continues) {
      last->last = k;
      last->x1 = std::max(last->x1, g.x1);
      last->value = last->digits < kLongestNumber + 1 ? last->value * 10 + (c.code - '0') : last->value;
      ++last->digits;
    } else {
      Number n;
      n.first = n.last = k;
      n.x0 = g.x0;
      n.x1 = g.x1;
      n.baseline = g.baseline;
      n.size = g.size;
      n.color = g.color;
      n.value = c.code - '0';
      n.digits = 1;
      numbers.push_back(n);
      open = true;
    }
    g.number = static_cast<int>(numbers.size()) - 1;
    glyphs.push_back(g);
  }
  return numbers;
}

// Where each number stands on its line: on which side its line has no text,
// and whether it is set apart from that text by look.
void PlaceOnLines(std::vector<Number>& numbers, std::vector<Glyph>& glyphs) {
  std::sort(glyphs.begin(), glyphs.end(), [](const Glyph& a, const Glyph& b) { return a.baseline < b.baseline; });
  std::vector<double> sizes;
  for (size_t n = 0; n < numbers.size(); ++n) {
    Number& number = numbers[n];
    if (number.digits > kLongestNumber || number.size <= 0) continue;
    const double reach = kSameLine * number.size;
    auto at = std::lower_bound(glyphs.begin(), glyphs.end(), number.baseline - reach,
                               [](const Glyph& g, double y) { return g.baseline < y; });
    bool left = false;
    bool right = false;
    bool tooClose = false;
    int otherColour = 0;
    sizes.clear();
    for (; at != glyphs.end() && at->baseline <= number.baseline + reach; ++at) {
      if (at->number == static_cast<int>(n)) continue;
      const bool before = at->x1 + at->x0 < number.x0 + number.x1;
      const double gap = before ? number.x0 - at->x1 : at->x0 - number.x1;
      if (gap < kApartGap * number.size) tooClose = true;
      (before ? left : right) = true;
      if (at->number < 0) {
        sizes.push_back(at->size);
        otherColour += at->color != number.color ? 1 : 0;
      }
    }
    if (tooClose) continue;
    number.outer = left && right ? Side::kNone : left ? Side::kRight : right ? Side::kLeft : Side::kBoth;
    if (!sizes.empty()) {
      const double lineSize = UpperMedian(sizes);
      number.looksOther = number.size <= kSmallerShare * lineSize || 2 * otherColour > static_cast<int>(sizes.size());
    }
  }
}

bool OnSide(Side outer, Side side) { return outer == side || outer == Side::kBoth; }

// Marks the numbers of runs within `column` (numbers in top-to-bottom order)
// that count up by one step and stand as margin numbering on `side`.
void MarkRuns(const std::vector<int>& column, const std::vector<Number>& numbers, Side side,
              double textLeft, double textRight, std::vector<bool>& numbering) {
  size_t start = 0;
  while (start < column.size()) {
    size_t end = start + 1;
    const auto valueAt = [&](size_t i) { return numbers[static_cast<size_t>(column[i])].value; };
    if (end < column.size()) {
      const int64_t step = valueAt(end) - valueAt(start);
      if (step >= 1 && step <= kLargestStep) {
        while (end < column.size() && valueAt(end) - valueAt(end - 1) == step) ++end;
      }
    }
    const int count = static_cast<int>(end - start);
    if (count >= kFewestNumberedLines) {
      int otherLook = 0;
      bool beside = true;
      for (size_t i = start; i < end; ++i) {
        const Number& n = numbers[static_cast<size_t>(column[i])];
        otherLook += n.looksOther ? 1 : 0;
        beside = beside && (side == Side::kLeft ? n.x1 < textLeft : n.x0 > textRight);
      }
      // Most of the column set apart by look: a line with no text beside
      // its number (a blank line numbered) has no look to compare.
      const bool apartByLook = 5 * otherLook >= 4 * count;
      if (apartByLook || (beside && count >= kSameLookNumberedLines)) {
        for (size_t i = start; i < end; ++i) numbering[static_cast<size_t>(column[i])] = true;
      }
    }
    start = end;
  }
}

// Finds columns of numbers on `side` lined up on one edge and marks their runs.
void MarkColumns(const std::vector<Number>& numbers, Side side, bool byRightEdge, double textLeft,
                 double textRight, std::vector<bool>& numbering) {
  std::vector<int> candidates;
  for (size_t n = 0; n < numbers.size(); ++n) {
    if (OnSide(numbers[n].outer, side)) candidates.push_back(static_cast<int>(n));
  }
  const auto edge = [&](int n) {
    return byRightEdge ? numbers[static_cast<size_t>(n)].x1 : numbers[static_cast<size_t>(n)].x0;
  };
  std::sort(candidates.begin(), candidates.end(), [&](int a, int b) { return edge(a) < edge(b); });
  size_t start = 0;
  while (start < candidates.size()) {
    size_t end = start + 1;
    while (end < candidates.size() &&
           edge(candidates[end]) - edge(candidates[end - 1]) <=
               std::max(1.0, kAlignTolerance * numbers[static_cast<size_t>(candidates[end])].size)) {
      ++end;
    }
    std::vector<int> column(candidates.begin() + static_cast<std::ptrdiff_t>(start),
                            candidates.begin() + static_cast<std::ptrdiff_t>(end));
    // Top to bottom: PDF baselines grow upwards.
    std::sort(column.begin(), column.end(), [&](int a, int b) {
      return numbers[static_cast<size_t>(a)].baseline > numbers[static_cast<size_t>(b)].baseline;
    });
    if (static_cast<int>(column.size()) >= kFewestNumberedLines) {
      MarkRuns(column, numbers, side, textLeft, textRight, numbering);
    }
    start = end;
  }
}

}  // namespace

std::vector<bool> LineNumberChars(const RawPageText& raw) {
  std::vector<Glyph> glyphs;
  std::vector<Number> numbers = FindNumbers(raw, glyphs);
  if (static_cast<int>(numbers.size()) < kFewestNumberedLines) return {};
  PlaceOnLines(numbers, glyphs);
  // The page's text beside which each side's numbers would stand: every
  // glyph but those of numbers that may be that side's numbering.
  double textLeft = std::numeric_limits<double>::max();
  double textRight = std::numeric_limits<double>::lowest();
  for (const Glyph& g : glyphs) {
    const Side outer = g.number >= 0 ? numbers[static_cast<size_t>(g.number)].outer : Side::kNone;
    if (!OnSide(outer, Side::kLeft)) textLeft = std::min(textLeft, g.x0);
    if (!OnSide(outer, Side::kRight)) textRight = std::max(textRight, g.x1);
  }
  std::vector<bool> numbering(numbers.size(), false);
  for (const Side side : {Side::kLeft, Side::kRight}) {
    for (const bool byRightEdge : {true, false}) {
      MarkColumns(numbers, side, byRightEdge, textLeft, textRight, numbering);
    }
  }
  if (std::find(numbering.begin(), numbering.end(), true) == numbering.end()) return {};
  std::vector<bool> chars(raw.chars.size(), false);
  for (size_t n = 0; n < numbers.size(); ++n) {
    if (!numbering[n]) continue;
    for (size_t k = numbers[n].first; k <= numbers[n].last; ++k) chars[k] = true;
  }
  return chars;
}

}  // namespace leaf
