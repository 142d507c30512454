// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/text/line_building.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/base/utf8.h"
#include "core/layout/scripts/char_classes.h"
#include "core/layout/scripts/presentation_forms.h"
#include "core/layout/text/combining_marks.h"
#include "core/layout/text/fragment_hosts.h"
#include "core/layout/text/text_scan.h"

namespace leaf {
namespace {

// Character vectors kept for reuse: more than a page's usual lines.
constexpr size_t kMostSpareLines = 512;

bool IsCjkPair(const TextChar& a, const TextChar& b) { return IsCjk(a.codepoint) && IsCjk(b.codepoint); }

// Letters of a joined script touch their neighbours within a word (joined
// or not, their glyphs meet or overlap), so a clear gap between two of them
// parts words however tightly a justified line sets its spaces.
constexpr double kJoinedLettersWordGap = 0.1;

bool IsJoinedPair(const TextChar& a, const TextChar& b) {
  return IsJoiningLetter(a.codepoint) && IsJoiningLetter(b.codepoint);
}

}  // namespace

Gap GapByDistance(const TextChar& previous, const TextChar& c, double distance) {
  const double s = c.size;
  const bool pair = IsCjkPair(c, previous);
  Gap measured = Gap::kNone;
  if (distance > 2.5 * s) {
    measured = Gap::kTab;
  } else if (distance > (IsJoinedPair(previous, c) ? kJoinedLettersWordGap : 0.18) * s && !pair) {
    measured = Gap::kSpace;
  }
  const Gap kept =
      (distance > 0.05 * s && !pair) ? std::min(c.gapBefore, Gap::kSpace) : Gap::kNone;
  return std::max(measured, kept);
}

void RepairLine(TextLine& line) {
  std::stable_sort(line.chars.begin(), line.chars.end(),
                   [](const TextChar& a, const TextChar& b) { return a.x0 < b.x0; });
  // Combining marks are passed over: a vowel mark drawn across the edge of
  // its letter neither parts the letters around it nor starts a word.
  const TextChar* previous = nullptr;
  for (TextChar& c : line.chars) {
    if (IsCombiningMark(c.codepoint)) {
      c.gapBefore = Gap::kNone;
      continue;
    }
    c.gapBefore = previous == nullptr ? Gap::kNone : GapByDistance(*previous, c, c.x0 - previous->x1);
    previous = &c;
  }
}

namespace {

// The tagged element most of the line's characters belong to (the first of
// equals); -1 when most belong to none. Characters of one element come in
// stretches, so stretches are counted and the few elements kept in a list.
int32_t MostCommonElement(const std::vector<TextChar>& chars) {
  std::vector<std::pair<int16_t, size_t>> counts;
  for (size_t k = 0; k < chars.size();) {
    size_t end = k + 1;
    while (end < chars.size() && chars[end].element == chars[k].element) ++end;
    const int16_t element = chars[k].element;
    auto it = std::find_if(counts.begin(), counts.end(),
                           [element](const auto& entry) { return entry.first == element; });
    if (it == counts.end()) {
      counts.emplace_back(element, end - k);
    } else {
      it->second += end - k;
    }
    k = end;
  }
  const auto best = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
    return a.second < b.second;
  });
  return best->first;
}

}  // namespace

void MergeLineFragments(PageContent& page) {
  std::vector<TextLine>& lines = page.lines;
  const size_t n = lines.size();
  std::vector<FragmentGeometry> geometry(n);
  for (size_t i = 0; i < n; ++i) {
    // A turned line keeps its baseline in its own frame and its box in the
    // page's: it neither takes nor gives fragments (no baseline fits NaN).
    const double baseline =
        lines[i].angle == 0 ? lines[i].baseline : std::numeric_limits<double>::quiet_NaN();
    geometry[i] = {baseline, lines[i].x0, lines[i].x1, lines[i].fontSize};
  }
  const std::vector<int> hosts = FragmentHosts(std::move(geometry));
  std::vector<bool> mergedAway(n, false);
  std::vector<bool> received(n, false);
  for (size_t i = 1; i < n; ++i) {
    const int found = hosts[i];
    if (found < 0) continue;
    TextLine& host = lines[static_cast<size_t>(found)];
    TextLine& fragment = lines[i];
    // A superscript drawn on its own is raised above the line it joins, or
    // the line it starts (a note's mark) above the text that follows.
    if (host.angle == 0 &&
        StandsRaised(fragment.baseline - host.baseline, fragment.fontSize, host.fontSize)) {
      for (TextChar& c : fragment.chars) c.raised = true;
    } else if (host.angle == 0 && StandsRaised(host.baseline - fragment.baseline, host.fontSize,
                                               fragment.fontSize)) {
      for (TextChar& c : host.chars) c.raised = true;
    }
    host.chars.insert(host.chars.end(), fragment.chars.begin(), fragment.chars.end());
    host.top = std::max(host.top, fragment.top);
    host.bottom = std::min(host.bottom, fragment.bottom);
    host.fontSize = std::max(fragment.fontSize, host.fontSize);
    received[static_cast<size_t>(found)] = true;
    mergedAway[i] = true;
  }

  size_t kept = 0;
  for (size_t i = 0; i < n; ++i) {
    if (mergedAway[i]) continue;
    if (received[i] || lines[i].reordered) RepairLine(lines[i]);
    if (kept != i) lines[kept] = std::move(lines[i]);
    ++kept;
  }
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(kept), lines.end());
}

namespace {

// Pieces of one right-to-left line stand on one baseline: within this share
// of the larger font size (as fragments merge).
constexpr double kPieceBaselineSizes = 0.35;
// A piece continues its line when it ends no further left of the line's
// start than this many font sizes: the widest word space of justified text.
// Columns stand further apart.
constexpr double kPieceWordGapSizes = 1.0;
// ... and reaches no further right into it than this: pieces drawn over one
// another are no continuation.
constexpr double kPieceOverlapSizes = 1.0;

bool HasRightToLeftLetter(const TextLine& line) {
  return std::any_of(line.chars.begin(), line.chars.end(),
                     [](const TextChar& c) { return IsRightToLeftLetter(c.codepoint); });
}

// The right edge of the piece's letters: a combining mark drawn apart from
// its letter may have joined the piece from further right.
double LettersRight(const TextLine& piece) {
  double right = -std::numeric_limits<double>::infinity();
  for (const TextChar& c : piece.chars) {
    if (!IsCombiningMark(c.codepoint)) right = std::max(right, c.x1);
  }
  return right;
}

bool ContinuesToTheLeft(const TextLine& line, const TextLine& piece) {
  if (line.angle != 0 || piece.angle != 0) return false;
  const double size = std::max(line.fontSize, piece.fontSize);
  if (std::fabs(line.baseline - piece.baseline) > kPieceBaselineSizes * size ||
      piece.x0 >= line.x0) {
    return false;  // most pairs of lines: the characters are not looked at
  }
  const double right = LettersRight(piece);
  return right >= line.x0 - kPieceWordGapSizes * size &&
         right <= line.x0 + kPieceOverlapSizes * size && HasRightToLeftLetter(piece) &&
         HasRightToLeftLetter(line);
}

}  // namespace

void JoinRightToLeftPieces(PageContent& page) {
  std::vector<TextLine>& lines = page.lines;
  size_t kept = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (kept > 0 && ContinuesToTheLeft(lines[kept - 1], lines[i])) {
      TextLine& line = lines[kept - 1];
      TextLine& piece = lines[i];
      line.chars.insert(line.chars.end(), piece.chars.begin(), piece.chars.end());
      line.x0 = std::min(line.x0, piece.x0);
      line.x1 = std::max(line.x1, piece.x1);
      line.top = std::max(line.top, piece.top);
      line.bottom = std::min(line.bottom, piece.bottom);
      line.fontSize = std::max(line.fontSize, piece.fontSize);
      continue;  // ToLogicalOrder puts the characters in order and spaces them
    }
    if (kept != i) lines[kept] = std::move(lines[i]);
    ++kept;
  }
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(kept), lines.end());
}

void BuildRuns(const PageContent& page, TextLine& line) {
  SpareChars none;
  BuildRuns(page, line, none);
}

void BuildRuns(const PageContent& page, TextLine& line, SpareChars& spare, bool keepWords) {
  line.runs.clear();
  line.words.clear();
  size_t bytes = 0;  // of the line's text so far: the runs' texts in a row
  line.charCount = 0;
  // A run holds one style in one direction, one link and one decoration.
  const auto startsRun = [&line](size_t k) {
    return k == 0 || line.chars[k].style != line.chars[k - 1].style ||
           line.chars[k].rightToLeft != line.chars[k - 1].rightToLeft ||
           line.chars[k].link != line.chars[k - 1].link ||
           line.chars[k].decoration != line.chars[k - 1].decoration;
  };
  size_t runCount = 0;
  for (size_t k = 0; k < line.chars.size(); ++k) runCount += startsRun(k);
  line.runs.reserve(runCount);
  uint32_t previousCode = 0;
  bool gapSeen = false;
  bool tagged = false;
  line.afterFirstGap = line.x1;
  for (size_t k = 0; k < line.chars.size(); ++k) {
    const TextChar& c = line.chars[k];
    if (startsRun(k)) {
      TextRun run = page.styles[static_cast<size_t>(c.style)];
      run.text.clear();
      run.rightToLeft = c.rightToLeft;
      run.link = c.link;
      run.raised = c.raised;
      if (c.decoration >= 0 && static_cast<size_t>(c.decoration) < page.decorations.size()) {
        run.decoration = page.decorations[static_cast<size_t>(c.decoration)];
      }
      line.runs.push_back(std::move(run));
    }
    tagged |= c.element >= 0;
    if (!c.raised) line.runs.back().raised = false;
    if (!gapSeen && c.gapBefore != Gap::kNone) {
      gapSeen = true;
      line.afterFirstGap = c.x0;
    }
    std::string& text = line.runs.back().text;
    const size_t before = text.size();
    if (keepWords && c.gapBefore != Gap::kNone && !line.words.empty()) {
      line.words.back().end = static_cast<uint32_t>(bytes);
    }
    if (c.gapBefore == Gap::kTab) {
      text.push_back('\t');
    } else if (c.gapBefore == Gap::kSpace &&
               !(IsCjk(c.codepoint) && previousCode != 0 && IsCjk(previousCode))) {
      text.push_back(' ');
    }
    if (keepWords) {
      bytes += text.size() - before;
      if (line.words.empty() || c.gapBefore != Gap::kNone) {
        line.words.push_back({static_cast<float>(c.x0), static_cast<float>(c.x1),
                              static_cast<uint32_t>(bytes), 0});
      }
    }
    const size_t glyphStart = text.size();
    if (c.codepoint < 0x80) {
      text.push_back(static_cast<char>(c.codepoint));  // most text: no call
    } else if (IsArabicPresentationForm(c.codepoint)) {
      AppendPresentedLetters(text, c.codepoint);
    } else {
      AppendUtf8(text, c.codepoint);
    }
    previousCode = c.codepoint;
    ++line.charCount;
    if (keepWords) {
      bytes += text.size() - glyphStart;
      WordPlace& word = line.words.back();
      word.x0 = std::min(word.x0, static_cast<float>(c.x0));
      word.x1 = std::max(word.x1, static_cast<float>(c.x1));
      word.end = static_cast<uint32_t>(bytes);
    }
  }

  // A separator at a style change belongs to the end of the run before it,
  // unless that run is a link's or decorated: links and the lines drawn
  // under or through text end at their last character.
  for (size_t i = 1; i < line.runs.size(); ++i) {
    std::string& text = line.runs[i].text;
    const int32_t before = line.runs[i - 1].link;
    if (before >= 0 && before != line.runs[i].link) continue;
    if (!SameControl(line.runs[i - 1].control, line.runs[i].control)) continue;  // a field holds its value only
    const TextDecoration& decorated = line.runs[i - 1].decoration;
    if (decorated != TextDecoration{} && decorated != line.runs[i].decoration) continue;
    if (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
      line.runs[i - 1].text.push_back(text.front());
      text.erase(0, 1);
    }
  }
  std::erase_if(line.runs, [](const TextRun& run) { return run.text.empty(); });

  size_t total = 0;
  for (const TextRun& run : line.runs) total += run.text.size();
  line.text.clear();
  line.text.reserve(total);
  for (const TextRun& run : line.runs) line.text += run.text;
  line.element = tagged ? MostCommonElement(line.chars) : -1;
  line.chars.clear();
  if (spare.size() < kMostSpareLines) spare.push_back(std::move(line.chars));
  std::vector<TextChar>().swap(line.chars);
}

}  // namespace leaf
