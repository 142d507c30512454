// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/text/combining_marks.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>

#include "core/layout/scripts/char_classes.h"

namespace leaf {
namespace {

bool IsLetter(uint32_t cp) { return (U_GET_GC_MASK(static_cast<UChar32>(cp)) & U_GC_L_MASK) != 0; }

// A vowel sign of an Indic script that takes room of its own (ो, ा): a mark
// stored after it sits on it, not on the letter before it, so that the two
// signs keep their stored order ("फाइलों", never "फाइलंो").
bool IsSpacingMark(uint32_t cp) {
  return u_charType(static_cast<UChar32>(cp)) == U_COMBINING_SPACING_MARK;
}

// The nearest letter (or spacing vowel sign) from the mark in steps of
// `step`, passing over other marks and over punctuation (a shaped run may
// draw a full stop between a letter and its mark); -1 unless it is measured
// and drawn by the mark's own text object.
int32_t NeighbourLetter(const RawPageText& raw, size_t mark, int step) {
  const RawChar& m = raw.chars[mark];
  for (auto k = static_cast<int64_t>(mark) + step;
       k >= 0 && k < static_cast<int64_t>(raw.chars.size()); k += step) {
    const RawChar& c = raw.chars[static_cast<size_t>(k)];
    if (!c.measured || c.textObject == 0 || c.textObject != m.textObject) return -1;
    if (IsLetter(c.code) || IsSpacingMark(c.code)) return static_cast<int32_t>(k);
  }
  return -1;
}

}  // namespace

std::vector<int32_t> MarkLetters(const RawPageText& raw) {
  std::vector<int32_t> letters;
  for (size_t k = 0; k < raw.chars.size(); ++k) {
    const RawChar& c = raw.chars[k];
    if (!c.measured || c.textObject == 0 || !IsCombiningMark(c.code)) continue;
    if (letters.empty()) letters.assign(raw.chars.size(), -1);
    const int32_t before = NeighbourLetter(raw, k, -1);
    const int32_t after = NeighbourLetter(raw, k, 1);
    if (before < 0 || after < 0) {
      letters[k] = before < 0 ? after : before;
      continue;
    }
    const RawChar& next = raw.chars[static_cast<size_t>(after)];
    const bool drawnLeftToRight = next.originX > raw.chars[static_cast<size_t>(before)].originX;
    letters[k] = drawnLeftToRight && IsRightToLeftLetter(next.code) ? after : before;
  }
  return letters;
}

void PlaceOnLetter(MeasuredChar& mark, const RawChar& letter) {
  mark.originX = letter.originX;
  mark.originY = letter.originY;
  if (mark.boxOk && letter.boxOk) {
    mark.boxLeft = letter.boxLeft;
    mark.boxRight = letter.boxRight;
  }
}

void AttachLoneMarks(PageContent& page) {
  std::vector<TextLine>& lines = page.lines;
  const auto marksOnly = [](const TextLine& line) {
    return !line.chars.empty() &&
           std::all_of(line.chars.begin(), line.chars.end(),
                       [](const TextChar& c) { return IsCombiningMark(c.codepoint); });
  };
  std::vector<bool> attached(lines.size(), false);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!marksOnly(lines[i])) continue;
    const TextLine& marks = lines[i];
    const double centre = (marks.x0 + marks.x1) / 2;
    size_t host = lines.size();
    double nearest = 0;
    for (size_t j = 0; j < lines.size(); ++j) {
      const TextLine& line = lines[j];
      if (j == i || attached[j] || marksOnly(line) || centre < line.x0 || centre > line.x1) continue;
      const double distance = std::fabs(line.baseline - marks.baseline);
      if (distance <= line.fontSize && (host == lines.size() || distance < nearest)) {
        host = j;
        nearest = distance;
      }
    }
    if (host == lines.size()) continue;
    TextLine& line = lines[host];
    line.chars.insert(line.chars.end(), marks.chars.begin(), marks.chars.end());
    line.x0 = std::min(line.x0, marks.x0);
    line.x1 = std::max(line.x1, marks.x1);
    line.top = std::max(line.top, marks.top);
    line.bottom = std::min(line.bottom, marks.bottom);
    line.reordered = true;
    attached[i] = true;
  }
  size_t kept = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (attached[i]) continue;
    if (kept != i) lines[kept] = std::move(lines[i]);
    ++kept;
  }
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(kept), lines.end());
}

void NormaliseMarks(TextLine& line) {
  std::vector<TextChar>& chars = line.chars;
  const auto attached = [&chars](size_t k) {
    return chars[k].gapBefore == Gap::kNone && CombiningClass(chars[k].codepoint) != 0;
  };
  if (std::none_of(chars.begin(), chars.end(),
                   [](const TextChar& c) { return CombiningClass(c.codepoint) != 0; })) {
    return;
  }
  // Canonical order: each stretch of marks behind one character sorted by
  // class, marks of one class keeping their order.
  for (size_t k = 1; k < chars.size();) {
    if (!attached(k)) {
      ++k;
      continue;
    }
    size_t end = k + 1;
    while (end < chars.size() && attached(end)) ++end;
    std::stable_sort(chars.begin() + static_cast<std::ptrdiff_t>(k),
                     chars.begin() + static_cast<std::ptrdiff_t>(end),
                     [](const TextChar& a, const TextChar& b) {
                       return CombiningClass(a.codepoint) < CombiningClass(b.codepoint);
                     });
    k = end;
  }
  // Composition: a mark joins the character before its stretch unless a
  // mark of the same class stands between them.
  std::vector<TextChar> out;
  out.reserve(chars.size());
  size_t base = 0;        // index in `out` of the character the marks sit on
  uint8_t lastClass = 0;  // class of the last mark left standing behind it
  for (size_t k = 0; k < chars.size(); ++k) {
    if (k > 0 && attached(k) && !out.empty()) {
      const uint8_t cls = CombiningClass(chars[k].codepoint);
      const uint32_t composed =
          lastClass < cls ? ComposePair(out[base].codepoint, chars[k].codepoint) : 0;
      if (composed != 0) {
        out[base].codepoint = composed;
        continue;
      }
      lastClass = cls;
      out.push_back(chars[k]);
      continue;
    }
    base = out.size();
    lastClass = 0;
    out.push_back(chars[k]);
  }
  chars.swap(out);
}

}  // namespace leaf
