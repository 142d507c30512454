// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/tables/text_grids.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <string_view>

#include "core/base/median.h"
#include "core/base/utf8.h"
#include "core/layout/paragraphs/paragraph_building.h"

namespace leaf {
namespace {

// Distances are in font sizes of the lines involved unless they say otherwise.

// A gutter between columns is at least this wide; word gaps are narrower.
constexpr double kNarrowestGutter = 0.5;
// Lines of one table follow each other at most this far apart; the text of
// a row's next column may start at most this many lines back up; lines
// whose middles lie this close share a row.
constexpr double kMostRowGap = 2.5;
constexpr size_t kMostLinesBack = 20;
constexpr double kSameRowSizes = 0.5;
// Without rules around it, a table has this many columns and rows at least;
// as many rows as this must fill that many columns.
constexpr int32_t kFewestColumns = 3;
constexpr int32_t kFewestFullRows = 3;
// The rows whose common gutters a table starts from.
constexpr size_t kSeedRows = 3;
// Between two rules of the same length a table needs only two columns and
// two such rows.
constexpr int32_t kFewestRuledColumns = 2;
constexpr int32_t kFewestRuledRows = 2;
// Rules that may bound a table: at least this long (points), and no more
// of them than this on a page (a page of underlined fields, or of music
// staves, is no table between rules).
constexpr double kShortestTableRule = 36;
constexpr size_t kMostTableRules = 64;
// A rule runs through a line's letters when it lies less than this many
// sizes below its baseline or above it (the loose boxes of symbols and
// music signs reach far beyond the letters).
constexpr double kThroughBelowBaseline = 0.15;
constexpr double kThroughAboveBaseline = 0.6;
// The pieces of a tall bracket stand this close (sizes) to the rows they
// hold, or among them.
constexpr double kBracketReach = 2;
// Rules of one table start and end within this distance (points) of each other.
constexpr double kSameRuleEnds = 3;
// A rule belongs to a table when it reaches across this share of its width
// and lies no further than this many font sizes above or below it.
constexpr double kRuleAcrossShare = 0.7;
constexpr double kRuleReach = 1.5;
// Lines of one row are closer together than the rows: a gap this much
// larger than the smallest gap (in font sizes, at least kRowGapPoints)
// separates rows.
constexpr double kRowGapExcess = 0.3;
constexpr double kRowGapPoints = 1.5;
// Columns of running text: cells this many words long on average, in two
// columns or more, with every line a row of its own.
constexpr double kProseWordsPerCell = 4;
// A table of contents: dot leaders (this many dots in a row), or page
// numbers in the last of at most three columns after titles whose ends
// differ by more than this many font sizes.
constexpr int kLeaderDots = 4;
constexpr double kRaggedTitles = 3;
// A gutter is at least this many times as wide as the middle word gap of
// the rows that have both; more than this share of such rows may not
// fall short.
constexpr double kGutterOverWordGap = 1.5;
constexpr double kMostNarrowRowShare = 0.2;
// Code: this share of the text in a monospaced font.
constexpr double kMonospaceShare = 0.5;

struct Interval {
  double from = 0;
  double to = 0;
};

double Size(const TextLine& line) { return line.fontSize > 0 ? line.fontSize : 10; }

bool RunsThrough(double ruleY, const TextLine& line) {
  return ruleY > line.baseline - kThroughBelowBaseline * Size(line) &&
         ruleY < line.baseline + kThroughAboveBaseline * Size(line);
}

// The free stretches between the words of the lines, at least `narrowest`
// wide, inside the lines' extent.
std::vector<Interval> Gutters(const std::vector<const TextLine*>& lines, double narrowest) {
  std::vector<Interval> words;
  for (const TextLine* line : lines) {
    for (const WordPlace& w : line->words) words.push_back({w.x0, w.x1});
  }
  std::sort(words.begin(), words.end(),
            [](const Interval& a, const Interval& b) { return a.from < b.from; });
  std::vector<Interval> gutters;
  double reach = -1e9;
  for (const Interval& w : words) {
    if (reach > -1e9 && w.from - reach >= narrowest) gutters.push_back({reach, w.from});
    reach = std::max(reach, w.to);
  }
  return gutters;
}

// The band (0: left of the first gutter) of a word.
int32_t BandOf(const WordPlace& w, const std::vector<Interval>& gutters) {
  const double centre = (w.x0 + w.x1) / 2;
  int32_t band = 0;
  for (const Interval& g : gutters) {
    if (centre > g.from) ++band;
  }
  return band;
}

int32_t FilledBands(const TextLine& line, const std::vector<Interval>& gutters) {
  std::vector<bool> filled(gutters.size() + 1, false);
  for (const WordPlace& w : line.words) filled[static_cast<size_t>(BandOf(w, gutters))] = true;
  return static_cast<int32_t>(std::count(filled.begin(), filled.end(), true));
}

double MedianSize(const std::vector<const TextLine*>& lines) {
  std::vector<double> sizes;
  for (const TextLine* line : lines) sizes.push_back(Size(*line));
  if (sizes.empty()) return 10;
  return UpperMedian(sizes);
}

// From the first word's start to the last word's end over the lines.
Extent WordExtent(const std::vector<const TextLine*>& lines) {
  Extent extent{1e9, -1e9};
  for (const TextLine* line : lines) {
    for (const WordPlace& w : line->words) {
      extent.from = std::min<double>(extent.from, w.x0);
      extent.to = std::max<double>(extent.to, w.x1);
    }
  }
  return extent;
}

// A candidate table: lines [first, end) of a stack, their gutters.
struct Candidate {
  size_t first = 0;
  size_t end = 0;
  std::vector<Interval> gutters;
};

// Narrows the gutters by the line's words; false when one of them closes
// (narrower than `narrowest`): the line runs across a column's edge.
bool Narrow(const TextLine& line, double narrowest, std::vector<Interval>& gutters) {
  for (Interval& g : gutters) {
    for (const WordPlace& w : line.words) {
      if (w.x1 <= g.from || w.x0 >= g.to) continue;
      // What is left on the wider side of the word.
      if (w.x0 - g.from >= g.to - w.x1) {
        g.to = w.x0;
      } else {
        g.from = w.x1;
      }
    }
    if (g.to - g.from < narrowest) return false;
  }
  return true;
}

std::string_view TextOf(const TextLine& line, const WordPlace& w) {
  if (w.end > line.text.size() || w.begin > w.end) return {};
  return std::string_view(line.text).substr(w.begin, w.end - w.begin);
}

bool IsMonospaceFont(std::string_view font) {
  static constexpr std::string_view kMarks[] = {"courier", "mono", "consol", "typewriter",
                                                "fixed", "cmtt", "inconsolata", "menlo",
                                                "code"};
  std::string lower(font);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (std::string_view mark : kMarks) {
    if (lower.find(mark) != std::string::npos) return true;
  }
  return false;
}

// The texts of each row's cells by band, rows as given.
using CellTexts = std::vector<std::vector<std::string>>;

CellTexts Cells(const std::vector<const TextLine*>& lines, const std::vector<Interval>& gutters) {
  CellTexts cells;
  for (const TextLine* line : lines) {
    std::vector<std::string> row(gutters.size() + 1);
    for (const WordPlace& w : line->words) {
      std::string& cell = row[static_cast<size_t>(BandOf(w, gutters))];
      if (!cell.empty()) cell += ' ';
      cell += TextOf(*line, w);
    }
    cells.push_back(std::move(row));
  }
  return cells;
}

bool IsPageNumber(std::string_view text) {
  if (text.empty() || text.size() > 5) return false;
  const bool digits = std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  const bool roman = std::all_of(text.begin(), text.end(), [](char c) {
    return std::string_view("ivxlcdm").find(c) != std::string_view::npos;
  });
  return digits || roman;
}

bool HasLeaders(std::string_view text) {
  int dots = 0;
  for (char c : text) {
    if (c == '.') {
      if (++dots >= kLeaderDots) return true;
    } else if (c != ' ') {
      dots = 0;
    }
  }
  return text.find("\xE2\x80\xA6\xE2\x80\xA6") != std::string_view::npos;  // U+2026 twice
}

size_t WordCount(std::string_view text) {
  size_t words = 0;
  bool inWord = false;
  for (char c : text) {
    const bool space = c == ' ' || c == '\t';
    if (!space && !inWord) ++words;
    inWord = !space;
  }
  return words;
}

// The pieces a tall bracket, parenthesis or brace is built from, as
// Unicode has them and as symbol fonts place them in the private use area.
bool IsBracketPiece(uint32_t c) {
  return (c >= 0x239B && c <= 0x23AD) || (c >= 0xF8EB && c <= 0xF8FE);
}

bool IsBracketPieces(std::string_view word) {
  bool pieces = !word.empty();
  for (size_t k = 0; k < word.size() && pieces;) {
    const DecodedUtf8 d = DecodeUtf8(word, k);
    pieces = IsBracketPiece(d.codepoint);
    k += d.length;
  }
  return pieces;
}

// Whether every column's lines are centred in it: blocks of centred lines
// side by side, such as the authors' names and affiliations under a title
// or the captions under pictures set side by side.
bool AllColumnsCentred(const std::vector<const TextLine*>& lines,
                       const std::vector<Interval>& gutters) {
  std::vector<std::vector<Extent>> columns(gutters.size() + 1);
  for (const TextLine* line : lines) {
    std::vector<Extent> row(columns.size(), Extent{1e9, -1e9});
    for (const WordPlace& w : line->words) {
      Extent& cell = row[static_cast<size_t>(BandOf(w, gutters))];
      cell.from = std::min<double>(cell.from, w.x0);
      cell.to = std::max<double>(cell.to, w.x1);
    }
    for (size_t b = 0; b < columns.size(); ++b) {
      if (row[b].from <= row[b].to) columns[b].push_back(row[b]);
    }
  }
  return std::all_of(columns.begin(), columns.end(), [](const std::vector<Extent>& column) {
    return ColumnAlignment(column) == Alignment::kCentre;
  });
}

// Whether lines that read as a table are one of the things that never are:
// code, a table of contents, a list, columns of running text and, without
// rules to mark them as a table, centred blocks side by side.
bool NeverATable(const std::vector<const TextLine*>& lines, const std::vector<Interval>& gutters,
                 bool rowsOfOneLine, bool ruled) {
  size_t bytes = 0;
  size_t mono = 0;
  for (const TextLine* line : lines) {
    for (const TextRun& run : line->runs) {
      bytes += run.text.size();
      if (IsMonospaceFont(run.font)) mono += run.text.size();
    }
  }
  if (static_cast<double>(mono) > kMonospaceShare * static_cast<double>(bytes)) return true;
  if (!ruled && AllColumnsCentred(lines, gutters)) return true;

  const CellTexts cells = Cells(lines, gutters);
  const size_t bands = gutters.size() + 1;
  bool allLabels = true;     // the first column holds list labels only
  bool numbersLast = true;   // the last column holds page numbers only
  double titleEndLow = 1e9;  // the second-last column's ends
  double titleEndHigh = -1e9;
  for (size_t r = 0; r < cells.size(); ++r) {
    for (const std::string& cell : cells[r]) {
      if (HasLeaders(cell)) return true;
    }
    const std::string& first = cells[r].front();
    if (!first.empty() && !IsListItem(first + " x")) allLabels = false;
    const std::string& last = cells[r].back();
    if (!last.empty() && !IsPageNumber(last)) numbersLast = false;
    for (const WordPlace& w : lines[r]->words) {
      if (BandOf(w, gutters) != static_cast<int32_t>(bands) - 2) continue;
      titleEndLow = std::min<double>(titleEndLow, w.x1);
      titleEndHigh = std::max<double>(titleEndHigh, w.x1);
    }
  }
  if (bands <= 3 && allLabels) return true;
  if (bands <= 3 && numbersLast && titleEndHigh - titleEndLow > kRaggedTitles * MedianSize(lines)) {
    return true;
  }

  // A column of one repeated sign ("=" between names and values) is code.
  for (size_t b = 0; b < bands && cells.size() >= 2; ++b) {
    std::string same;
    bool repeated = true;
    for (const auto& row : cells) {
      if (row[b].empty()) continue;
      if (same.empty()) same = row[b];
      repeated = repeated && row[b] == same;
    }
    const bool sign = !same.empty() && std::none_of(same.begin(), same.end(), [](char ch) {
      return std::isalnum(static_cast<unsigned char>(ch)) != 0 || (ch & 0x80) != 0;
    });
    if (repeated && sign) return true;
  }

  // Columns are set apart by gaps wider than the gaps between their words;
  // stretched word gaps of justified prose or the spaces of monospaced code
  // are as wide across a "gutter" as elsewhere on the line.
  int32_t evidence = 0;
  int32_t narrow = 0;
  for (const TextLine* line : lines) {
    std::vector<WordPlace> words = line->words;
    std::sort(words.begin(), words.end(),
              [](const WordPlace& a, const WordPlace& b) { return a.x0 < b.x0; });
    std::vector<double> inside;
    double across = 1e9;
    for (size_t k = 1; k < words.size(); ++k) {
      const double gap = words[k].x0 - words[k - 1].x1;
      if (BandOf(words[k], gutters) != BandOf(words[k - 1], gutters)) {
        across = std::min(across, gap);
      } else {
        inside.push_back(gap);
      }
    }
    if (inside.empty() || across >= 1e9) continue;
    ++evidence;
    narrow += across < kGutterOverWordGap * UpperMedian(inside);
  }
  if (evidence > 0 && static_cast<double>(narrow) > kMostNarrowRowShare * static_cast<double>(evidence)) {
    return true;
  }

  if (rowsOfOneLine) {
    int32_t proseBands = 0;
    for (size_t b = 0; b < bands; ++b) {
      size_t words = 0;
      size_t filled = 0;
      for (const auto& row : cells) {
        if (row[b].empty()) continue;
        words += WordCount(row[b]);
        ++filled;
      }
      if (filled > 0 && static_cast<double>(words) >= kProseWordsPerCell * static_cast<double>(filled)) {
        ++proseBands;
      }
    }
    if (proseBands >= 2) return true;
  }
  return false;
}

// Splits the table's lines into rows: at rules between them, and where the
// gap is clearly larger than the smallest gap, when the gaps differ at all.
std::vector<size_t> RowStarts(const std::vector<const TextLine*>& lines,
                              const std::vector<const Rule*>& rules) {
  const auto ruled = [&](size_t i) {
    return std::any_of(rules.begin(), rules.end(), [&](const Rule* rule) {
      return rule->position < lines[i - 1]->bottom && rule->position > lines[i]->top;
    });
  };
  const auto gap = [&](size_t i) { return lines[i - 1]->bottom - lines[i]->top; };
  // Gaps at rules say nothing about the rows' spacing.
  double smallest = 1e9;
  for (size_t i = 1; i < lines.size(); ++i) {
    if (!ruled(i)) smallest = std::min(smallest, gap(i));
  }
  const double allowance = std::max(kRowGapExcess * MedianSize(lines), kRowGapPoints);
  bool anyNarrow = false;  // some lines share a row
  bool anyWide = false;
  for (size_t i = 1; i < lines.size(); ++i) {
    if (!ruled(i)) (gap(i) > smallest + allowance ? anyWide : anyNarrow) = true;
  }
  const bool byGaps = anyWide && anyNarrow;
  std::vector<size_t> starts{0};
  for (size_t i = 1; i < lines.size(); ++i) {
    if (ruled(i) || !byGaps || gap(i) > smallest + allowance) starts.push_back(i);
  }
  return starts;
}

// The rules reaching across the lines' extent near them.
std::vector<const Rule*> TableRules(const std::vector<Rule>& rules, double left, double right,
                                    double top, double bottom, double size) {
  std::vector<const Rule*> out;
  for (const Rule& rule : rules) {
    const double across = std::min(rule.to, right) - std::max(rule.from, left);
    if (across < kRuleAcrossShare * (right - left)) continue;
    if (rule.position > top + kRuleReach * size || rule.position < bottom - kRuleReach * size) {
      continue;
    }
    out.push_back(&rule);
  }
  return out;
}

// The lines of a stack side by side (cells of one table row, read column
// after column) as one row: the texts joined by tabs, the words in order.
TextLine JoinRow(const std::vector<TextLine>& lines, std::vector<size_t> members) {
  std::sort(members.begin(), members.end(),
            [&lines](size_t a, size_t b) { return lines[a].x0 < lines[b].x0; });
  TextLine row;
  for (size_t i : members) {
    const TextLine& line = lines[i];
    if (!row.text.empty()) {
      row.text += '\t';
      if (!row.runs.empty()) row.runs.back().text += '\t';
    }
    if (row.text.empty()) row.baseline = line.baseline;
    const uint32_t offset = static_cast<uint32_t>(row.text.size());
    row.text += line.text;
    row.runs.insert(row.runs.end(), line.runs.begin(), line.runs.end());
    for (WordPlace w : line.words) {
      w.begin += offset;
      w.end += offset;
      row.words.push_back(w);
    }
    row.x0 = std::min(row.x0, line.x0);
    row.x1 = std::max(row.x1, line.x1);
    row.top = std::max(row.top, line.top);
    row.bottom = std::min(row.bottom, line.bottom);
    row.fontSize = std::max(row.fontSize, line.fontSize);
  }
  return row;
}

class Finder {
 public:
  Finder(const std::vector<TextLine>& lines, const std::vector<bool>& taken,
         const std::vector<Rule>& rules)
      : page_(lines), rules_(rules) {
    for (const std::vector<size_t>& stack : Stacks(lines, taken)) {
      std::vector<size_t> rows;
      for (std::vector<size_t>& members : VisualRows(lines, stack)) {
        rows.push_back(lines_.size());
        lines_.push_back(JoinRow(lines, members));
        members_.push_back(std::move(members));
      }
      stacks_.push_back(std::move(rows));
    }
    used_.assign(lines_.size(), false);
  }

  std::vector<TableGrid> Run() {
    for (const std::vector<size_t>& stack : stacks_) {
      FindBetweenRules(stack);
      FindInStack(stack);
    }
    return std::move(grids_);
  }

 private:
  // Runs of lines in page order, each below the one before and close to
  // it, or beside lines a little above (the next column of a table's row,
  // read after the first): no further back up than kMostLinesBack lines.
  static std::vector<std::vector<size_t>> Stacks(const std::vector<TextLine>& lines,
                                                 const std::vector<bool>& taken) {
    std::vector<std::vector<size_t>> stacks;
    const TextLine* previous = nullptr;
    for (size_t i = 0; i < lines.size(); ++i) {
      const TextLine& line = lines[i];
      if (taken[i] || line.words.empty()) {
        previous = nullptr;
        continue;
      }
      bool follows = false;
      if (previous != nullptr) {
        const double size = std::max(Size(line), Size(*previous));
        if (line.top < previous->top) {
          follows = previous->bottom - line.top <= kMostRowGap * size;
        } else {
          const std::vector<size_t>& stack = stacks.back();
          const size_t back = stack.size() > kMostLinesBack ? stack.size() - kMostLinesBack : 0;
          follows = line.top <= lines[stack[back]].top + kSameRowSizes * size;
          for (size_t k = back; k < stack.size() && follows; ++k) {
            const TextLine& other = lines[stack[k]];
            const bool level = other.top > line.bottom && line.top > other.bottom;
            if (level && other.x1 > line.x0 && line.x1 > other.x0) follows = false;
          }
        }
      }
      if (!follows) stacks.emplace_back();
      stacks.back().push_back(i);
      previous = &line;
    }
    return stacks;
  }

  // The stack's lines as rows from the top: lines on one level side by side
  // share a row.
  static std::vector<std::vector<size_t>> VisualRows(const std::vector<TextLine>& lines,
                                                     std::vector<size_t> stack) {
    std::stable_sort(stack.begin(), stack.end(),
                     [&lines](size_t a, size_t b) { return lines[a].top > lines[b].top; });
    std::vector<std::vector<size_t>> rows;
    double centre = 0;
    for (size_t i : stack) {
      const TextLine& line = lines[i];
      const double c = (line.top + line.bottom) / 2;
      bool joined = false;
      if (!rows.empty() && std::fabs(c - centre) <= kSameRowSizes * Size(line)) {
        joined = std::none_of(rows.back().begin(), rows.back().end(), [&](size_t k) {
          return lines[k].x1 > line.x0 && line.x1 > lines[k].x0;
        });
      }
      if (joined) {
        rows.back().push_back(i);
      } else {
        rows.push_back({i});
        centre = c;
      }
    }
    return rows;
  }

  std::vector<const TextLine*> Lines(const std::vector<size_t>& stack, size_t first,
                                     size_t end) const {
    std::vector<const TextLine*> out;
    for (size_t k = first; k < end; ++k) out.push_back(&lines_[stack[k]]);
    return out;
  }

  bool Free(const std::vector<size_t>& stack, size_t first, size_t end) const {
    for (size_t k = first; k < end; ++k) {
      if (used_[stack[k]]) return false;
    }
    return true;
  }

  // Tables between two rules of the same length, the rows between them.
  void FindBetweenRules(const std::vector<size_t>& stack) {
    std::vector<const Rule*> sorted;
    for (const Rule& rule : rules_) {
      if (rule.to - rule.from >= kShortestTableRule) sorted.push_back(&rule);
    }
    if (sorted.size() > kMostTableRules) return;
    std::sort(sorted.begin(), sorted.end(),
              [](const Rule* a, const Rule* b) { return a->position > b->position; });
    for (size_t a = 0; a < sorted.size(); ++a) {
      // The furthest rule of the same length below whose lines make a table.
      for (size_t b = sorted.size(); b-- > a + 1;) {
        const Rule& top = *sorted[a];
        const Rule& bottom = *sorted[b];
        if (std::fabs(top.from - bottom.from) > kSameRuleEnds ||
            std::fabs(top.to - bottom.to) > kSameRuleEnds) {
          continue;
        }
        size_t first = stack.size();
        size_t end = 0;
        bool outside = false;
        for (size_t k = 0; k < stack.size(); ++k) {
          const TextLine& line = lines_[stack[k]];
          const double y = (line.top + line.bottom) / 2;
          if (y >= top.position || y <= bottom.position) continue;
          if (line.x0 < top.from - kSameRuleEnds || line.x1 > top.to + kSameRuleEnds) outside = true;
          first = std::min(first, k);
          end = k + 1;
        }
        if (outside || first >= end || !Free(stack, first, end)) continue;
        // Text set on the rules between them (notes on a staff, labels
        // beside the samples of a legend) is no table.
        const auto straddles = [&](const TextLine& line) {
          for (size_t r = a; r <= b; ++r) {
            if (RunsThrough(sorted[r]->position, line)) return true;
          }
          return false;
        };
        if (AnyPageLine(stack, first, end, straddles)) continue;
        const std::vector<const TextLine*> lines = Lines(stack, first, end);
        const std::vector<Interval> gutters = Gutters(lines, kNarrowestGutter * MedianSize(lines));
        if (static_cast<int32_t>(gutters.size()) + 1 < kFewestRuledColumns) continue;
        int32_t full = 0;
        for (const TextLine* line : lines) {
          full += FilledBands(*line, gutters) >= kFewestRuledColumns;
        }
        if (full < kFewestRuledRows) continue;
        if (Accept(stack, {first, end, gutters})) {
          a = b;
          break;
        }
      }
    }
  }

  // Tables grown from a row of three columns or more: the gutters that the
  // next kSeedRows rows keep open are the table's; the rows below and above
  // that keep all of them open join it. Enough of its rows must fill three
  // columns.
  void FindInStack(const std::vector<size_t>& stack) {
    for (size_t i = 0; i + kSeedRows <= stack.size(); ++i) {
      if (!Free(stack, i, i + kSeedRows)) continue;
      const std::vector<const TextLine*> seed = Lines(stack, i, i + kSeedRows);
      const double narrowest = kNarrowestGutter * MedianSize(seed);
      Candidate c{i, i + 1, Gutters(Lines(stack, i, i + 1), narrowest)};
      for (; c.end < i + kSeedRows; ++c.end) {
        Narrow(lines_[stack[c.end]], narrowest, c.gutters);
        std::erase_if(c.gutters, [narrowest](const Interval& g) { return g.to - g.from < narrowest; });
      }
      if (static_cast<int32_t>(c.gutters.size()) + 1 < kFewestColumns) continue;
      // A row joins only under or over the table's extent: a label before
      // the table ("produces", "for example:") stands apart from it.
      Extent extent = WordExtent(seed);
      const auto joins = [&](size_t k, std::vector<Interval>& gutters) {
        const TextLine& line = lines_[stack[k]];
        const Extent own = WordExtent({&line});
        if (!Free(stack, k, k + 1) || own.from >= extent.to || own.to <= extent.from ||
            !Narrow(line, narrowest, gutters)) {
          return false;
        }
        extent = {std::min(extent.from, own.from), std::max(extent.to, own.to)};
        return true;
      };
      std::vector<Interval> grown = c.gutters;
      while (c.end < stack.size() && joins(c.end, grown)) {
        c.gutters = grown;
        ++c.end;
      }
      grown = c.gutters;
      while (c.first > 0 && joins(c.first - 1, grown)) {
        c.gutters = grown;
        --c.first;
      }
      int32_t full = 0;
      for (size_t k = c.first; k < c.end; ++k) {
        full += FilledBands(lines_[stack[k]], c.gutters) >= kFewestColumns;
      }
      if (full < kFewestFullRows) continue;
      if (Accept(stack, c)) i = c.end - 1;
    }
  }

  // Whether one of the page lines making up rows [first, end) of the stack
  // is `such`.
  template <typename Predicate>
  bool AnyPageLine(const std::vector<size_t>& stack, size_t first, size_t end,
                   const Predicate& such) const {
    for (size_t k = first; k < end; ++k) {
      for (size_t i : members_[stack[k]]) {
        if (such(page_[i])) return true;
      }
    }
    return false;
  }

  // Whether a rule reaching across the candidate runs through one of its
  // lines: text set on rules, such as notes on a staff, is no table.
  bool RuleRunsThrough(const std::vector<size_t>& stack, const Candidate& c, Extent extent) const {
    const double across = kRuleAcrossShare * (extent.to - extent.from);
    return AnyPageLine(stack, c.first, c.end, [&](const TextLine& line) {
      return std::any_of(rules_.begin(), rules_.end(), [&](const Rule& rule) {
        return std::min(rule.to, extent.to) - std::max(rule.from, extent.from) >= across &&
               RunsThrough(rule.position, line);
      });
    });
  }

  // Whether the lines stand inside tall brackets or beside a tall brace:
  // pieces of them to the left or right of the lines' text (the stop after
  // an equation aside) and never between its columns (a table listing such
  // signs has them there). They are the rows of an equation's matrix or
  // system.
  bool InsideTallBrackets(const std::vector<const TextLine*>& lines, Extent extent,
                          double size) const {
    Extent text{1e9, -1e9};
    for (const TextLine* line : lines) {
      for (const WordPlace& w : line->words) {
        const std::string_view word = TextOf(*line, w);
        if (IsBracketPieces(word) || word.find_first_not_of(".,;:") == std::string_view::npos) {
          continue;
        }
        text.from = std::min<double>(text.from, w.x0);
        text.to = std::max<double>(text.to, w.x1);
      }
    }
    const double top = lines.front()->top;
    const double bottom = lines.back()->bottom;
    const double reach = kBracketReach * size;
    bool beside = false;
    for (const TextLine& row : lines_) {
      if (row.bottom >= top || row.top <= bottom) continue;
      for (const WordPlace& w : row.words) {
        if (w.x1 < extent.from - reach || w.x0 > extent.to + reach) continue;
        if (!IsBracketPieces(TextOf(row, w))) continue;
        if (w.x1 > text.from && w.x0 < text.to) return false;
        beside = true;
      }
    }
    return beside;
  }

  bool Accept(const std::vector<size_t>& stack, const Candidate& c) {
    const std::vector<const TextLine*> lines = Lines(stack, c.first, c.end);
    const Extent extent = WordExtent(lines);
    const double left = extent.from;
    const double right = extent.to;
    const double size = MedianSize(lines);
    if (RuleRunsThrough(stack, c, extent) || InsideTallBrackets(lines, extent, size)) return false;
    const std::vector<const Rule*> rules =
        TableRules(rules_, left, right, lines.front()->top, lines.back()->bottom, size);
    std::vector<size_t> starts = RowStarts(lines, rules);
    // Rows of one line in one column at either end are the text around.
    const auto single = [&](size_t k) {
      return FilledBands(*lines[k], c.gutters) < 2 &&
             std::find(starts.begin(), starts.end(), k) != starts.end() &&
             (k + 1 == lines.size() ||
              std::find(starts.begin(), starts.end(), k + 1) != starts.end());
    };
    if (lines.size() > 1 && (single(0) || single(lines.size() - 1))) {
      Candidate trimmed = c;
      while (trimmed.end > trimmed.first && single(trimmed.end - 1 - c.first)) --trimmed.end;
      while (trimmed.first < trimmed.end && single(trimmed.first - c.first)) ++trimmed.first;
      if (trimmed.end - trimmed.first < 2) return false;
      return Accept(stack, trimmed);
    }
    if (NeverATable(lines, c.gutters, starts.size() == lines.size(), !rules.empty())) return false;

    TableGrid grid;
    // Cells keep half the narrowest gutter inside on either side.
    double margin = 1e9;
    for (const Interval& g : c.gutters) margin = std::min(margin, (g.to - g.from) / 2);
    grid.cellMargin = margin;
    grid.xs.push_back(left - margin);
    for (const Interval& g : c.gutters) grid.xs.push_back((g.from + g.to) / 2);
    grid.xs.push_back(right + margin);
    const double padding = std::min(margin, kRowGapPoints);
    grid.ys.push_back(lines.front()->top + padding);
    for (size_t s = 1; s < starts.size(); ++s) {
      grid.ys.push_back((lines[starts[s] - 1]->bottom + lines[starts[s]]->top) / 2);
    }
    grid.ys.push_back(lines.back()->bottom - padding);
    for (int32_t r = 0; r < grid.Rows(); ++r) {
      for (int32_t col = 0; col < grid.Columns(); ++col) grid.cells.push_back({r, col, 1, 1});
    }
    grid.ResetEdges();
    // Rules at the rows' edges are their borders: the nearest edge takes each.
    for (const Rule* rule : rules) {
      int32_t nearest = 0;
      for (int32_t e = 1; e <= grid.Rows(); ++e) {
        if (std::fabs(grid.ys[static_cast<size_t>(e)] - rule->position) <
            std::fabs(grid.ys[static_cast<size_t>(nearest)] - rule->position)) {
          nearest = e;
        }
      }
      for (int32_t col = 0; col < grid.Columns(); ++col) {
        grid.Across(nearest, col) = {true, rule->width, rule->color};
      }
    }
    for (size_t k = c.first; k < c.end; ++k) {
      const std::vector<size_t>& members = members_[stack[k]];
      grid.lines.insert(grid.lines.end(), members.begin(), members.end());
      used_[stack[k]] = true;
    }
    grids_.push_back(std::move(grid));
    return true;
  }

  const std::vector<TextLine>& page_;  // the page's lines
  const std::vector<Rule>& rules_;
  std::vector<TextLine> lines_;  // the visual rows of every stack
  std::vector<std::vector<size_t>> members_;  // each row's page lines
  std::vector<std::vector<size_t>> stacks_;   // rows by stack, from the top
  std::vector<bool> used_;
  std::vector<TableGrid> grids_;
};

}  // namespace

std::vector<TableGrid> FindTextGrids(const std::vector<TextLine>& lines,
                                     const std::vector<bool>& taken,
                                     const std::vector<Rule>& rules) {
  return Finder(lines, taken, rules).Run();
}

}  // namespace leaf
