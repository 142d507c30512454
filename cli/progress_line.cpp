// SPDX-License-Identifier: BSD-3-Clause
#include "cli/progress_line.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>

#include "cli/standard_streams.h"

namespace leaf::cli {
namespace {

// When the terminal does not say how wide it is.
constexpr size_t kUsualColumns = 80;

size_t TerminalColumns(int fd) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return kUsualColumns;
}

bool StartsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

size_t Columns(const std::string& text) {
  size_t columns = 0;
  for (char c : text) columns += StartsCharacter(c) ? 1 : 0;
  return columns;
}

}  // namespace

std::string FitColumns(const std::string& text, size_t columns) {
  size_t seen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (StartsCharacter(text[i]) && seen++ == columns) return text.substr(0, i);
  }
  return text;
}

ProgressLine::ProgressLine(std::FILE* stream) : stream_(stream) {
  if (!IsTerminal(fileno(stream_))) stream_ = nullptr;
}

void ProgressLine::Show(const std::string& text) {
  if (!stream_) return;
  // The last column stays free: writing into it wraps on some terminals.
  const size_t width = TerminalColumns(fileno(stream_));
  const std::string shown = FitColumns(Printable(text), width > 1 ? width - 1 : width);
  const size_t columns = Columns(shown);
  // What the old text covered beyond the new one is blanked.
  std::string line = "\r" + shown;
  if (columns < columns_) line.append(columns_ - columns, ' ');
  std::fputs(line.c_str(), stream_);
  std::fflush(stream_);
  columns_ = std::max(columns, columns_);
  drawn_ = true;
}

void ProgressLine::Clear() {
  if (!stream_ || !drawn_) return;
  std::fputs(("\r" + std::string(columns_, ' ') + "\r").c_str(), stream_);
  std::fflush(stream_);
  columns_ = 0;
  drawn_ = false;
}

void ProgressLine::Finish() {
  if (!stream_ || !drawn_) return;
  std::fputs("\n", stream_);
  std::fflush(stream_);
  columns_ = 0;
  drawn_ = false;
}

}  // namespace leaf::cli
