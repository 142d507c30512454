// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/structure/footnotes.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "core/base/blank.h"
#include "core/base/utf8.h"
#include "core/layout/paragraphs/paragraph_building.h"
#include "core/layout/scripts/char_classes.h"

namespace leaf {
namespace {

// Notes are set smaller than the body text: at most this share of its size
// (8 or 9 points under 10 to 12 point text).
constexpr double kNoteSizeShare = 0.92;
// They stand in the lower half of their page, below its other text ...
constexpr double kFootShare = 0.5;
// ... except what stands in the page's bottom band (a running foot or a
// page number, where they are kept).
constexpr double kBottomBandShare = 0.1;
// A label has at most this many digits or symbols.
constexpr size_t kLongestLabel = 3;

// *, the asterisk operator TeX sets for it, † and ‡.
constexpr std::string_view kLabelSymbols[] = {"*", "\xE2\x88\x97", "\xE2\x80\xA0",
                                              "\xE2\x80\xA1"};

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool HasLetter(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    const DecodedUtf8 decoded = DecodeUtf8(text, at);
    if (IsAlphabetic(decoded.codepoint)) return true;
    at += decoded.length;
  }
  return false;
}

// The small upright lines at the page's foot, below the rest of its text.
std::vector<bool> FootLines(const PageContent& page, double bodySize) {
  const std::vector<TextLine>& lines = page.lines;
  std::vector<size_t> upward;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].angle == 0) upward.push_back(i);
  }
  std::stable_sort(upward.begin(), upward.end(),
                   [&lines](size_t a, size_t b) { return lines[a].top < lines[b].top; });
  std::vector<bool> foot(lines.size(), false);
  for (size_t i : upward) {
    const TextLine& line = lines[i];
    if (line.top >= kFootShare * page.height) break;
    if (line.fontSize > 0 && line.fontSize <= kNoteSizeShare * bodySize) {
      foot[i] = true;
    } else if (line.top >= kBottomBandShare * page.height) {
      break;  // the body text: the notes stand below it
    }
  }
  return foot;
}

// A note's first line: its label and how many bytes of the line's text the
// label and the blanks after it take.
struct NoteStart {
  std::string label;
  size_t labelBytes = 0;
};

bool StartsNote(const TextLine& line, NoteStart& start) {
  if (line.runs.empty()) return false;
  std::string_view text = line.text;
  size_t cut = 0;
  if (line.runs.front().raised) {
    // The mark is set raised, as in the text.
    start.label = std::string(NoteLabel(line.runs.front().text));
    cut = line.runs.front().text.size();
  } else {
    // The mark is set on the line, a blank after it.
    const size_t blank = text.find_first_of(" \t");
    if (blank == std::string_view::npos) return false;
    start.label = std::string(NoteLabel(text.substr(0, blank)));
    cut = blank;
  }
  if (start.label.empty()) return false;
  while (cut < text.size() && IsBlank(text[cut])) ++cut;
  start.labelBytes = cut;
  return HasLetter(text.substr(cut));
}

// The runs of the line without its first `bytes` bytes.
std::vector<TextRun> RunsAfter(const std::vector<TextRun>& runs, size_t bytes) {
  std::vector<TextRun> out;
  for (const TextRun& run : runs) {
    if (bytes >= run.text.size()) {
      bytes -= run.text.size();
      continue;
    }
    out.push_back(run);
    out.back().text.erase(0, bytes);
    bytes = 0;
  }
  return out;
}

// Where a raised mark stands in the page's text.
struct MarkPlace {
  size_t line = 0;
  size_t run = 0;
};

// One note of a page: its lines (the first starts it) and label.
struct PageNote {
  std::vector<size_t> lines;
  NoteStart start;
};

// Gives the mark's run the size of the text it stands in (Word raises and
// shrinks it itself), leaves the blanks after the mark to a run of their
// own and makes the run the note's reference. A mark's link (to the note
// itself) ends with it.
void MakeReference(TextLine& line, size_t run, int32_t footnote) {
  std::vector<TextRun>& runs = line.runs;
  const std::string text = runs[run].text;
  const size_t end = text.find_last_not_of(" \t") + 1;
  if (end < text.size()) {
    TextRun blanks = runs[run];
    blanks.text = text.substr(end);
    blanks.raised = false;
    blanks.link = -1;
    runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(run) + 1, std::move(blanks));
  }
  TextRun& mark = runs[run];
  mark.text = std::string(Trimmed(text));
  mark.size = run > 0 && !runs[run - 1].raised ? runs[run - 1].size : line.fontSize;
  mark.footnote = footnote;
  mark.link = -1;
}

// The page's notes and marks that pair up, added to `footnotes`; the
// notes' lines leave the page.
void TakePageFootnotes(PageContent& page, const DocumentStats& stats,
                       std::vector<Footnote>& footnotes) {
  const std::vector<bool> foot = FootLines(page, stats.bodySize);
  if (std::find(foot.begin(), foot.end(), true) == foot.end()) return;

  // The foot's lines in reading order: each note runs from its start to
  // the next; lines before the first start (a note begun on the page
  // before) stay.
  std::vector<PageNote> notes;
  for (size_t i = 0; i < page.lines.size(); ++i) {
    if (!foot[i]) continue;
    NoteStart start;
    if (StartsNote(page.lines[i], start)) {
      notes.push_back({{i}, std::move(start)});
    } else if (!notes.empty()) {
      notes.back().lines.push_back(i);
    }
  }
  if (notes.empty()) return;

  std::map<std::string, std::vector<size_t>> notesByLabel;
  for (size_t n = 0; n < notes.size(); ++n) notesByLabel[notes[n].start.label].push_back(n);
  std::map<std::string, std::vector<MarkPlace>> marksByLabel;
  for (size_t i = 0; i < page.lines.size(); ++i) {
    const TextLine& line = page.lines[i];
    if (foot[i] || line.angle != 0) continue;
    for (size_t r = 0; r < line.runs.size(); ++r) {
      if (!line.runs[r].raised) continue;
      const std::string_view label = NoteLabel(line.runs[r].text);
      if (!label.empty() && notesByLabel.count(std::string(label)) != 0) {
        marksByLabel[std::string(label)].push_back({i, r});
      }
    }
  }

  // Pairs whose label is the page's only one of its kind on both ends, in
  // the order of their marks.
  std::vector<std::pair<MarkPlace, size_t>> pairs;
  for (const auto& [label, marks] : marksByLabel) {
    const std::vector<size_t>& withLabel = notesByLabel[label];
    if (marks.size() == 1 && withLabel.size() == 1) pairs.emplace_back(marks.front(), withLabel.front());
  }
  if (pairs.empty()) return;
  std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) {
    return std::pair(a.first.line, a.first.run) < std::pair(b.first.line, b.first.run);
  });

  std::vector<bool> taken(page.lines.size(), false);
  // Splitting a mark's run shifts the runs after it: later marks of a line first.
  std::vector<std::pair<MarkPlace, int32_t>> references;
  for (const auto& [mark, n] : pairs) {
    const PageNote& note = notes[n];
    Footnote footnote;
    footnote.mark = note.start.label;
    for (size_t k = 0; k < note.lines.size(); ++k) {
      const TextLine& line = page.lines[note.lines[k]];
      if (k == 0) {
        TextLine rest = line;
        rest.runs = RunsAfter(line.runs, note.start.labelBytes);
        rest.text.erase(0, note.start.labelBytes);
        AppendLineToBlock(footnote.text.runs, rest, stats, true);
      } else {
        AppendLineToBlock(footnote.text.runs, line, stats, false);
      }
      taken[note.lines[k]] = true;
    }
    footnote.text.rightToLeft = page.lines[note.lines.front()].rightToLeft;
    references.emplace_back(mark, static_cast<int32_t>(footnotes.size()));
    footnotes.push_back(std::move(footnote));
  }
  std::sort(references.begin(), references.end(), [](const auto& a, const auto& b) {
    return std::pair(a.first.line, a.first.run) > std::pair(b.first.line, b.first.run);
  });
  for (const auto& [mark, footnote] : references) {
    MakeReference(page.lines[mark.line], mark.run, footnote);
  }

  size_t kept = 0;
  for (size_t i = 0; i < page.lines.size(); ++i) {
    if (taken[i]) continue;
    if (kept != i) page.lines[kept] = std::move(page.lines[i]);
    ++kept;
  }
  page.lines.erase(page.lines.begin() + static_cast<std::ptrdiff_t>(kept), page.lines.end());
}

}  // namespace

std::string_view NoteLabel(std::string_view text) {
  text = Trimmed(text);
  if (text.empty()) return {};
  if (std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return text.size() <= kLongestLabel && text.front() != '0' ? text : std::string_view();
  }
  for (std::string_view symbol : kLabelSymbols) {
    size_t count = 0;
    while (text.substr(count * symbol.size(), symbol.size()) == symbol) ++count;
    if (count * symbol.size() == text.size() && count <= kLongestLabel) return text;
  }
  return {};
}

std::vector<Footnote> TakeFootnotes(std::vector<PageContent>& pages, const DocumentStats& stats) {
  std::vector<Footnote> footnotes;
  for (PageContent& page : pages) {
    if (!page.scanned) TakePageFootnotes(page, stats, footnotes);
  }
  // Word numbers its notes itself: a note whose mark is the number Word
  // would give it is numbered; any other keeps its mark as printed.
  int32_t numbered = 0;
  for (Footnote& footnote : footnotes) {
    if (footnote.mark == std::to_string(numbered + 1)) {
      footnote.numbered = true;
      ++numbered;
    }
  }
  return footnotes;
}

}  // namespace leaf
