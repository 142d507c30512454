// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/structure/contents_entries.h"

#include <string>
#include <utility>
#include <vector>

#include "core/base/blank.h"

namespace leaf {
namespace {

// Page numbers are at most this long: five digits, or roman numerals such
// as "xxxviii".
constexpr size_t kLongestNumber = 8;
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";  // U+2026

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsRoman(char c) {
  return std::string_view("ivxlcdmIVXLCDM").find(c) != std::string_view::npos;
}

// The start of the page number that ends at `end` (exclusive), or npos.
size_t NumberStart(std::string_view text, size_t end) {
  size_t start = end;
  while (start > 0 && end - start < kLongestNumber && (IsDigit(text[start - 1]) || IsRoman(text[start - 1]))) {
    --start;
  }
  if (start == end) return std::string_view::npos;
  const std::string_view number = text.substr(start, end - start);
  const bool digits = number.find_first_not_of("0123456789") == std::string_view::npos;
  const bool roman = number.find_first_not_of("ivxlcdm") == std::string_view::npos ||
                     number.find_first_not_of("IVXLCDM") == std::string_view::npos;
  return digits || roman ? start : std::string_view::npos;
}

}  // namespace

bool SplitContentsEntry(std::string_view text, ContentsEntryParts& parts) {
  size_t end = text.size();
  while (end > 0 && IsBlank(text[end - 1])) --end;
  // One page number, or several parted by commas as in an index: "12, 40".
  size_t start = NumberStart(text, end);
  if (start == std::string_view::npos) return false;
  while (true) {
    size_t before = start;
    while (before > 0 && IsBlank(text[before - 1])) --before;
    if (before == 0 || text[before - 1] != ',') break;
    --before;
    while (before > 0 && IsBlank(text[before - 1])) --before;
    const size_t earlier = NumberStart(text, before);
    if (earlier == std::string_view::npos) break;
    start = earlier;
  }
  // The leader: dots, blanks and ellipses back to the title.
  size_t leader = start;
  size_t dots = 0;
  while (leader > 0) {
    const char c = text[leader - 1];
    if (c == '.') {
      ++dots;
      --leader;
    } else if (IsBlank(c)) {
      --leader;
    } else if (leader >= kEllipsis.size() &&
               text.substr(leader - kEllipsis.size(), kEllipsis.size()) == kEllipsis) {
      dots += kLeastLeaderDots;
      leader -= kEllipsis.size();
    } else {
      break;
    }
  }
  // The number must stand apart from the title ("Basic" is no entry "Bas" + "ic").
  if (dots < kLeastLeaderDots || leader == 0 || start == leader) return false;
  // Two entries side by side (the columns of an index) are left as they are.
  const size_t tab = text.substr(0, leader).rfind('\t');
  ContentsEntryParts first;
  if (tab != std::string_view::npos && SplitContentsEntry(text.substr(0, tab), first)) return false;
  parts.titleEnd = leader;
  parts.numberStart = start;
  return true;
}

bool MakeContentsEntry(TextBlock& block) {
  std::string text;
  for (const TextRun& run : block.runs) text += run.text;
  ContentsEntryParts parts;
  if (!SplitContentsEntry(text, parts)) return false;

  // The title's runs up to the leader, a tab, the number's runs as they are.
  std::vector<TextRun> title;
  std::vector<TextRun> number;
  size_t offset = 0;
  for (TextRun& run : block.runs) {
    const size_t begin = offset;
    const size_t end = offset + run.text.size();
    offset = end;
    if (begin < parts.titleEnd) {
      TextRun part = run;
      part.text = run.text.substr(0, std::min(end, parts.titleEnd) - begin);
      title.push_back(std::move(part));
    }
    if (end > parts.numberStart) {
      TextRun part = run;
      part.text = run.text.substr(parts.numberStart > begin ? parts.numberStart - begin : 0);
      number.push_back(std::move(part));
    }
  }
  while (!number.empty()) {
    std::string& last = number.back().text;
    while (!last.empty() && IsBlank(last.back())) last.pop_back();
    if (!last.empty()) break;
    number.pop_back();
  }
  if (number.empty()) return false;
  // The tab takes the number's style, and the link the title and the number share.
  TextRun tab = number.front();
  tab.text = std::string(1, '\t');
  if (title.empty() || title.back().link != tab.link) tab.link = -1;
  title.push_back(std::move(tab));
  for (TextRun& run : number) title.push_back(std::move(run));
  block.runs = std::move(title);
  block.contentsEntry = true;
  return true;
}

}  // namespace leaf
