// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/text/form_marks.h"

#include <algorithm>
#include <cmath>

#include "core/base/utf8.h"
#include "core/model/colour.h"

namespace leaf {
namespace {

// A mark's side against the size of the text beside it: a tick box is set
// about as tall as the letters, seldom under half their size or over half
// as tall again.
constexpr double kSmallestMarkShare = 0.4;
constexpr double kLargestMarkShare = 1.5;
// Width over height (or the reverse) of a shape still taken as square or round.
constexpr double kMostStretch = 1.25;
// A square's corners may miss its box's corners by this share of its side
// (rounding, a stroke joined a little short).
constexpr double kCornerSlack = 0.1;
// Points of a single closed outline: a rectangle takes 4 or 5, a circle
// drawn with four or eight curves 13 or 25.
constexpr uint32_t kMostOutlinePoints = 32;
// The word a mark stands before starts within this many text sizes of it
// (a wider gap is a tab stop's, and the mark is then a table's or a
// picture's), and a word it follows ends at least this far before it
// (closer, the shape belongs to that word: a boxed letter, a symbol).
constexpr double kWidestGapAfter = 2.5;
constexpr double kNarrowestGapBefore = 0.15;
// A mark's middle lies between just under the baseline and the top of the
// capitals of the text beside it, in text sizes from the baseline.
constexpr double kLowestMiddle = -0.2;
constexpr double kHighestMiddle = 0.8;
// Something drawn over a mark (a cross, a tick, a dot) is smaller than its
// outline: a shape as large is the outline drawn twice (filled, then
// stroked) and marks nothing.
constexpr double kLargestTickArea = 0.7;
// A tick may stand out of its box (a check drawn with a flourish) by at
// most half its side again.
constexpr double kLargestTickSide = 1.5;
// Grey levels (0-255): an outline filled darker than kFillInk is marked
// (a filled box or button); a tick as light as kPaper marks nothing, and
// a fill as light as kWhiteFill leaves the box empty.
constexpr double kFillInk = 128;
constexpr double kPaper = 200;
constexpr double kWhiteFill = 240;
// Channels (0-255) of a grey fill differ by at most this much: a box filled
// with a colour is a legend's key or a colour swatch, not a form's.
constexpr int kMostGreyChroma = 24;
// More candidate shapes than this on a page make a chart or a pattern, not
// a form: the page is left as it is drawn.
constexpr size_t kMostCandidates = 2000;
// Letters whose baselines lie within this share of their size of each
// other's stand on one line.
constexpr double kSameLine = 0.3;
// Slack, in points, for a path to lie within a mark's box and for a line
// to start at one.
constexpr double kDropSlack = 0.5;

constexpr uint32_t kBallotBox = 0x2610;
constexpr uint32_t kBallotBoxWithX = 0x2612;
constexpr uint32_t kWhiteCircle = 0x25CB;
constexpr uint32_t kFisheye = 0x25C9;

struct Outline {
  size_t object = 0;
  PageBox shape;  // the points' box, stroke left out
  bool round = false;
};

int Chroma(uint32_t rgb) {
  const int r = static_cast<int>((rgb >> 16) & 0xFF);
  const int g = static_cast<int>((rgb >> 8) & 0xFF);
  const int b = static_cast<int>(rgb & 0xFF);
  return std::max({r, g, b}) - std::min({r, g, b});
}

enum class Inside : uint8_t { kEmpty, kMarked, kNoMark };

// What a fill over a whole mark makes of it: white or none leaves it empty,
// black or dark grey marks it, a colour or a mid grey makes it a swatch or
// a chart's key.
Inside InsideOfFill(uint32_t fill) {
  if (Chroma(fill) > kMostGreyChroma) return Inside::kNoMark;
  const double grey = Luma(fill);
  if (grey >= kWhiteFill) return Inside::kEmpty;
  return grey < kFillInk ? Inside::kMarked : Inside::kNoMark;
}

double MiddleX(const PageBox& b) { return (b.left + b.right) / 2; }
double MiddleY(const PageBox& b) { return (b.bottom + b.top) / 2; }

bool Near(double a, double b, double slack) { return std::fabs(a - b) <= slack; }

// Whether the object is one closed, stroked, square or round outline.
bool ReadOutline(const RawPageGraphics& graphics, size_t index, Outline& outline) {
  const RawVectorObject& o = graphics.objects[index];
  if (o.kind != RawVectorKind::kPath || !o.stroked || o.strokeAlpha == 0) return false;
  if (o.segmentCount < 4 || o.storedSegments != static_cast<uint32_t>(o.segmentCount) ||
      o.storedSegments > kMostOutlinePoints) {
    return false;
  }
  const RawSegment* points = graphics.segments.data() + o.firstSegment;
  const uint32_t n = o.storedSegments;
  if (points[0].kind != RawSegmentKind::kMoveTo) return false;
  PageBox box{points[0].x, points[0].y, points[0].x, points[0].y};
  int curves = 0;
  int lines = 0;
  bool closed = false;
  for (uint32_t k = 0; k < n; ++k) {
    const RawSegment& p = points[k];
    if (k > 0 && p.kind == RawSegmentKind::kMoveTo) return false;  // a second shape
    curves += p.kind == RawSegmentKind::kBezierTo ? 1 : 0;
    lines += p.kind == RawSegmentKind::kLineTo ? 1 : 0;
    closed = closed || p.closes;
    box.left = std::min<double>(box.left, p.x);
    box.right = std::max<double>(box.right, p.x);
    box.bottom = std::min<double>(box.bottom, p.y);
    box.top = std::max<double>(box.top, p.y);
  }
  const double side = std::max(box.Width(), box.Height());
  if (box.Empty() || side > kMostStretch * std::min(box.Width(), box.Height())) return false;
  const double slack = kCornerSlack * side;
  closed = closed || (Near(points[n - 1].x, points[0].x, slack) && Near(points[n - 1].y, points[0].y, slack));
  if (!closed) return false;
  if (curves == 0) {
    // Only corners: a diamond or a triangle is no box.
    for (uint32_t k = 0; k < n; ++k) {
      const bool cornerX = Near(points[k].x, box.left, slack) || Near(points[k].x, box.right, slack);
      const bool cornerY = Near(points[k].y, box.bottom, slack) || Near(points[k].y, box.top, slack);
      if (!cornerX || !cornerY) return false;
    }
  }
  outline.object = index;
  outline.shape = box;
  outline.round = curves >= 4 && lines == 0;  // a rounded square has both, and is a box
  return true;
}

// What the page draws in and over the outline: a tick, cross or dot
// (smaller, centred in it, in ink) marks it and widens `box` to take it in;
// a fill, its own or another shape's of its size, leaves it empty, marks it
// or shows it is no form mark (InsideOfFill).
Inside ExamineInside(const RawPageGraphics& graphics, size_t outline, PageBox& box) {
  const RawVectorObject& o = graphics.objects[outline];
  Inside inside = o.filled && o.fillAlpha > 0 ? InsideOfFill(o.fillColor) : Inside::kEmpty;
  const double side = std::max(o.box.Width(), o.box.Height());
  const double area = o.box.Width() * o.box.Height();
  for (size_t k = 0; k < graphics.objects.size() && inside != Inside::kNoMark; ++k) {
    const RawVectorObject& t = graphics.objects[k];
    if (k == outline || t.kind != RawVectorKind::kPath || !o.box.Holds(MiddleX(t.box), MiddleY(t.box)) ||
        t.box.Width() > kLargestTickSide * side || t.box.Height() > kLargestTickSide * side) {
      continue;
    }
    if (t.box.Width() * t.box.Height() >= kLargestTickArea * area) {
      // The outline's fill drawn on its own, or the outline drawn again.
      if (t.filled && t.fillAlpha > 0 && inside == Inside::kEmpty) inside = InsideOfFill(t.fillColor);
      continue;
    }
    const bool ink = (t.stroked && t.strokeAlpha > 0 && Luma(t.strokeColor) < kPaper) ||
                     (t.filled && t.fillAlpha > 0 && Luma(t.fillColor) < kPaper);
    if (!ink) continue;
    inside = Inside::kMarked;
    box = {std::min(box.left, t.box.left), std::min(box.bottom, t.box.bottom),
           std::max(box.right, t.box.right), std::max(box.top, t.box.top)};
  }
  return inside;
}

// Whether the outline shares an edge or overlaps another (not the same
// outline drawn twice): a cell of a grid or one of a stack of swatches;
// a form's boxes stand apart.
bool TouchesAnother(const RawPageGraphics& graphics, const Outline& outline,
                    const std::vector<Outline>& outlines) {
  const PageBox& a = graphics.objects[outline.object].box;
  for (const Outline& other : outlines) {
    if (other.object == outline.object) continue;
    const PageBox& b = graphics.objects[other.object].box;
    const bool overlap = a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
    if (overlap && !a.Holds(MiddleX(b), MiddleY(b)) && !b.Holds(MiddleX(a), MiddleY(a))) return true;
  }
  return false;
}

// A character the marks are measured against: drawn, shown, upright.
struct Letter {
  size_t index = 0;
  double left = 0;
  double right = 0;
  double baseline = 0;
  double size = 0;
};

std::vector<Letter> UprightLetters(const RawPageText& raw) {
  std::vector<Letter> letters;
  for (size_t k = 0; k < raw.chars.size(); ++k) {
    const RawChar& c = raw.chars[k];
    if (c.generated || c.invisible || !c.measured || !MeasuredCode(c.code)) continue;
    if (c.matrixOk && (c.matrixA <= 0 || c.matrixD <= 0 ||
                       std::fabs(c.matrixB) > 0.01 * c.matrixA || std::fabs(c.matrixC) > 0.01 * c.matrixD)) {
      continue;
    }
    const double size = c.fontSize > 0 ? c.fontSize : (c.boxOk ? c.boxTop - c.boxBottom : 0);
    if (!(size > 0)) continue;
    Letter l;
    l.index = k;
    l.size = size;
    l.baseline = c.originY;
    l.left = c.boxOk ? c.boxLeft : c.originX;
    l.right = c.boxOk ? c.boxRight : c.originX + 0.5 * size;
    letters.push_back(l);
  }
  std::sort(letters.begin(), letters.end(),
            [](const Letter& a, const Letter& b) { return a.baseline < b.baseline; });
  return letters;
}

// The letter the outline stands before, or nullptr when it stands before
// none, stands over one or follows one too closely.
const Letter* WordAfter(const Outline& outline, const std::vector<Letter>& letters) {
  const PageBox& s = outline.shape;
  const double side = std::max(s.Width(), s.Height());
  const double middle = (s.bottom + s.top) / 2;
  // The baselines of the text sizes a mark of this side can stand beside.
  const double largest = side / kSmallestMarkShare;
  const auto from = std::lower_bound(letters.begin(), letters.end(), middle - kHighestMiddle * largest,
                                     [](const Letter& l, double y) { return l.baseline < y; });
  const Letter* after = nullptr;
  for (auto it = from; it != letters.end() && it->baseline <= middle - kLowestMiddle * largest; ++it) {
    const Letter& l = *it;
    const double rise = (middle - l.baseline) / l.size;
    if (rise < kLowestMiddle || rise > kHighestMiddle) continue;
    if (side < kSmallestMarkShare * l.size || side > kLargestMarkShare * l.size) continue;
    const double slack = kNarrowestGapBefore * l.size;
    if (l.left < s.right - slack) continue;
    if (l.left - s.right > kWidestGapAfter * l.size) continue;
    if (after == nullptr || l.left < after->left) after = &l;
  }
  if (after == nullptr) return nullptr;
  // Nothing on the word's line stands over the mark or just before it.
  const double s0 = after->size;
  const auto line = std::lower_bound(letters.begin(), letters.end(), after->baseline - kSameLine * s0,
                                     [](const Letter& l, double y) { return l.baseline < y; });
  for (auto it = line; it != letters.end() && it->baseline <= after->baseline + s0; ++it) {
    const Letter& l = *it;
    if (std::fabs(l.baseline - after->baseline) > kSameLine * s0 || &l == after) continue;
    if (l.right > s.left - kNarrowestGapBefore * s0 && l.left < s.right - kNarrowestGapBefore * s0) {
      return nullptr;
    }
  }
  return after;
}

}  // namespace

uint32_t FormMarkCode(FormMarkKind kind) {
  switch (kind) {
    case FormMarkKind::kBox: return kBallotBox;
    case FormMarkKind::kMarkedBox: return kBallotBoxWithX;
    case FormMarkKind::kCircle: return kWhiteCircle;
    case FormMarkKind::kMarkedCircle: return kFisheye;
  }
  return kBallotBox;
}

std::vector<FormMark> FindFormMarks(const RawPageText& raw, const RawPageGraphics& graphics) {
  std::vector<Outline> outlines;
  for (size_t k = 0; k < graphics.objects.size(); ++k) {
    Outline outline;
    if (ReadOutline(graphics, k, outline)) outlines.push_back(outline);
  }
  if (outlines.empty() || outlines.size() > kMostCandidates) return {};
  const std::vector<Letter> letters = UprightLetters(raw);
  std::vector<FormMark> marks;
  for (const Outline& outline : outlines) {
    const RawVectorObject& o = graphics.objects[outline.object];
    // The same outline drawn again (filled, then stroked) is the mark found.
    const auto same = std::find_if(marks.begin(), marks.end(), [&o](const FormMark& m) {
      return m.box.Holds(MiddleX(o.box), MiddleY(o.box));
    });
    if (same != marks.end()) continue;
    const Letter* after = WordAfter(outline, letters);
    if (after == nullptr || TouchesAnother(graphics, outline, outlines)) continue;
    FormMark mark;
    mark.box = o.box;
    mark.before = after->index;
    const Inside inside = ExamineInside(graphics, outline.object, mark.box);
    if (inside == Inside::kNoMark) continue;
    const bool marked = inside == Inside::kMarked;
    if (outline.round) {
      mark.kind = marked ? FormMarkKind::kMarkedCircle : FormMarkKind::kCircle;
    } else {
      mark.kind = marked ? FormMarkKind::kMarkedBox : FormMarkKind::kBox;
    }
    marks.push_back(mark);
  }
  std::stable_sort(marks.begin(), marks.end(), [](const FormMark& a, const FormMark& b) {
    return a.before != b.before ? a.before < b.before : a.box.left < b.box.left;
  });
  return marks;
}

void WriteFormMarks(RawPageText& raw, const std::vector<FormMark>& marks) {
  if (marks.empty()) return;
  std::vector<RawChar> chars;
  chars.reserve(raw.chars.size() + 2 * marks.size());
  size_t next = 0;
  for (size_t k = 0; k < raw.chars.size(); ++k) {
    for (; next < marks.size() && marks[next].before == k; ++next) {
      const FormMark& mark = marks[next];
      // Set in the word's font, size and colour, the mark joins the word's run.
      RawChar c = raw.chars[k];
      c.code = FormMarkCode(mark.kind);
      c.unmapped = false;
      c.textObject = 0;  // drawn by no text object: no letter spacing of one
      c.originX = mark.box.left;
      c.boxOk = true;
      c.boxLeft = static_cast<float>(mark.box.left);
      c.boxRight = static_cast<float>(mark.box.right);
      c.boxBottom = static_cast<float>(mark.box.bottom);
      c.boxTop = static_cast<float>(mark.box.top);
      chars.push_back(c);
      // The answer is a word of its own even when set close to its box.
      RawChar space;
      space.code = ' ';
      space.generated = true;
      chars.push_back(space);
    }
    chars.push_back(raw.chars[k]);
  }
  raw.chars = std::move(chars);
}

void FlagFormMarkLines(PageContent& page) {
  for (TextLine& line : page.lines) {
    if (line.angle != 0 || line.rightToLeft || line.text.empty()) continue;
    const uint32_t first = DecodeUtf8(line.text, 0).codepoint;
    const bool mark = first == kBallotBox || first == kBallotBoxWithX || first == kWhiteCircle || first == kFisheye;
    if (!mark) continue;
    line.startsWithFormMark = std::any_of(page.formMarks.begin(), page.formMarks.end(), [&line](const PageBox& m) {
      return std::fabs(m.left - line.x0) <= kDropSlack && m.bottom < line.top && m.top > line.bottom;
    });
  }
}

void DropFormMarkPaths(RawPageGraphics& graphics, const std::vector<PageBox>& marks) {
  if (marks.empty()) return;
  std::erase_if(graphics.objects, [&marks](const RawVectorObject& o) {
    if (o.kind != RawVectorKind::kPath) return false;
    return std::any_of(marks.begin(), marks.end(), [&o](const PageBox& m) {
      return o.box.left >= m.left - kDropSlack && o.box.right <= m.right + kDropSlack &&
             o.box.bottom >= m.bottom - kDropSlack && o.box.top <= m.top + kDropSlack;
    });
  });
}

}  // namespace leaf
