// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/text/text_decorations.h"

#include <algorithm>
#include <vector>

#include "core/model/colour.h"

namespace leaf {
namespace {

// Where a line drawn with text lies, in font sizes above the baseline
// (negative: below). Fonts put their underline from a tenth to a fifth of a
// size below the baseline, and their strike-through about a quarter above
// it, in the middle of the small letters.
constexpr double kLowestUnderline = -0.35;
constexpr double kHighestUnderline = 0.05;
constexpr double kLowestStrike = 0.15;
constexpr double kHighestStrike = 0.45;
// Such a line is thin: at most this share of the size thick.
constexpr double kThickestTextLine = 0.2;
// A fill behind a run covers the baseline and the small letters above it,
// and is about the line's height: it starts at most this far below the
// baseline and ends at least this high and at most this high above it.
constexpr double kLowestFillStart = -0.6;
constexpr double kFillBelowLetters = 0.1;
constexpr double kFillAboveLetters = 0.5;
constexpr double kHighestFillEnd = 1.5;
// A decoration of a run ends near its glyphs: a line or fill reaching
// further past them (in sizes) belongs to something else (a rule of a
// table, a bar behind a whole heading).
constexpr double kLineOverhang = 0.6;
constexpr double kFillOverhang = 0.8;

// The characters of the line whose middles lie within [from, to], as the
// range of their extents; empty (first > last) when none.
struct Covered {
  double x0 = 1e9;
  double x1 = -1e9;
  bool Empty() const { return x0 > x1; }
};

Covered CoveredChars(const TextLine& line, double from, double to) {
  Covered covered;
  for (const TextChar& c : line.chars) {
    const double middle = (c.x0 + c.x1) / 2;
    if (middle < from || middle > to) continue;
    covered.x0 = std::min(covered.x0, c.x0);
    covered.x1 = std::max(covered.x1, c.x1);
  }
  return covered;
}

// Whether something drawn from `from` to `to` runs along the covered glyphs
// and no further than `overhang` past them on either side.
bool Hugs(const Covered& covered, double from, double to, double overhang) {
  return !covered.Empty() && from >= covered.x0 - overhang && to <= covered.x1 + overhang;
}

class Decorator {
 public:
  explicit Decorator(PageContent& page) : page_(page) {}

  void Line(TextLine& line) {
    if (line.angle != 0 || line.chars.empty() || !(line.fontSize > 0)) return;
    const double size = line.fontSize;
    std::vector<TextDecoration> found(line.chars.size());
    bool any = false;
    std::vector<Rule>& rules = page_.rulings.horizontal;
    for (size_t r = 0; r < rules.size(); ++r) {
      const Rule& rule = rules[r];
      if (usedRules_[r] || rule.width > kThickestTextLine * size) continue;
      const double above = (rule.position - line.baseline) / size;
      const bool under = above >= kLowestUnderline && above <= kHighestUnderline;
      const bool through = above >= kLowestStrike && above <= kHighestStrike;
      if (!under && !through) continue;
      if (!Hugs(CoveredChars(line, rule.from, rule.to), rule.from, rule.to, kLineOverhang * size)) {
        continue;
      }
      for (size_t k = 0; k < line.chars.size(); ++k) {
        const TextChar& c = line.chars[k];
        const double middle = (c.x0 + c.x1) / 2;
        if (middle < rule.from || middle > rule.to) continue;
        if (under) {
          found[k].underline = true;
          found[k].underlineColor = rule.color & kWhite;
        } else {
          found[k].strike = true;
        }
      }
      usedRules_[r] = true;
      any = true;
    }
    const std::vector<FilledArea>& fills = page_.rulings.fills;
    for (size_t f = 0; f < fills.size(); ++f) {
      const FilledArea& fill = fills[f];
      if (usedFills_[f] || (fill.color & kWhite) == kWhite) continue;
      const double start = (fill.box.bottom - line.baseline) / size;
      const double end = (fill.box.top - line.baseline) / size;
      if (start < kLowestFillStart || start > kFillBelowLetters || end < kFillAboveLetters ||
          end > kHighestFillEnd) {
        continue;
      }
      if (!Hugs(CoveredChars(line, fill.box.left, fill.box.right), fill.box.left, fill.box.right,
                kFillOverhang * size)) {
        continue;
      }
      for (size_t k = 0; k < line.chars.size(); ++k) {
        const TextChar& c = line.chars[k];
        const double middle = (c.x0 + c.x1) / 2;
        if (middle < fill.box.left || middle > fill.box.right) continue;
        found[k].shaded = true;
        found[k].shading = fill.color & kWhite;
      }
      usedFills_[f] = true;
      any = true;
    }
    if (!any) return;
    for (size_t k = 0; k < line.chars.size(); ++k) {
      if (found[k] != TextDecoration{}) line.chars[k].decoration = IndexOf(found[k]);
    }
  }

  // Takes the rules and fills given to characters out of the page's rulings.
  void Finish() {
    size_t r = 0;
    std::erase_if(page_.rulings.horizontal, [&](const Rule&) { return usedRules_[r++]; });
    size_t f = 0;
    std::erase_if(page_.rulings.fills, [&](const FilledArea&) { return usedFills_[f++]; });
  }

 private:
  int16_t IndexOf(const TextDecoration& decoration) {
    std::vector<TextDecoration>& table = page_.decorations;
    const auto it = std::find(table.begin(), table.end(), decoration);
    if (it != table.end()) return static_cast<int16_t>(it - table.begin());
    if (table.size() >= kMostPageDecorations) return -1;
    table.push_back(decoration);
    return static_cast<int16_t>(table.size() - 1);
  }

  PageContent& page_;
  std::vector<bool> usedRules_ = std::vector<bool>(page_.rulings.horizontal.size(), false);
  std::vector<bool> usedFills_ = std::vector<bool>(page_.rulings.fills.size(), false);
};

}  // namespace

void DecorateCharacters(PageContent& page) {
  if (page.rulings.horizontal.empty() && page.rulings.fills.empty()) return;
  Decorator decorator(page);
  for (TextLine& line : page.lines) decorator.Line(line);
  decorator.Finish();
}

}  // namespace leaf
