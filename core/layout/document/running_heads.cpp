// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/document/running_heads.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/layout/document/running_headers.h"

namespace leaf {
namespace {

// A part of a head is centred when its middle lies within this share of the
// page's width from the page's middle.
constexpr double kCentreShare = 0.08;
// Lines whose baselines are closer than this share of their size stand on one row.
constexpr double kSameRow = 0.5;
// Longer digit groups are no page numbers (IsPageNumberText allows four).
constexpr size_t kMostNumberDigits = 4;

enum class Place : uint8_t { kLeft, kCentre, kRight };

Place PlaceOf(const TextLine& line, double width) {
  const double middle = (line.x0 + line.x1) / 2;
  if (std::fabs(middle - width / 2) <= kCentreShare * width) return Place::kCentre;
  return middle > width / 2 ? Place::kRight : Place::kLeft;
}

Alignment AlignmentOf(Place place) {
  switch (place) {
    case Place::kCentre:
      return Alignment::kCentre;
    case Place::kRight:
      return Alignment::kRight;
    case Place::kLeft:
      break;
  }
  return Alignment::kLeft;
}

// The byte ranges of the text's groups of ASCII digits.
std::vector<std::pair<size_t, size_t>> DigitGroups(std::string_view text) {
  std::vector<std::pair<size_t, size_t>> groups;
  for (size_t k = 0; k < text.size(); ++k) {
    if (text[k] < '0' || text[k] > '9') continue;
    size_t end = k;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    groups.emplace_back(k, end);
    k = end;
  }
  return groups;
}

std::optional<int64_t> GroupValue(std::string_view text, std::pair<size_t, size_t> group) {
  if (group.second - group.first > kMostNumberDigits) return std::nullopt;
  int64_t value = 0;
  for (size_t k = group.first; k < group.second; ++k) value = value * 10 + (text[k] - '0');
  return value;
}

// What the printed page numbers add to the page's place in the document
// (page 1 printed "3" gives 2): the most common difference over the lines
// that are page numbers alone; nullopt when the document prints none.
std::optional<int64_t> NumberingOffset(const std::vector<std::vector<TextLine>>& taken) {
  std::map<int64_t, int> counts;
  for (size_t p = 0; p < taken.size(); ++p) {
    for (const TextLine& line : taken[p]) {
      if (!IsPageNumberText(line.text)) continue;
      const auto groups = DigitGroups(line.text);
      if (groups.empty()) continue;
      if (const auto value = GroupValue(line.text, groups.front())) {
        ++counts[*value - static_cast<int64_t>(p + 1)];
      }
    }
  }
  if (counts.empty()) return std::nullopt;
  return std::max_element(counts.begin(), counts.end(),
                          [](const auto& a, const auto& b) { return a.second < b.second; })
      ->first;
}

// A run like `style` holding `text`.
TextRun RunLike(const TextRun& style, std::string text) {
  TextRun run = style;
  run.text = std::move(text);
  run.link = -1;
  return run;
}

// Appends the line's runs to the row; the digit group that shows
// `pageNumber` (when it is one of the line's) becomes a run of its own, the
// row's page number.
void AppendLineRuns(const TextLine& line, std::optional<int64_t> pageNumber, HeadRow& row) {
  std::optional<std::pair<size_t, size_t>> number;
  if (pageNumber && row.pageNumberRun < 0) {
    for (const auto& group : DigitGroups(line.text)) {
      if (GroupValue(line.text, group) == pageNumber) {
        number = group;
        break;
      }
    }
  }
  size_t at = 0;  // byte offset of the run in the line's text
  for (const TextRun& run : line.runs) {
    const size_t end = at + run.text.size();
    if (!number || number->first >= end || number->second <= at || number->second > end) {
      row.runs.push_back(RunLike(run, run.text));
    } else {
      const size_t begin = number->first - at;
      const size_t length = number->second - number->first;
      if (begin > 0) row.runs.push_back(RunLike(run, run.text.substr(0, begin)));
      row.pageNumberRun = static_cast<int32_t>(row.runs.size());
      row.runs.push_back(RunLike(run, run.text.substr(begin, length)));
      if (begin + length < run.text.size()) row.runs.push_back(RunLike(run, run.text.substr(begin + length)));
    }
    at = end;
  }
}

// One page's header or footer and the key it compares under: its rows'
// places and texts, the page number as "#".
struct PageHead {
  RunningHead rows;
  std::string key;
};

PageHead HeadOf(std::vector<const TextLine*> lines, double width, std::optional<int64_t> pageNumber) {
  PageHead head;
  std::sort(lines.begin(), lines.end(), [](const TextLine* a, const TextLine* b) {
    return a->baseline != b->baseline ? a->baseline > b->baseline : a->x0 < b->x0;
  });
  size_t start = 0;
  while (start < lines.size()) {
    size_t end = start + 1;
    const double reach = kSameRow * std::max(1.0, lines[start]->fontSize);
    while (end < lines.size() && std::fabs(lines[end]->baseline - lines[start]->baseline) < reach) ++end;
    std::vector<const TextLine*> parts(lines.begin() + static_cast<std::ptrdiff_t>(start),
                                       lines.begin() + static_cast<std::ptrdiff_t>(end));
    std::sort(parts.begin(), parts.end(), [](const TextLine* a, const TextLine* b) { return a->x0 < b->x0; });
    HeadRow row;
    row.tabbed = parts.size() > 1;
    Place previous = Place::kLeft;
    for (size_t i = 0; i < parts.size(); ++i) {
      const TextLine& part = *parts[i];
      if (part.runs.empty()) continue;
      const Place place = PlaceOf(part, width);
      if (!row.tabbed) {
        row.alignment = AlignmentOf(place);
      } else {
        // A tab to each tab stop the part stands past; a space between parts at one stop.
        const int tabs = static_cast<int>(place) - static_cast<int>(previous);
        const std::string gap = tabs > 0 ? std::string(static_cast<size_t>(tabs), '\t') : (i > 0 ? " " : "");
        if (!gap.empty()) row.runs.push_back(RunLike(part.runs.front(), gap));
        previous = std::max(previous, place);
      }
      AppendLineRuns(part, pageNumber, row);
    }
    if (!row.runs.empty()) {
      head.key += row.tabbed ? 'T' : static_cast<char>('0' + static_cast<int>(row.alignment));
      for (size_t r = 0; r < row.runs.size(); ++r) {
        head.key += static_cast<int32_t>(r) == row.pageNumberRun ? std::string("#") : row.runs[r].text;
      }
      head.key += '\n';
      head.rows.push_back(std::move(row));
    }
    start = end;
  }
  return head;
}

// The most common key of the heads of `pages`, and a page showing it.
std::pair<std::string, size_t> MostCommon(const std::vector<PageHead>& heads, const std::vector<size_t>& pages) {
  std::map<std::string, std::pair<int, size_t>> votes;
  for (const size_t p : pages) {
    auto& vote = votes.try_emplace(heads[p].key, 0, p).first->second;
    ++vote.first;
  }
  if (votes.empty()) return {std::string(), 0};
  const auto best = std::max_element(votes.begin(), votes.end(), [](const auto& a, const auto& b) {
    return a.second.first < b.second.first;
  });
  return {best->first, best->second.second};
}

// The header and footer of every page, and which page each kind takes its
// rows from.
struct Heads {
  std::vector<PageHead> headers;
  std::vector<PageHead> footers;
};

}  // namespace

RunningHeads BuildRunningHeads(const std::vector<std::vector<TextLine>>& taken,
                               const std::vector<PageContent>& pages) {
  RunningHeads result;
  const size_t count = std::min(taken.size(), pages.size());
  bool any = false;
  for (size_t p = 0; p < count; ++p) any = any || !taken[p].empty();
  if (!any) return result;

  const std::optional<int64_t> offset = NumberingOffset(taken);
  Heads heads;
  heads.headers.resize(count);
  heads.footers.resize(count);
  for (size_t p = 0; p < count; ++p) {
    std::vector<const TextLine*> top;
    std::vector<const TextLine*> bottom;
    for (const TextLine& line : taken[p]) {
      (line.bottom > pages[p].height / 2 ? top : bottom).push_back(&line);
    }
    std::optional<int64_t> number;
    if (offset) number = static_cast<int64_t>(p + 1) + *offset;
    heads.headers[p] = HeadOf(top, pages[p].width, number);
    heads.footers[p] = HeadOf(bottom, pages[p].width, number);
  }

  // Pages counted for the odd and even heads: every page but scans, and but
  // the first when there are others, since a title page often goes without.
  std::vector<size_t> odd;
  std::vector<size_t> even;
  std::vector<size_t> all;
  for (size_t p = 0; p < count; ++p) {
    if (pages[p].scanned || (p == 0 && count > 2)) continue;
    ((p + 1) % 2 == 1 ? odd : even).push_back(p);
    all.push_back(p);
  }
  if (all.empty()) all.push_back(0);
  const auto oddHeader = MostCommon(heads.headers, odd);
  const auto evenHeader = MostCommon(heads.headers, even);
  const auto oddFooter = MostCommon(heads.footers, odd);
  const auto evenFooter = MostCommon(heads.footers, even);
  result.evenPagesDiffer = !odd.empty() && !even.empty() &&
                           (oddHeader.first != evenHeader.first || oddFooter.first != evenFooter.first);
  const auto header = result.evenPagesDiffer ? oddHeader : MostCommon(heads.headers, all);
  const auto footer = result.evenPagesDiffer ? oddFooter : MostCommon(heads.footers, all);
  const auto kind = [](HeadPages pages) { return static_cast<size_t>(pages); };
  result.headers[kind(HeadPages::kDefault)] = heads.headers[header.second].rows;
  result.footers[kind(HeadPages::kDefault)] = heads.footers[footer.second].rows;
  if (result.evenPagesDiffer) {
    result.headers[kind(HeadPages::kEven)] = heads.headers[evenHeader.second].rows;
    result.footers[kind(HeadPages::kEven)] = heads.footers[evenFooter.second].rows;
  }
  result.firstPageDiffers =
      count > 1 && (heads.headers[0].key != header.first || heads.footers[0].key != footer.first);
  if (result.firstPageDiffers) {
    result.headers[kind(HeadPages::kFirst)] = heads.headers[0].rows;
    result.footers[kind(HeadPages::kFirst)] = heads.footers[0].rows;
  }
  if (offset && *offset > 0) result.firstPageNumber = static_cast<int32_t>(1 + *offset);
  return result;
}

}  // namespace leaf
