// SPDX-License-Identifier: BSD-3-Clause
#include "cli/page_worker.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

#include "cli/exit_codes.h"
#include "cli/password_sources.h"
#include "cli/standard_streams.h"
#include "cli/stop_signals.h"
#include "core/pipeline/front_end.h"
#include "core/pipeline/page_runs.h"

namespace leaf::cli {
namespace {

// Fills `bytes` from standard input; false at its end or on an error.
bool ReadExactly(unsigned char* bytes, size_t size) {
  size_t got = 0;
  while (got < size) {
    const ssize_t n = read(STDIN_FILENO, bytes + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    // A read of zero means standard input ended before `size` bytes came, so a short message
    // counts as a failure, like an error.
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  return true;
}

bool ReadNumber(uint32_t& value) {
  unsigned char bytes[4];
  if (!ReadExactly(bytes, sizeof bytes)) return false;
  value = FromLittleEndian32(bytes);
  return true;
}

}  // namespace

// Lowest byte first: 258 becomes the bytes 2, 1, 0, 0, which FromLittleEndian32 turns back into
// 258.
std::string LittleEndian32(uint32_t value) {
  std::string bytes(4, '\0');
  for (int k = 0; k < 4; ++k) bytes[static_cast<size_t>(k)] = static_cast<char>(value >> (8 * k));
  return bytes;
}

uint32_t FromLittleEndian32(const unsigned char* bytes) {
  return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
         uint32_t{bytes[3]} << 24;
}

int RunPageWorker(const Arguments& parsed) {
  // A stop ends the run being read at its next page; the parent, stopped
  // too, no longer waits for it.
  CatchStopSignals();
  uint32_t length = 0;
  // The parent first sends a four-byte length and then that many password bytes; a length above
  // kLongestPasswordBytes is rejected before any memory is set aside for it.
  if (!ReadNumber(length) || length > kLongestPasswordBytes) return kExitFailed;
  std::string password(length, '\0');
  if (!ReadExactly(reinterpret_cast<unsigned char*>(password.data()), length)) return kExitFailed;
  PdfLibrary library;
  PageRunReader reader;
  ConversionError error;
  const bool opened = reader.Open(parsed.input, password, error);
  Wipe(password);
  if (!opened) return kExitFailed;
  const ProgressCallback progress = [](int, int) { return !StopRequested(); };
  std::vector<uint8_t> bytes;
  // Each request is a pair of numbers, the first page and the page count; the loop ends cleanly
  // when standard input closes between requests.
  for (uint32_t first = 0, count = 0; ReadNumber(first) && ReadNumber(count);) {
    bytes.clear();
    // Either count is checked against INT32_MAX before the cast to int, and an oversized result
    // ends the worker rather than being sent.
    if (first > INT32_MAX || count > INT32_MAX ||
        !reader.Read(static_cast<int>(first), static_cast<int>(count), parsed.options, progress,
                     EncodeImage, bytes) ||
        bytes.size() > kMostRunBytes) {
      return kExitFailed;
    }
    // Each answer is framed like the password: a four-byte length, then the run's bytes.
    const std::string size = LittleEndian32(static_cast<uint32_t>(bytes.size()));
    if (!WriteAll(STDOUT_FILENO, size) ||
        !WriteAll(STDOUT_FILENO,
                  std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
      return kExitFailed;
    }
  }
  // A stop that ended the loop is reported as a failure, so the parent does not take partial work
  // as complete.
  return StopRequested() ? kExitFailed : kExitOk;
}

}  // namespace leaf::cli
