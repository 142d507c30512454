// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/text/vertical_text.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/layout/scripts/char_classes.h"
#include "core/layout/scripts/presentation_forms.h"
#include "core/layout/text/line_building.h"
#include "core/layout/text/text_scan.h"

namespace leaf {
namespace {

// Two characters stand in one column when their boxes overlap across at
// least half the narrower width and the second's centre lies between 0.4
// and 2.5 box heights below the first's (half-width punctuation sits closer,
// a column may skip a space).
constexpr double kColumnOverlapShare = 0.5;
constexpr double kLeastStep = 0.4;
constexpr double kMostStep = 2.5;
// Raw lines whose baselines lie within 0.35 sizes of each other belong to
// one column, as fragments of one line do in horizontal text.
constexpr double kSameBaselineSizes = 0.35;
// A run of text at most 0.8 times the size of a column, whose band lies at
// most 0.6 of the column's size beside the column's band, annotates it.
constexpr double kAnnotationSizeShare = 0.8;
constexpr double kAnnotationReachSizes = 0.6;

// No code point below the CJK symbols and punctuation block is a CJK
// character or a vertical form; most text is passed over at once.
constexpr uint32_t kFirstColumnCode = 0x3000;

bool IsColumnCharacter(const RawChar& c) {
  return c.code >= kFirstColumnCode && c.measured && c.boxOk &&
         (IsCjk(c.code) || IsVerticalForm(c.code)) &&
         (!c.matrixOk || QuarterTurnOf(c.matrixA, c.matrixB) == 0);
}

bool StandsAbove(const RawChar& a, const RawChar& b) {
  const double widthA = a.boxRight - a.boxLeft;
  const double widthB = b.boxRight - b.boxLeft;
  const double overlap = std::min(a.boxRight, b.boxRight) - std::max(a.boxLeft, b.boxLeft);
  if (!(overlap >= kColumnOverlapShare * std::min(widthA, widthB))) return false;
  const double height = std::max(a.boxTop - a.boxBottom, b.boxTop - b.boxBottom);
  const double step = (a.boxTop + a.boxBottom) / 2 - (b.boxTop + b.boxBottom) / 2;
  return step >= kLeastStep * height && step <= kMostStep * height;
}

// A column under construction: its raw lines by index into page.lines.
struct Column {
  std::vector<size_t> body;         // raw lines on the column's baseline
  std::vector<size_t> annotations;  // raw lines of smaller text beside it
  double baseline = 0;
  double fontSize = 0;
  double x0 = 1e9;
  double x1 = -1e9;
  double top = -1e9;
  double bottom = 1e9;

  void Take(const TextLine& line) {
    fontSize = std::max(fontSize, line.fontSize);
    x0 = std::min(x0, line.x0);
    x1 = std::max(x1, line.x1);
    top = std::max(top, line.top);
    bottom = std::min(bottom, line.bottom);
  }
};

bool OnBaseline(const Column& column, const TextLine& line) {
  return std::fabs(column.baseline - line.baseline) <=
         kSameBaselineSizes * std::max(column.fontSize, line.fontSize);
}

// How far the line's band lies beside the column's band (0 when they
// overlap), or a negative value when the line cannot annotate the column.
double AnnotationDistance(const Column& column, const TextLine& line) {
  if (line.fontSize > kAnnotationSizeShare * column.fontSize) return -1;
  if (line.x1 <= column.x0 || line.x0 >= column.x1) return -1;
  const double apart = std::max({line.bottom - column.top, column.bottom - line.top, 0.0});
  return apart <= kAnnotationReachSizes * column.fontSize ? apart : -1;
}

// One column's characters in reading order: the characters of its body one
// by one and each annotation as a whole, by where they start.
TextLine ColumnLine(std::vector<TextLine>& raw, const Column& column) {
  struct Piece {
    double start = 0;
    size_t line = 0;
    size_t first = 0;  // characters [first, end) of the raw line
    size_t end = 0;
  };
  std::vector<Piece> pieces;
  for (size_t index : column.body) {
    const std::vector<TextChar>& chars = raw[index].chars;
    for (size_t k = 0; k < chars.size(); ++k) pieces.push_back({chars[k].x0, index, k, k + 1});
  }
  for (size_t index : column.annotations) {
    pieces.push_back({raw[index].x0, index, 0, raw[index].chars.size()});
  }
  std::stable_sort(pieces.begin(), pieces.end(),
                   [](const Piece& a, const Piece& b) { return a.start < b.start; });

  TextLine line;
  line.baseline = column.baseline;
  line.fontSize = column.fontSize;
  line.x0 = column.x0;
  line.x1 = column.x1;
  line.top = column.top;
  line.bottom = column.bottom;
  double reach = 0;
  for (const Piece& piece : pieces) {
    for (size_t k = piece.first; k < piece.end; ++k) {
      TextChar c = raw[piece.line].chars[k];
      if (line.chars.empty()) {
        c.gapBefore = Gap::kNone;
      } else if (k == piece.first) {
        c.gapBefore = GapByDistance(line.chars.back(), c, c.x0 - reach);
      }  // inside an annotation its own separators stay
      reach = line.chars.empty() ? c.x1 : std::max(reach, c.x1);
      line.chars.push_back(c);
    }
  }
  return line;
}

}  // namespace

std::vector<bool> StackedCharacters(const RawPageText& raw) {
  std::vector<bool> stacked;
  const std::vector<RawChar>& chars = raw.chars;
  size_t previous = chars.size();  // the last measured character, when a column character
  for (size_t k = 0; k < chars.size(); ++k) {
    if (!chars[k].measured) continue;
    if (!IsColumnCharacter(chars[k])) {
      previous = chars.size();
      continue;
    }
    if (previous < chars.size() && StandsAbove(chars[previous], chars[k])) {
      if (stacked.empty()) stacked.assign(chars.size(), false);
      stacked[previous] = true;
      stacked[k] = true;
    }
    previous = k;
  }
  return stacked;
}

void AssembleColumns(PageContent& page) {
  std::vector<TextLine>& raw = page.lines;
  for (TextLine& line : raw) {
    for (TextChar& c : line.chars) c.codepoint = HorizontalForm(c.codepoint);
  }

  // Larger text first, so that the columns stand before their annotations
  // look for them.
  std::vector<size_t> order(raw.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&raw](size_t a, size_t b) { return raw[a].fontSize > raw[b].fontSize; });
  std::vector<Column> columns;
  for (size_t index : order) {
    const TextLine& line = raw[index];
    Column* home = nullptr;
    for (Column& column : columns) {
      if (OnBaseline(column, line)) {
        home = &column;
        break;
      }
    }
    if (home != nullptr) {
      home->body.push_back(index);
      home->Take(line);
      continue;
    }
    Column* annotated = nullptr;
    double nearest = 0;
    for (Column& column : columns) {
      const double distance = AnnotationDistance(column, line);
      if (distance >= 0 && (annotated == nullptr || distance < nearest)) {
        annotated = &column;
        nearest = distance;
      }
    }
    if (annotated != nullptr) {
      annotated->annotations.push_back(index);
      annotated->Take(line);
      continue;
    }
    Column column;
    column.baseline = line.baseline;
    column.body.push_back(index);
    column.Take(line);
    columns.push_back(std::move(column));
  }
  // The rightmost column (the highest in this frame) is read first.
  std::stable_sort(columns.begin(), columns.end(),
                   [](const Column& a, const Column& b) { return a.baseline > b.baseline; });

  std::vector<TextLine> lines;
  lines.reserve(columns.size());
  for (const Column& column : columns) lines.push_back(ColumnLine(raw, column));
  raw = std::move(lines);
}

}  // namespace leaf
