// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/tables/rulings_from_graphics.h"

#include <algorithm>
#include <cmath>

#include "core/model/colour.h"

namespace leaf {
namespace {

// Points whose coordinates across differ less than this (points) lie on an
// axis-aligned segment.
constexpr double kAxisTolerance = 0.5;
// Pieces of one rule: on the same line within this distance (points) across,
// and at most this far apart along it.
constexpr double kSameLine = 1;
constexpr double kJoinGap = 1.5;
// An area covering this share of the page both ways is its background.
constexpr double kBackgroundShare = 0.9;
// Curves and slanted strokes smaller than this (points) both ways (rounded
// corners, ticks of a frame) are not drawings.
constexpr double kSmallestDrawing = 6;
// Segments shorter than this (points) are not rules.
constexpr double kShortestRule = 2;

struct Point {
  double x = 0;
  double y = 0;
};

// The overlap of two boxes, with fields in left, bottom, right, top order.
PageBox Intersect(const PageBox& a, const PageBox& b) {
  return {std::max(a.left, b.left), std::max(a.bottom, b.bottom), std::min(a.right, b.right),
          std::min(a.top, b.top)};
}

// Sorts each vector object into `out_` as horizontal or vertical rules, filled areas or drawings.
// The page size is used only for the background test. `out_` is held by reference, so the
// PageRulings must outlive the collector.
class Collector {
 public:
  Collector(double pageWidth, double pageHeight, PageRulings& out)
      : pageWidth_(pageWidth), pageHeight_(pageHeight), out_(out) {}

  void Add(const RawVectorObject& object, const RawPageGraphics& graphics) {
    const PageBox& visible = object.visible;
    // Drops boxes with no extent in either direction. A hairline that is zero wide but tall
    // passes.
    if (!(visible.right > visible.left) && !(visible.top > visible.bottom)) return;
    // Drops boxes whose sides are inverted in either direction.
    if (!(visible.right >= visible.left) || !(visible.top >= visible.bottom)) return;
    if (object.kind == RawVectorKind::kShading) {
      // A shading gives only its box, and that box counts as a drawing unless it covers the page.
      if (!Background(visible)) out_.drawings.push_back(visible);
      return;
    }
    const bool fillShows = object.filled && object.fillAlpha != 0;
    // A white stroke draws nothing visible, so it is ignored. A white fill is kept because it
    // paints over what lies below.
    const bool strokeShows =
        object.stroked && object.strokeAlpha != 0 && object.strokeColor != kWhite;
    if (!fillShows && !strokeShows) return;
    // When the stored points are not all of the segments, or none are stored, strokes are dropped
    // and only a shown fill's box is used.
    if (object.storedSegments != static_cast<uint32_t>(object.segmentCount) ||
        object.storedSegments == 0) {
      // Points not kept: only the box is known.
      if (fillShows) AddFilledBox(visible, object.fillColor);
      return;
    }
    const RawSegment* points = graphics.segments.data() + object.firstSegment;
    size_t start = 0;
    // The loop runs up to storedSegments inclusive, so the last subpath is flushed too. Segments M
    // L L M L split into the subpaths [0,3) and [3,5).
    for (size_t i = 1; i <= object.storedSegments; ++i) {
      if (i == object.storedSegments || points[i].kind == RawSegmentKind::kMoveTo) {
        AddSubpath(points + start, i - start, object, fillShows, strokeShows);
        start = i;
      }
    }
  }

 private:
  // On a 612 by 792 page, a box needs at least 550.8 by 712.8 to count as the background.
  bool Background(const PageBox& box) const {
    return box.Width() >= kBackgroundShare * pageWidth_ &&
           box.Height() >= kBackgroundShare * pageHeight_;
  }

  // A thin box becomes a rule along its longer side, positioned at its centre, with its thickness
  // as the rule's width. A box that is thin both ways but shorter than kShortestRule is dropped. A
  // box that is thick both ways becomes a fill.
  void AddFilledBox(PageBox box, uint32_t color) {
    if (Background(box)) return;
    const double w = box.Width();
    const double h = box.Height();
    if (color == kWhite) {
      // Paints over what lies below; rules in white show nothing.
      if (w > kThickestRule && h > kThickestRule) out_.fills.push_back({box, color});
    } else if (h <= kThickestRule && w > h && w >= kShortestRule) {
      out_.horizontal.push_back({(box.top + box.bottom) / 2, box.left, box.right, h, color});
    } else if (w <= kThickestRule && h > w && h >= kShortestRule) {
      out_.vertical.push_back({(box.left + box.right) / 2, box.bottom, box.top, w, color});
    } else if (w > kThickestRule && h > kThickestRule) {
      out_.fills.push_back({box, color});
    }
  }

  // Only segments within kAxisTolerance of horizontal or vertical give rules, and a negative line
  // width counts as 0.
  void AddStroke(Point a, Point b, const RawVectorObject& object) {
    const PageBox& clip = object.visible;
    const double width = std::max<double>(object.lineWidth, 0);
    if (std::fabs(a.y - b.y) <= kAxisTolerance) {
      const double y = (a.y + b.y) / 2;
      // A segment lying more than its width outside the clip is dropped. Along its length it is
      // cut to the clip: a horizontal from 50 to 300 with clip 100–250 gives 100–250. The cut
      // segment must still be at least kShortestRule long.
      if (y < clip.bottom - width || y > clip.top + width) return;
      const double from = std::max(std::min(a.x, b.x), clip.left);
      const double to = std::min(std::max(a.x, b.x), clip.right);
      if (to - from >= kShortestRule) {
        out_.horizontal.push_back({y, from, to, width, object.strokeColor});
      }
    } else if (std::fabs(a.x - b.x) <= kAxisTolerance) {
      const double x = (a.x + b.x) / 2;
      if (x < clip.left - width || x > clip.right + width) return;
      const double from = std::max(std::min(a.y, b.y), clip.bottom);
      const double to = std::min(std::max(a.y, b.y), clip.top);
      if (to - from >= kShortestRule) {
        out_.vertical.push_back({x, from, to, width, object.strokeColor});
      }
    }
  }

  // Axis-aligned line segments become stroke rules as they are met. Curves and slanted lines mark
  // the subpath as not straight and widen `bent`.
  void AddSubpath(const RawSegment* points, size_t count, const RawVectorObject& object,
                  bool fillShows, bool strokeShows) {
    if (count == 0) return;
    bool straight = true;
    PageBox bounds{points[0].x, points[0].y, points[0].x, points[0].y};
    // The sentinels make the first takeBent set the box to that point.
    PageBox bent{1e9, 1e9, -1e9, -1e9};  // the points of curves and slanted strokes
    const auto takeBent = [&bent](const RawSegment& p) {
      bent = {std::min<double>(bent.left, p.x), std::min<double>(bent.bottom, p.y),
              std::max<double>(bent.right, p.x), std::max<double>(bent.top, p.y)};
    };
    bool closes = false;
    for (size_t i = 0; i < count; ++i) {
      const RawSegment& p = points[i];
      bounds = {std::min<double>(bounds.left, p.x), std::min<double>(bounds.bottom, p.y),
                std::max<double>(bounds.right, p.x), std::max<double>(bounds.top, p.y)};
      closes = closes || p.closes;
      // Point 0 is the subpath's start; each later segment runs from the point before it.
      if (i == 0) continue;
      const RawSegment& q = points[i - 1];
      if (p.kind == RawSegmentKind::kBezierTo) {
        straight = false;
        takeBent(q);
        takeBent(p);
        continue;
      }
      // Only line segments add rules.
      if (p.kind != RawSegmentKind::kLineTo) continue;
      const bool axis = std::fabs(p.x - q.x) <= kAxisTolerance || std::fabs(p.y - q.y) <= kAxisTolerance;
      if (!axis) {
        straight = false;
        takeBent(q);
        takeBent(p);
      } else if (strokeShows) {
        AddStroke({q.x, q.y}, {p.x, p.y}, object);
      }
    }
    // The closing edge back to the subpath's start.
    if (closes && count > 2 && strokeShows) {
      const RawSegment& last = points[count - 1];
      const RawSegment& first = points[0];
      if (std::fabs(last.x - first.x) <= kAxisTolerance ||
          std::fabs(last.y - first.y) <= kAxisTolerance) {
        AddStroke({last.x, last.y}, {first.x, first.y}, object);
      }
    }
    if (!straight && (bent.Width() > kSmallestDrawing || bent.Height() > kSmallestDrawing)) {
      // All bent pieces of one subpath share one box, and the drawing kept is that box clipped to
      // the visible area.
      out_.drawings.push_back(Intersect(bent, object.visible));
    }
    // Only straight subpaths with at least three points give a filled box; a slanted shape such as
    // a triangle does not.
    if (straight && fillShows && count >= 3) {
      AddFilledBox(Intersect(bounds, object.visible), object.fillColor);
    }
  }

  double pageWidth_ = 0;
  double pageHeight_ = 0;
  PageRulings& out_;
};

// Joins the pieces of rules drawn along one line.
void JoinRules(std::vector<Rule>& rules) {
  std::sort(rules.begin(), rules.end(), [](const Rule& a, const Rule& b) {
    return a.position != b.position ? a.position < b.position : a.from < b.from;
  });
  std::vector<Rule> joined;
  for (const Rule& rule : rules) {
    bool merged = false;
    // Rules on one line lie together at the end of the sorted list.
    for (size_t i = joined.size(); i-- > 0;) {
      Rule& other = joined[i];
      // Positions in `joined` never decrease, so once one joined rule lies too far below, every
      // earlier one does too.
      if (rule.position - other.position > kSameLine) break;
      if (rule.from <= other.to + kJoinGap && other.from <= rule.to + kJoinGap) {
        other.from = std::min(other.from, rule.from);
        other.to = std::max(other.to, rule.to);
        other.width = std::max(other.width, rule.width);
        merged = true;
        break;
      }
    }
    if (!merged) joined.push_back(rule);
  }
  rules.swap(joined);
}

// The box must lie within an area, with 1 point of slack on each side.
bool InsideAny(const PageBox& box, const std::vector<PageBox>& areas) {
  for (const PageBox& area : areas) {
    if (box.left >= area.left - 1 && box.right <= area.right + 1 && box.bottom >= area.bottom - 1 &&
        box.top <= area.top + 1) {
      return true;
    }
  }
  return false;
}

}  // namespace

PageRulings CollectRulings(const RawPageGraphics& graphics, double pageWidth, double pageHeight) {
  PageRulings out;
  Collector collector(pageWidth, pageHeight, out);
  for (const RawVectorObject& object : graphics.objects) collector.Add(object, graphics);
  // Rules are joined only after every object is collected, so pieces drawn by separate objects
  // join as well. Fills and drawings are not joined.
  JoinRules(out.horizontal);
  JoinRules(out.vertical);
  return out;
}

void DropRulingsInside(const std::vector<PageBox>& areas, PageRulings& rulings) {
  if (areas.empty()) return;
  // A rule is tested as a box of zero thickness along its line.
  std::erase_if(rulings.horizontal, [&](const Rule& r) {
    return InsideAny({r.from, r.position, r.to, r.position}, areas);
  });
  std::erase_if(rulings.vertical, [&](const Rule& r) {
    return InsideAny({r.position, r.from, r.position, r.to}, areas);
  });
  std::erase_if(rulings.fills, [&](const FilledArea& f) { return InsideAny(f.box, areas); });
  std::erase_if(rulings.drawings, [&](const PageBox& d) { return InsideAny(d, areas); });
}

}  // namespace leaf
