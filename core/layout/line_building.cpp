#include "core/layout/line_building.h"

#include <algorithm>
#include <cmath>

#include "core/layout/fragment_hosts.h"
#include "core/base/utf8.h"

namespace leaf {
namespace {

// Character vectors kept for reuse: more than a page's usual lines.
constexpr size_t kMostSpareLines = 512;

bool IsCjkPair(const TextChar& a, const TextChar& b) { return IsCjk(a.codepoint) && IsCjk(b.codepoint); }

// Characters of a line that was assembled from fragments or arrived out of
// order: back into x order, and the separators decided again from the
// distances. A space the scan saw is kept unless the characters touch.
void RepairLine(TextLine& line) {
  std::stable_sort(line.chars.begin(), line.chars.end(),
                   [](const TextChar& a, const TextChar& b) { return a.x0 < b.x0; });
  for (size_t k = 1; k < line.chars.size(); ++k) {
    TextChar& c = line.chars[k];
    const TextChar& prev = line.chars[k - 1];
    const double gap = c.x0 - prev.x1;
    const double s = c.size;
    const bool pair = IsCjkPair(c, prev);
    Gap measured = Gap::kNone;
    if (gap > 2.5 * s) {
      measured = Gap::kTab;
    } else if (gap > 0.18 * s && !pair) {
      measured = Gap::kSpace;
    }
    const Gap kept =
        (gap > 0.05 * s && !pair) ? std::min(c.gapBefore, Gap::kSpace) : Gap::kNone;
    c.gapBefore = std::max(measured, kept);
  }
  if (!line.chars.empty()) line.chars.front().gapBefore = Gap::kNone;
}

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

bool IsCjk(uint32_t cp) {
  return (cp >= 0x3000 && cp <= 0x30FF) || (cp >= 0x3400 && cp <= 0x9FFF) ||
         (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
         (cp >= 0x20000 && cp <= 0x2FA1F);
}

void MergeLineFragments(PageContent& page) {
  std::vector<TextLine>& lines = page.lines;
  const size_t n = lines.size();
  std::vector<FragmentGeometry> geometry(n);
  for (size_t i = 0; i < n; ++i) {
    geometry[i] = {lines[i].baseline, lines[i].x0, lines[i].x1, lines[i].fontSize};
  }
  const std::vector<int> hosts = FragmentHosts(std::move(geometry));
  std::vector<bool> mergedAway(n, false);
  std::vector<bool> received(n, false);
  for (size_t i = 1; i < n; ++i) {
    const int found = hosts[i];
    if (found < 0) continue;
    TextLine& host = lines[static_cast<size_t>(found)];
    TextLine& fragment = lines[i];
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

void BuildRuns(const PageContent& page, TextLine& line) {
  SpareChars none;
  BuildRuns(page, line, none);
}

void BuildRuns(const PageContent& page, TextLine& line, SpareChars& spare) {
  line.runs.clear();
  line.charCount = 0;
  size_t styleChanges = 0;
  for (size_t k = 0; k < line.chars.size(); ++k) {
    styleChanges += k == 0 || line.chars[k].style != line.chars[k - 1].style;
  }
  line.runs.reserve(styleChanges);
  int32_t previousStyle = -1;
  int16_t previousLink = -1;
  uint32_t previousCode = 0;
  bool gapSeen = false;
  bool tagged = false;
  line.afterFirstGap = line.x1;
  for (const TextChar& c : line.chars) {
    if (c.style != previousStyle || c.link != previousLink) {
      TextRun run = page.styles[static_cast<size_t>(c.style)];
      run.text.clear();
      run.link = c.link;
      line.runs.push_back(std::move(run));
      previousStyle = c.style;
      previousLink = c.link;
    }
    tagged |= c.element >= 0;
    if (!gapSeen && c.gapBefore != Gap::kNone) {
      gapSeen = true;
      line.afterFirstGap = c.x0;
    }
    std::string& text = line.runs.back().text;
    if (c.gapBefore == Gap::kTab) {
      text.push_back('\t');
    } else if (c.gapBefore == Gap::kSpace &&
               !(IsCjk(c.codepoint) && previousCode != 0 && IsCjk(previousCode))) {
      text.push_back(' ');
    }
    if (c.codepoint < 0x80) {
      text.push_back(static_cast<char>(c.codepoint));  // most text: no call
    } else {
      AppendUtf8(text, c.codepoint);
    }
    previousCode = c.codepoint;
    ++line.charCount;
  }

  // A separator at a style change belongs to the end of the run before it,
  // unless that run is a link's: links end at their last character.
  for (size_t i = 1; i < line.runs.size(); ++i) {
    std::string& text = line.runs[i].text;
    const int32_t before = line.runs[i - 1].link;
    if (before >= 0 && before != line.runs[i].link) continue;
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
