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
  size_t k = 1;
  while (k < chars.size() && !attached(k)) ++k;
  if (k >= chars.size()) return;  // most lines: no mark behind a letter
  std::vector<TextChar> out(chars.begin(), chars.begin() + static_cast<std::ptrdiff_t>(k - 1));
  out.reserve(chars.size());
  for (size_t base = k - 1; base < chars.size();) {
    size_t end = base + 1;
    while (end < chars.size() && attached(end)) ++end;
    if (end == base + 1) {
      out.push_back(chars[base]);
      base = end;
      continue;
    }
    // The letter and its marks as one piece of text, normalised; each
    // character that comes out keeps the place and style of the character
    // it came from (a new one those of the letter).
    std::u32string text;
    for (size_t i = base; i < end; ++i) text.push_back(static_cast<char32_t>(chars[i].codepoint));
    const std::u32string normal = ToNfc(text);
    for (size_t i = 0; i < normal.size(); ++i) {
      TextChar c = chars[base];
      for (size_t j = base; j < end && i > 0; ++j) {
        if (chars[j].codepoint == normal[i]) c = chars[j];
      }
      c.codepoint = normal[i];
      c.gapBefore = i == 0 ? chars[base].gapBefore : Gap::kNone;
      out.push_back(c);
    }
    base = end;
  }
  chars.swap(out);
}

}  // namespace leaf
