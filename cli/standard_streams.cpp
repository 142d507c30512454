// SPDX-License-Identifier: BSD-3-Clause
#include "cli/standard_streams.h"

#include <unistd.h>

#include <cerrno>

namespace leaf::cli {

// isatty gives 1 only for a terminal, so an error also counts as not a terminal.
bool IsTerminal(int fd) { return isatty(fd) == 1; }

// Loops from `done` because write may take fewer bytes than asked. A result of 0, or an error
// other than EINTR, gives false.
bool WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Only the error code is set on failure.
bool WriteToStandardOutput(const std::vector<uint8_t>& bytes, ConversionError& error) {
  const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (WriteAll(STDOUT_FILENO, view)) return true;
  error.code = ErrorCode::kCannotWriteStandardOutput;
  return false;
}

// Works byte by byte, so UTF-8 bytes from 0x80 upward pass unchanged.
std::string Printable(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) c = '?';
  }
  return out;
}

}  // namespace leaf::cli
