// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/text/fragment_hosts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <utility>

namespace leaf {
namespace {

// Font sizes below this share one class; they only come from broken pages.
constexpr double kSmallestClassSize = 1.0 / 64;
// Lines beyond these coordinates or sizes are not placed in bands: searched
// lines fall back to trying every earlier line, candidate lines are tried for
// every search. Real pages stay far below.
constexpr double kSearchLimit = 1e9;
constexpr double kBandLimit = 1e10;
// Pages with more raw lines than this use the index.
constexpr size_t kIndexFromLines = 128;

// Merges `line` into `host`: the host takes the larger size, exactly as the
// fit test compares them.
void Grow(FragmentGeometry& host, const FragmentGeometry& line) {
  host.fontSize = std::max(line.fontSize, host.fontSize);
}

// Where a candidate line is kept: in a band of baselines of its font-size
// class, or in the list tried for every search.
struct Slot {
  bool banded = false;
  int exponent = 0;  // class: sizes below 2^exponent (and at least half of it)
  int64_t band = 0;  // floor(baseline / BandWidth(exponent))
  bool operator==(const Slot&) const = default;
};

// Bands are 0.4 class sizes wide: a fit needs the baselines within 0.35
// times the larger size, so for a line no larger than the class only the
// bands next to its own can hold a host.
double ClassSize(int exponent) { return std::ldexp(1.0, exponent); }
double BandWidth(int exponent) { return 0.4 * ClassSize(exponent); }

// Lines of a band are summarised in blocks of this many, by their
// horizontal extent, so that a search skips blocks no host can be in.
constexpr size_t kBlockLines = 32;

// The candidate lines of a page (earlier lines not merged away), indexed by
// font-size class and baseline band. Each band lists its lines in ascending
// order, so a search reads each band from its latest line back and stops at
// the first fit or at the best host found so far; blocks of lines that all
// start too far right or end too far left are passed over whole, so a row
// of fragments side by side on one baseline costs little per search.
class HostIndex {
 public:
  explicit HostIndex(const std::vector<FragmentGeometry>& lines)
      : lines_(lines), slots_(lines.size()) {}

  // Whether Find can answer for this line (finite, moderate values).
  static bool Searchable(const FragmentGeometry& line) {
    return std::fabs(line.baseline) <= kSearchLimit && std::isfinite(line.fontSize) &&
           line.fontSize <= kSearchLimit;
  }

  // The latest candidate that line i fits into, or -1.
  int Find(size_t i) const {
    const FragmentGeometry& line = lines_[i];
    int best = -1;
    for (size_t k = always_.size(); k-- > 0;) {
      const int j = static_cast<int>(always_[k]);
      if (j <= best) break;
      if (FitsInto(line, lines_[static_cast<size_t>(j)])) {
        best = j;
        break;
      }
    }
    for (const auto& [exponent, count] : classLines_) {
      // Hosts of this class are smaller than its class size, so the fit's
      // size is at most the larger of it and the line's own; 0.4 instead of
      // 0.35 leaves room for rounding.
      const double size = std::max(line.fontSize, ClassSize(exponent));
      const double reach = 0.4 * size;
      const double width = BandWidth(exponent);
      const auto low = static_cast<int64_t>(std::floor((line.baseline - reach) / width));
      const auto high = static_cast<int64_t>(std::floor((line.baseline + reach) / width));
      for (auto it = bands_.lower_bound({exponent, low});
           it != bands_.end() && it->first.first == exponent && it->first.second <= high; ++it) {
        TryLatestFit(line, 0.5 * size, it->second, best);
      }
    }
    return best;
  }

  // Line j stays: it becomes a candidate for the lines after it.
  void Add(size_t j) {
    slots_[j] = SlotOf(lines_[j]);
    Insert(j, slots_[j]);
  }

  // Line j received a fragment and may have grown into another class.
  void Update(size_t j) {
    const Slot slot = SlotOf(lines_[j]);
    if (slot == slots_[j]) return;
    Erase(j, slots_[j]);
    slots_[j] = slot;
    Insert(j, slot);
  }

 private:
  using Lines = std::vector<uint32_t>;  // ascending line indices

  // Smallest left and largest right edge of a block of a band's lines
  // (values that are not numbers never fit and are left out).
  struct Extent {
    double minX0 = std::numeric_limits<double>::infinity();
    double maxX1 = -std::numeric_limits<double>::infinity();
    void Add(const FragmentGeometry& g) {
      minX0 = std::min(minX0, g.x0);
      maxX1 = std::max(maxX1, g.x1);
    }
  };

  struct Band {
    Lines lines;
    std::vector<Extent> blocks;  // block b covers lines[b * kBlockLines ...]
  };

  static Slot SlotOf(const FragmentGeometry& line) {
    Slot slot;
    if (!(std::fabs(line.baseline) <= kBandLimit) || !(line.fontSize <= kSearchLimit)) return slot;
    slot.banded = true;
    std::frexp(std::max(line.fontSize, kSmallestClassSize), &slot.exponent);
    slot.band = static_cast<int64_t>(std::floor(line.baseline / BandWidth(slot.exponent)));
    return slot;
  }

  // Raises best to the latest line of the band after it that `line` fits
  // into. `slack` is half the largest size a fit with this band can have: a
  // block whose lines all start more than that right of the line, or all end
  // more than that left of it, holds no host.
  void TryLatestFit(const FragmentGeometry& line, double slack, const Band& band, int& best) const {
    const Lines& lines = band.lines;
    for (size_t end = lines.size(); end > 0;) {
      const size_t block = (end - 1) / kBlockLines;
      const size_t begin = block * kBlockLines;
      const Extent& extent = band.blocks[block];
      if (extent.minX0 - slack > line.x0 || extent.maxX1 + slack < line.x1) {
        if (static_cast<int>(lines[begin]) <= best) return;
        end = begin;
        continue;
      }
      for (size_t k = end; k-- > begin;) {
        const int j = static_cast<int>(lines[k]);
        if (j <= best) return;
        if (FitsInto(line, lines_[static_cast<size_t>(j)])) {
          best = j;
          return;
        }
      }
      end = begin;
    }
  }

  // The block extents of a band from the block holding position `from` on.
  void Summarise(Band& band, size_t from) const {
    const size_t first = from / kBlockLines;
    band.blocks.resize((band.lines.size() + kBlockLines - 1) / kBlockLines);
    for (size_t b = first; b < band.blocks.size(); ++b) {
      Extent extent;
      const size_t end = std::min(band.lines.size(), (b + 1) * kBlockLines);
      for (size_t k = b * kBlockLines; k < end; ++k) extent.Add(lines_[band.lines[k]]);
      band.blocks[b] = extent;
    }
  }

  static void InsertSorted(Lines& list, size_t j) {
    list.insert(std::upper_bound(list.begin(), list.end(), static_cast<uint32_t>(j)),
                static_cast<uint32_t>(j));
  }

  static void EraseSorted(Lines& list, size_t j) {
    const auto it = std::lower_bound(list.begin(), list.end(), static_cast<uint32_t>(j));
    if (it != list.end() && *it == j) list.erase(it);
  }

  void Insert(size_t j, const Slot& slot) {
    if (!slot.banded) {
      InsertSorted(always_, j);
      return;
    }
    Band& band = bands_[{slot.exponent, slot.band}];
    if (band.lines.empty() || band.lines.back() < j) {
      // The usual case: a new line, later than all the band holds.
      band.lines.push_back(static_cast<uint32_t>(j));
      if ((band.lines.size() - 1) % kBlockLines == 0) band.blocks.emplace_back();
      band.blocks.back().Add(lines_[j]);
    } else {
      const auto at = std::upper_bound(band.lines.begin(), band.lines.end(), static_cast<uint32_t>(j));
      const size_t position = static_cast<size_t>(at - band.lines.begin());
      band.lines.insert(at, static_cast<uint32_t>(j));
      Summarise(band, position);
    }
    ++classLines_[slot.exponent];
  }

  void Erase(size_t j, const Slot& slot) {
    if (!slot.banded) {
      EraseSorted(always_, j);
      return;
    }
    const auto found = bands_.find({slot.exponent, slot.band});
    Band& band = found->second;
    const auto at = std::lower_bound(band.lines.begin(), band.lines.end(), static_cast<uint32_t>(j));
    const size_t position = static_cast<size_t>(at - band.lines.begin());
    band.lines.erase(at);
    if (band.lines.empty()) {
      bands_.erase(found);
    } else {
      Summarise(band, position);
    }
    if (--classLines_[slot.exponent] == 0) classLines_.erase(slot.exponent);
  }

  const std::vector<FragmentGeometry>& lines_;
  std::vector<Slot> slots_;
  std::map<std::pair<int, int64_t>, Band> bands_;
  std::map<int, size_t> classLines_;  // candidates per class, only classes that have some
  Lines always_;                      // candidates too large or too far out for bands
};

// The plain search for line i: every earlier line not merged away, nearest first.
int PlainHost(const std::vector<FragmentGeometry>& lines, const std::vector<bool>& mergedAway,
              size_t i) {
  for (size_t j = i; j-- > 0;) {
    if (!mergedAway[j] && FitsInto(lines[i], lines[j])) return static_cast<int>(j);
  }
  return -1;
}

}  // namespace

std::vector<int> FragmentHosts(std::vector<FragmentGeometry> lines) {
  // A page of a few dozen lines is searched faster by trying them all than
  // by building the index.
  if (lines.size() <= kIndexFromLines) return FragmentHostsPlain(std::move(lines));
  const size_t n = lines.size();
  std::vector<int> hosts(n, -1);
  std::vector<bool> mergedAway(n, false);
  HostIndex index(lines);
  for (size_t i = 0; i < n; ++i) {
    const int found = i == 0 ? -1
                      : HostIndex::Searchable(lines[i]) ? index.Find(i)
                                                        : PlainHost(lines, mergedAway, i);
    if (found < 0) {
      index.Add(i);
      continue;
    }
    hosts[i] = found;
    mergedAway[i] = true;
    Grow(lines[static_cast<size_t>(found)], lines[i]);
    index.Update(static_cast<size_t>(found));
  }
  return hosts;
}

std::vector<int> FragmentHostsPlain(std::vector<FragmentGeometry> lines) {
  const size_t n = lines.size();
  std::vector<int> hosts(n, -1);
  std::vector<bool> mergedAway(n, false);
  for (size_t i = 1; i < n; ++i) {
    const int found = PlainHost(lines, mergedAway, i);
    if (found < 0) continue;
    hosts[i] = found;
    mergedAway[i] = true;
    Grow(lines[static_cast<size_t>(found)], lines[i]);
  }
  return hosts;
}

}  // namespace leaf
