// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/paragraphs/block_frames.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/model/colour.h"

namespace leaf {
namespace {

// Coordinates within this (points) count as the same place: what a block
// touches it is still inside.
constexpr double kTouch = 1;
// The sides of a box meet within this distance (points) at its corners.
constexpr double kCornerGap = 3;
// A box as large as this share of the page both ways is the page's border,
// not a paragraph's.
constexpr double kPageBorderShare = 0.8;
// A rule between paragraphs is long: at least this share of the width the
// page's text takes (shorter ones, such as a footnote's separator or a
// signature's line, stay as they were). A paragraph's border runs along its
// whole width.
constexpr double kLongRuleShare = 0.5;
// A paragraph's border starts at its left edge: a rule becomes one only
// where it starts at most this far (points) from the paragraph's left edge
// and runs past its right end.
constexpr double kRuleStartSlack = 12;
// A rule belongs to a paragraph at most this far (points) above or below it.
constexpr double kFarthestRule = 36;
// A fill shades the paragraphs it holds when it fits them: it reaches at
// most this far (points) above the first and below the last. A larger
// panel (a figure's background with a label on it) is no paragraph's.
constexpr double kMostFillPadding = 24;
// A hairline (width 0) is drawn a quarter of a point wide.
constexpr double kHairline = 0.25;

// The shortest long rule for text from `left` to `right`.
double ShortestLongRule(double left, double right) { return kLongRuleShare * (right - left); }

bool Holds(const PageBox& outer, const PageBox& inner) {
  return inner.left >= outer.left - kTouch && inner.right <= outer.right + kTouch &&
         inner.bottom >= outer.bottom - kTouch && inner.top <= outer.top + kTouch;
}

bool InsideAny(const PageBox& box, const std::vector<PageBox>& areas) {
  for (const PageBox& area : areas) {
    if (Holds(area, box)) return true;
  }
  return false;
}

PageBox HorizontalBox(const Rule& rule) { return {rule.from, rule.position, rule.to, rule.position}; }
PageBox VerticalBox(const Rule& rule) { return {rule.position, rule.from, rule.position, rule.to}; }

BorderLine Border(const Rule& rule, double space) {
  return {std::max(rule.width, kHairline), rule.color & kWhite, std::max(space, 0.0)};
}

// The four rules of a box around one block, as indexes into the page's
// horizontal (top, bottom) and vertical (left, right) rules.
struct Box {
  size_t top = 0;
  size_t bottom = 0;
  size_t left = 0;
  size_t right = 0;
  auto operator<=>(const Box&) const = default;
};

class Framer {
 public:
  Framer(const std::vector<PageBox>& blocks, const PageRulings& rulings,
         const std::vector<PageBox>& taken, double pageWidth, double pageHeight)
      : blocks_(blocks),
        rulings_(rulings),
        pageWidth_(pageWidth),
        pageHeight_(pageHeight),
        frames_(blocks.size()),
        usedHorizontal_(rulings.horizontal.size(), false) {
    // Rules and fills of the tables are theirs.
    for (size_t i = 0; i < rulings.horizontal.size(); ++i) {
      if (InsideAny(HorizontalBox(rulings.horizontal[i]), taken)) usedHorizontal_[i] = true;
    }
    for (const Rule& rule : rulings.vertical) {
      verticalFree_.push_back(!InsideAny(VerticalBox(rule), taken));
    }
    for (const FilledArea& fill : rulings.fills) fillFree_.push_back(!InsideAny(fill.box, taken));
  }

  std::vector<BlockFrame> Frames() {
    Shade();
    Boxes();
    Rules();
    return std::move(frames_);
  }

 private:
  // The fill on top of everything else behind the block; a white one
  // covers those below it and leaves the block unshaded.
  void Shade() {
    const std::vector<FilledArea>& fills = rulings_.fills;
    std::vector<bool> fits(fills.size(), false);
    for (size_t f = 0; f < fills.size(); ++f) {
      if (!fillFree_[f]) continue;
      double top = -1e9;
      double bottom = 1e9;
      for (const PageBox& block : blocks_) {
        if (block.Empty() || !Holds(fills[f].box, block)) continue;
        top = std::max(top, block.top);
        bottom = std::min(bottom, block.bottom);
      }
      fits[f] = fills[f].box.top - top <= kMostFillPadding &&
                bottom - fills[f].box.bottom <= kMostFillPadding;
    }
    for (size_t b = 0; b < blocks_.size(); ++b) {
      if (blocks_[b].Empty()) continue;
      const FilledArea* top = nullptr;
      for (size_t f = 0; f < fills.size(); ++f) {
        if (fillFree_[f] && Holds(fills[f].box, blocks_[b])) top = fits[f] ? &fills[f] : nullptr;
      }
      if (top != nullptr && (top->color & kWhite) != kWhite) {
        frames_[b].shaded = true;
        frames_[b].shading = top->color & kWhite;
      }
    }
  }

  // The nearest rule of each side around the block, when the four make a
  // box with nothing ruled across it.
  bool FindBox(const PageBox& block, Box& box) const {
    const std::vector<Rule>& across = rulings_.horizontal;
    const std::vector<Rule>& down = rulings_.vertical;
    bool top = false;
    bool bottom = false;
    bool left = false;
    bool right = false;
    for (size_t i = 0; i < across.size(); ++i) {
      const Rule& r = across[i];
      if (usedHorizontal_[i] || r.from > block.left + kTouch || r.to < block.right - kTouch) continue;
      if (r.position >= block.top - kTouch && (!top || r.position < across[box.top].position)) {
        box.top = i;
        top = true;
      }
      if (r.position <= block.bottom + kTouch &&
          (!bottom || r.position > across[box.bottom].position)) {
        box.bottom = i;
        bottom = true;
      }
    }
    for (size_t i = 0; i < down.size(); ++i) {
      const Rule& r = down[i];
      if (!verticalFree_[i] || r.from > block.bottom + kTouch || r.to < block.top - kTouch) continue;
      if (r.position <= block.left + kTouch && (!left || r.position > down[box.left].position)) {
        box.left = i;
        left = true;
      }
      if (r.position >= block.right - kTouch && (!right || r.position < down[box.right].position)) {
        box.right = i;
        right = true;
      }
    }
    if (!top || !bottom || !left || !right) return false;
    const Rule& t = across[box.top];
    const Rule& b = across[box.bottom];
    const Rule& l = down[box.left];
    const Rule& r = down[box.right];
    const auto spans = [](const Rule& rule, double from, double to) {
      return rule.from <= from + kCornerGap && rule.to >= to - kCornerGap;
    };
    if (!spans(t, l.position, r.position) || !spans(b, l.position, r.position) ||
        !spans(l, b.position, t.position) || !spans(r, b.position, t.position)) {
      return false;
    }
    // Sides that run on past the corners are a grid's: the cell is no box.
    const auto endsAt = [](const Rule& rule, double from, double to) {
      return rule.from >= from - kCornerGap && rule.to <= to + kCornerGap;
    };
    if (!endsAt(t, l.position, r.position) || !endsAt(b, l.position, r.position) ||
        !endsAt(l, b.position, t.position) || !endsAt(r, b.position, t.position)) {
      return false;
    }
    if (r.position - l.position >= kPageBorderShare * pageWidth_ &&
        t.position - b.position >= kPageBorderShare * pageHeight_) {
      return false;
    }
    // A rule across the block's own text makes it part of a grid.
    for (size_t i = 0; i < down.size(); ++i) {
      const Rule& v = down[i];
      if (v.position > l.position + kCornerGap && v.position < r.position - kCornerGap &&
          v.from < block.top && v.to > block.bottom) {
        return false;
      }
    }
    for (const Rule& h : across) {
      if (h.position > block.bottom + kTouch && h.position < block.top - kTouch &&
          h.from < block.right && h.to > block.left) {
        return false;
      }
    }
    return true;
  }

  // Blocks inside one box share its borders, measured from all of them, so
  // that they are drawn as one box around them.
  void Boxes() {
    if (rulings_.vertical.size() < 2 || rulings_.horizontal.size() < 2) return;
    std::map<Box, std::vector<size_t>> boxes;
    for (size_t b = 0; b < blocks_.size(); ++b) {
      Box box;
      if (!blocks_[b].Empty() && FindBox(blocks_[b], box)) boxes[box].push_back(b);
    }
    for (const auto& [box, members] : boxes) {
      PageBox held = blocks_[members.front()];
      for (size_t b : members) {
        held = {std::min(held.left, blocks_[b].left), std::min(held.bottom, blocks_[b].bottom),
                std::max(held.right, blocks_[b].right), std::max(held.top, blocks_[b].top)};
      }
      const Rule& t = rulings_.horizontal[box.top];
      const Rule& b = rulings_.horizontal[box.bottom];
      const Rule& l = rulings_.vertical[box.left];
      const Rule& r = rulings_.vertical[box.right];
      for (size_t member : members) {
        BlockFrame& frame = frames_[member];
        frame.top = Border(t, t.position - held.top);
        frame.bottom = Border(b, held.bottom - b.position);
        frame.left = Border(l, held.left - l.position);
        frame.right = Border(r, r.position - held.right);
      }
      usedHorizontal_[box.top] = true;
      usedHorizontal_[box.bottom] = true;
    }
  }

  // A long rule with no text on it: the bottom border of the paragraph
  // above it or the top border of the one below, whichever is nearer.
  void Rules() {
    double textLeft = 1e9;
    double textRight = -1e9;
    for (const PageBox& block : blocks_) {
      if (block.Empty()) continue;
      textLeft = std::min(textLeft, block.left);
      textRight = std::max(textRight, block.right);
    }
    if (!(textRight > textLeft)) return;
    const double shortest = ShortestLongRule(textLeft, textRight);
    for (size_t i = 0; i < rulings_.horizontal.size(); ++i) {
      const Rule& rule = rulings_.horizontal[i];
      if (usedHorizontal_[i] || rule.to - rule.from < shortest) continue;
      size_t above = blocks_.size();
      size_t below = blocks_.size();
      double aboveGap = kFarthestRule;
      double belowGap = kFarthestRule;
      bool crossesText = false;
      for (size_t b = 0; b < blocks_.size(); ++b) {
        const PageBox& block = blocks_[b];
        if (block.Empty() || block.right < rule.from || block.left > rule.to) continue;
        if (rule.position < block.top + kTouch && rule.position > block.bottom - kTouch) {
          crossesText = true;
          break;
        }
        if (block.bottom >= rule.position && block.bottom - rule.position <= aboveGap) {
          above = b;
          aboveGap = block.bottom - rule.position;
        }
        if (block.top <= rule.position && rule.position - block.top <= belowGap) {
          below = b;
          belowGap = rule.position - block.top;
        }
      }
      if (crossesText) continue;
      const auto fits = [&rule](const PageBox& block) {
        return std::abs(rule.from - block.left) <= kRuleStartSlack && rule.to >= block.right - kTouch;
      };
      if (above < blocks_.size() && !fits(blocks_[above])) above = blocks_.size();
      if (below < blocks_.size() && !fits(blocks_[below])) below = blocks_.size();
      if (above < blocks_.size() && (below == blocks_.size() || aboveGap <= belowGap) &&
          !(frames_[above].bottom.width > 0)) {
        frames_[above].bottom = Border(rule, aboveGap);
        usedHorizontal_[i] = true;
      } else if (below < blocks_.size() && !(frames_[below].top.width > 0)) {
        frames_[below].top = Border(rule, belowGap);
        usedHorizontal_[i] = true;
      }
    }
  }

  const std::vector<PageBox>& blocks_;
  const PageRulings& rulings_;
  double pageWidth_ = 0;
  double pageHeight_ = 0;
  std::vector<BlockFrame> frames_;
  std::vector<bool> usedHorizontal_;
  std::vector<bool> verticalFree_;
  std::vector<bool> fillFree_;
};

}  // namespace

void MakeRoomForBorders(TextBlock& block) {
  const auto room = [](const BorderLine& border) {
    return border.width > 0 ? std::clamp(border.space, 0.0, kWidestBorderSpace) + border.width : 0.0;
  };
  block.spaceBefore = std::max(0.0, block.spaceBefore - room(block.frame.top));
  block.spaceAfter = std::max(0.0, block.spaceAfter - room(block.frame.bottom));
}

std::vector<size_t> LinesAfterRules(const std::vector<TextLine>& lines, const PageRulings& rulings) {
  std::vector<size_t> breaks;
  if (rulings.horizontal.empty() || lines.size() < 2) return breaks;
  double left = 1e9;
  double right = -1e9;
  for (const TextLine& line : lines) {
    left = std::min(left, line.x0);
    right = std::max(right, line.x1);
  }
  const double shortest = ShortestLongRule(left, right);
  for (size_t i = 1; i < lines.size(); ++i) {
    const TextLine& above = lines[i - 1];
    const TextLine& below = lines[i];
    if (above.angle != 0 || below.angle != 0) continue;
    for (const Rule& rule : rulings.horizontal) {
      if (rule.to - rule.from >= shortest && rule.position < above.bottom &&
          rule.position > below.top && rule.from < std::min(above.x1, below.x1) &&
          rule.to > std::max(above.x0, below.x0)) {
        breaks.push_back(i);
        break;
      }
    }
  }
  return breaks;
}

std::vector<BlockFrame> FrameBlocks(const std::vector<PageBox>& blocks, const PageRulings& rulings,
                                    const std::vector<PageBox>& taken, double pageWidth,
                                    double pageHeight) {
  return Framer(blocks, rulings, taken, pageWidth, pageHeight).Frames();
}

}  // namespace leaf
