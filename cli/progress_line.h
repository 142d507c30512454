// SPDX-License-Identifier: BSD-3-Clause
// A line on standard error that shows how far the work has got, redrawn in
// place. It is drawn on a terminal only: in a log or a pipe every state of
// it would stay, one after the other.
#pragma once

#include <cstdio>
#include <string>

namespace leaf::cli {

class ProgressLine {
 public:
  // Drawn on `stream` when that is a terminal; else every call does nothing.
  explicit ProgressLine(std::FILE* stream);

  bool enabled() const { return stream_ != nullptr; }
  // Replaces the line's text (control characters shown as '?'), cut to the
  // terminal's width: a longer line would wrap, and the next one could no
  // longer replace it.
  void Show(const std::string& text);
  // Blanks the line and returns to its start, so that the next output
  // (a file's line) takes its place.
  void Clear();
  // Leaves the line as it stands and moves below it.
  void Finish();

 private:
  std::FILE* stream_;
  bool drawn_ = false;
  size_t columns_ = 0;  // how much of the line the text covers
};

// The first `columns` characters of UTF-8 text (a character is counted as one
// column, which holds for the Latin, Greek and Cyrillic scripts).
std::string FitColumns(const std::string& text, size_t columns);

}  // namespace leaf::cli
