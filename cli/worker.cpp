// SPDX-License-Identifier: BSD-3-Clause
#include "cli/worker.h"

#include <unistd.h>

#include <cerrno>
#include <sstream>

#include "cli/exit_codes.h"
#include "cli/file_checks.h"
#include "cli/password_sources.h"
#include "cli/standard_streams.h"
#include "cli/stop_signals.h"
#include "core/pipeline/convert.h"
#include "core/pipeline/front_end.h"

namespace leaf::cli {
namespace {

// The report's line words.
constexpr char kWarningLine[] = "warning";
// Each report line starts with one of these words; ParseReport tells the lines apart by that first
// word alone.
constexpr char kWrittenLine[] = "written";
constexpr char kKeptLine[] = "kept";
constexpr char kPageLine[] = "page";
constexpr char kCancelledLine[] = "cancelled";
constexpr char kFailedLine[] = "failed";

// Turns each CR and LF into a space, because ParseReport reads a failure's detail with a single
// getline. A detail like "bad\nxref" would otherwise end the failed line early.
std::string OnOneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

// The whole of standard input: the password, or nothing (also when it is a
// terminal: a batch never gives a worker one). False when it is longer than
// any password can be.
bool ReadPasswordInput(std::string& password) {
  // Cleared first, so an empty input or a false return never leaves earlier contents behind.
  password.clear();
  if (IsTerminal(STDIN_FILENO)) return true;
  char buffer[512];
  for (;;) {
    const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    // A read cut short by a signal is retried rather than taken as the end of input.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return true;
    password.append(buffer, static_cast<size_t>(n));
    // Checked after every append, so reading stops once the limit is passed instead of taking all
    // of the input.
    if (password.size() > kLongestPasswordBytes) return false;
  }
}

// A code read back from a report; false for a number no code has.
template <typename Code>
bool CodeFromNumber(int number, Code last, Code& code) {
  // Accepts 0 through `last` inclusive and leaves `code` untouched otherwise; -1, the default in
  // ParseReport, is always refused.
  if (number < 0 || number > static_cast<int>(last)) return false;
  code = static_cast<Code>(number);
  return true;
}

}  // namespace

std::string FormatReport(const ConvertResult& result) {
  std::string out;
  // Warnings come first, one per line as "warning PAGE CODE COUNT LIMIT", with the code as its
  // enum number.
  for (const Warning& warning : result.warnings) {
    out += std::string(kWarningLine) + " " + std::to_string(warning.page) + " " +
           std::to_string(static_cast<int>(warning.code)) + " " + std::to_string(warning.count) +
           " " + std::to_string(warning.limit) + "\n";
  }
  // Exactly one closing line follows, chosen in this order: written, kept, cancelled, failed.
  // ParseReport returns as soon as it reads that line.
  if (result.ok) {
    out += std::string(kWrittenLine) + " " + std::to_string(result.pages) + " " +
           std::to_string(result.paragraphs) + " " + std::to_string(result.images) + " " +
           std::to_string(result.scannedPages) + "\n";
  } else if (result.keptExisting) {
    out += std::string(kKeptLine) + "\n";
  } else if (result.cancelled) {
    out += std::string(kCancelledLine) + "\n";
  } else {
    const ConversionError& error = result.error;
    // Fields are the password flag (0 or 1), code, page and number, with the detail last because
    // only the detail may hold spaces.
    out += std::string(kFailedLine) + " " + (result.passwordRequired ? "1" : "0") + " " +
           std::to_string(static_cast<int>(error.code)) + " " + std::to_string(error.page) + " " +
           std::to_string(error.number) + " " + OnOneLine(error.detail) + "\n";
  }
  return out;
}

std::string CannotStartReport() {
  ConvertResult failed;
  failed.error = ProgramError("Cannot start a conversion process");
  // Goes through FormatReport, so the starting side can read it back with ParseReport like any
  // worker's report.
  return FormatReport(failed);
}

bool ParseReport(const std::string& text, ConvertResult& result) {
  std::istringstream lines(text);
  std::string line;
  // A line whose first word matches none of these, page lines included, falls through and is
  // skipped.
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string word;
    fields >> word;
    std::string rest;
    if (word == kWarningLine) {
      Warning warning;
      int code = -1;
      fields >> warning.page >> code >> warning.count >> warning.limit;
      // A line this program did not write is left out, not guessed at.
      if (!fields.fail() && CodeFromNumber(code, kLastWarningCode, warning.code)) {
        result.warnings.push_back(warning);
      }
    } else if (word == kWrittenLine) {
      fields >> result.pages >> result.paragraphs >> result.images >> result.scannedPages;
      // A written line with missing numbers sets ok to false and makes the report count as
      // incomplete.
      result.ok = !fields.fail();
      return result.ok;
    } else if (word == kKeptLine) {
      result.keptExisting = true;
      return true;
    } else if (word == kCancelledLine) {
      result.cancelled = true;
      // A cancelled line carries no code, so the code is set here.
      result.error.code = ErrorCode::kCancelled;
      return true;
    } else if (word == kFailedLine) {
      int password = 0;
      int code = -1;
      ConversionError& error = result.error;
      fields >> password >> code >> error.page >> error.number;
      // A failed line must name a real error; a code of kNone would leave a failure with no cause,
      // so the report is refused.
      if (fields.fail() || !CodeFromNumber(code, kLastErrorCode, error.code) ||
          error.code == ErrorCode::kNone) {
        return false;
      }
      fields.get();  // the space before the words
      std::getline(fields, error.detail);
      result.passwordRequired = password != 0;
      // Only bad() is tested, not fail(). With an empty detail, getline extracts nothing and sets
      // failbit, and the line is still complete.
      return !fields.bad();
    }
  }
  // The text ran out before any closing line, which means the worker ended early.
  return false;
}

// For example, page 3 of 12 gives "page 3 12\n".
std::string FormatPageLine(int page, int pageCount) {
  return std::string(kPageLine) + " " + std::to_string(page) + " " + std::to_string(pageCount) +
         "\n";
}

bool ParsePageLine(const std::string& line, int& page, int& pageCount) {
  std::istringstream fields(line);
  std::string word;
  fields >> word;
  if (word != kPageLine) return false;
  fields >> page >> pageCount;
  return !fields.fail();
}

int RunWorker(const Arguments& parsed) {
  // Installed before any work, so a stop signal at any point reaches the progress callback's
  // StopRequested check.
  CatchStopSignals();
  Options options = parsed.options;
  ConvertResult result;
  // Any failure before the conversion becomes a ProgramError and leads to kExitFailed, unless
  // passwordRequired is set.
  if (!ReadPasswordInput(options.password)) {
    result.error = ProgramError("The password is too long");
  } else if (std::string message;
             !CheckReadable(parsed.input, message) || !CheckWritable(parsed.output, message)) {
    result.error = ProgramError(message);
  } else {
    PdfLibrary library;
    // After each page this writes its progress line, which comes ahead of the report. Returning
    // false once a stop is requested is how the conversion gets cancelled.
    const ProgressCallback progress = [](int page, int pageCount) {
      WriteAll(STDOUT_FILENO, FormatPageLine(page, pageCount));
      return !StopRequested();
    };
    result = Convert(parsed.input, parsed.output, options, progress, EncodeImage);
  }
  // The password is wiped on every path, before the report is written.
  Wipe(options.password);
  WriteAll(STDOUT_FILENO, FormatReport(result));
  if (result.ok || result.keptExisting) return kExitOk;
  return result.passwordRequired ? kExitPassword : kExitFailed;
}

}  // namespace leaf::cli
